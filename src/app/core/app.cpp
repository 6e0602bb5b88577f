#include "app/core/app.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <random>

#include "app/core/session.h"

#ifndef VB_VERSION
#define VB_VERSION "dev"
#endif

namespace vb::app {
namespace {

// The running program's own file; argv[0] when the system does not say.
std::string executable_path(const char* argv0) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self.string();
    return std::filesystem::absolute(argv0 ? argv0 : "voltbench", ec).string();
}

bool parse_size(const std::string& text, int& w, int& h) {
    int a = 0, b = 0;
    char x = 0;
    if (std::sscanf(text.c_str(), "%d%c%d", &a, &x, &b) != 3 || (x != 'x' && x != 'X') || a < 64 || b < 64 ||
        a > 16384 || b > 16384) {
        return false;
    }
    w = a;
    h = b;
    return true;
}

}  // namespace

int run(int argc, char** argv) {
    CLI::App cli{"Voltbench - run a small computer repair shop"};
    cli.set_version_flag("--version", std::string("voltbench ") + VB_VERSION);
    Options o;
    std::string screen, window, seed_text;
    cli.add_flag("--headless", o.headless, "Run without a window");
    cli.add_option("--frames", o.frames, "Run this many frames, then exit")->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", o.seed, "Seed of the random numbers, for repeatable runs");
    cli.add_option("--data-dir", o.data_dir, "Folder of the save store (default: the XDG data folder)");
    cli.add_option("--assets", o.assets_dir, "Folder of the game's data files (default: beside the program)");
    cli.add_flag("--fresh-data", o.fresh_data, "Start from an empty save store in the data folder");
    cli.add_option("--script", o.script, "Play a scenario script headless and check its expectations");
    cli.add_option("--scene", o.scene, "Start at this scene instead of the loading scene");
    cli.add_option("--ads", o.ads, "Whether house ads are ready to show")->check(CLI::IsMember({"on", "off"}));
    cli.add_option("--screen", screen, "Headless screen size, WxH");
    cli.add_option("--window", window, "Window size, WxH");
    cli.add_option("--screenshot", o.screenshot, "Render --frames N frames, write the last one to this PNG");
    cli.add_flag("--autoplay", o.autoplay, "Play the game by itself and narrate each step");
    cli.add_flag("--touch", o.touch, "Touch-screen controls: the joystick walks, a finger looks");
    cli.add_option("--record", o.record, "Write the session played in the window to this script (from an empty store)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    if (!screen.empty() && !parse_size(screen, o.screen_w, o.screen_h)) {
        std::fprintf(stderr, "voltbench: --screen wants WxH, e.g. 1280x720 (got \"%s\")\n", screen.c_str());
        return 2;
    }
    if (!window.empty() && !parse_size(window, o.window_w, o.window_h)) {
        std::fprintf(stderr, "voltbench: --window wants WxH, e.g. 1280x720 (got \"%s\")\n", window.c_str());
        return 2;
    }
    // A recording replays only from the store it started with, so it starts from an empty one
    // and leaves the player's saves alone.
    if (o.record) o.fresh_data = true;
    o.executable = executable_path(argc > 0 ? argv[0] : nullptr);
    o.seed_given = cli.count("--seed") > 0;
    if (!o.seed_given) o.seed = std::random_device{}();
    return run_session(o);
}

}  // namespace vb::app
