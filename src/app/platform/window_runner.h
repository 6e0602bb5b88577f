#pragma once
#include <memory>

#include "app/core/session.h"
#include "engine/core/display.h"

namespace vb::render {
class FrameDrawer;
}

namespace vb::platform {

class GlWindow;

// The desktop front-end's window and renderer, opened from the options alone, before or while the
// session's first scene is built.
class GameWindow final : public app::OpenedWindow {
public:
    ~GameWindow() override;
    // A window with the game in it until the player closes it, or with --screenshot FILE, N frames
    // rendered and the last written as a PNG. vb::app::kNoDisplay when no window could be opened.
    int run(app::Session& session) override;

    // Null when no window could be opened.
    GlWindow* window() { return window_.get(); }
    render::FrameDrawer* drawer() { return drawer_.get(); }

private:
    friend std::unique_ptr<GameWindow> open_window(const app::Options& options, const DisplaySettings& shown);
    GameWindow();
    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<render::FrameDrawer> drawer_;
    bool screenshot_mode_ = false;
};

// Opens the window the options and the display settings `shown` ask for, and its renderer (or
// finds that none can be had: run() then says so).
std::unique_ptr<GameWindow> open_window(const app::Options& options, const DisplaySettings& shown);
std::unique_ptr<app::OpenedWindow> open_game_window(const app::Options& options, const DisplaySettings& shown);
// What must run on the main thread before the scene is built beside the window's opening.
void prepare_game_window();

// open_window() and run() at once, for a session already built.
int run_window(app::Session& session);

}  // namespace vb::platform
