#pragma once
#include <memory>
#include <string>

#include "engine/core/display.h"

struct SDL_Window;

namespace vb::platform {

struct WindowConfig {
    int width = 1280;
    int height = 720;
    bool hidden = false;  // tests and benchmarks never show a window
    bool vsync = true;
    WindowMode mode = WindowMode::Windowed;  // a hidden window always opens windowed
    std::string title = "Voltbench";
};

// An SDL window with an OpenGL 3.3 core context made current on this thread.
class GlWindow {
public:
    // Null, with the reason in *error, when no video driver or no GL 3.3 context can be had.
    static std::unique_ptr<GlWindow> open(const WindowConfig& config, std::string* error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* sdl() const { return window_; }
    // Pixels of the drawable surface (differs from the window size on high-density screens).
    void drawable_size(int& w, int& h) const;
    void swap();
    // SDL fell back to (or was told to use) its offscreen driver: nothing reaches a screen.
    bool offscreen() const { return offscreen_; }

private:
    GlWindow() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
};

// Whether the video driver SDL would pick can show a window to someone.
bool display_available();

// Starts SDL's video system, as opening a window would. Starting it may fork a helper (the
// desktop bus's autolaunch), and a child forked while another thread holds an allocator's lock
// can hang before it reaches exec: so it is started before the game's first other thread.
void start_video();

}  // namespace vb::platform
