#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/display.h"

namespace vb::app {

// Everything the command line can say.
struct Options {
    bool headless = false;
    int frames = -1;  // -1: run until quit (window) or 1 frame (headless without a script)
    std::uint32_t seed = 0;
    bool seed_given = false;
    std::optional<std::string> data_dir;
    std::optional<std::string> assets_dir;  // else the assets beside the executable
    std::string executable;                 // this program's own path, to find them
    bool fresh_data = false;                // start from an empty store (tests)
    std::optional<std::string> script;
    std::optional<std::string> scene;
    std::string ads = "on";
    int screen_w = 1280;
    int screen_h = 720;
    int window_w = 1280;
    int window_h = 720;
    bool window_given = false;              // --window: this run's size, the saved one stays
    std::optional<WindowMode> window_mode;  // --windowed / --fullscreen: this run only
    std::optional<std::string> screenshot;
    bool autoplay = false;
    bool touch = false;
    std::optional<std::string> record;      // write the played session to this script
    std::optional<std::string> lang;        // the language of this run only; else the saved one
    int debug_crash_after_frames = -1;      // tests: crash on purpose after this many frames
    const char* debug_crash_kind = "segv";  // segv, abort, fpe or throw
};

int run(int argc, char** argv);

}  // namespace vb::app
