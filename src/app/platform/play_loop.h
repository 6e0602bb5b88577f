#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "app/core/memory.h"
#include "app/core/scenario_recorder.h"
#include "app/platform/sdl_input.h"

namespace vb::app {
struct Session;
}
namespace vb::render {
class FrameDrawer;
}

namespace vb::platform {

class GlWindow;

// The game played in the window, one frame at a time: the window's events, the game stepped,
// the frame drawn and shown. With a recorder, each frame's input and time step go to the
// recording as well, and the frame steps by the time the recording can say.
class PlayLoop {
public:
    // `shown`: someone may be watching (present the frame); otherwise it is only drawn.
    PlayLoop(app::Session& session, GlWindow& window, render::FrameDrawer& drawer, bool shown);
    ~PlayLoop();
    PlayLoop(const PlayLoop&) = delete;
    PlayLoop& operator=(const PlayLoop&) = delete;

    // Starts writing the session to FILE; false with the reason when the file cannot be written.
    bool record(const std::string& file, std::string* error);
    // Ends the recording; false with the reason when part of it was not written.
    bool stop_recording(std::string* error);
    // A write of the recording failed during play (told on stderr when it happened).
    bool recording_failed() const { return recording_failed_; }

    // One frame of `dt` real seconds. False once the player closed the window.
    bool frame(double dt);
    // Writes the frame last drawn; empty or the reason it failed.
    std::string screenshot(const std::string& file);

private:
    class RecordingInput;
    void update_sizes();
    void toggle_fullscreen();
    void keep_to_frame_cap();

    app::Session& session_;
    GlWindow& window_;
    render::FrameDrawer& drawer_;
    bool shown_;
    SdlInput input_;
    app::ScenarioRecorder recorder_;
    double recorded_step_ = 0.0;
    int width_ = 0;
    int height_ = 0;
    bool background_ = false;
    bool recording_failed_ = false;
    std::chrono::steady_clock::time_point last_present_{};
    std::unique_ptr<InputSource> recording_input_;
    app::FreeMemoryReturn free_memory_;
};

// Opens the game controller subsystem so that pads plugged in now or later reach SdlInput.
void open_game_controllers();

}  // namespace vb::platform
