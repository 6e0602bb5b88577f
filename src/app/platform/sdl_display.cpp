/*
 * Carries DisplaySettings requests out with SDL window calls and lists the sizes a window can
 * take. apply compares a request with the previous one, kept in applied_, and sends just the
 * changed parts on to apply_mode and apply_vsync. A window that is not shown gets no SDL call, yet
 * the request is still stored, so min_frame_seconds follows the latest frame cap either way.
 */
#include "app/platform/sdl_display.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "app/platform/gl_window.h"

namespace vb::platform {
namespace {

constexpr WindowSize kSmallestWindow{640, 360};

// The display mode of the display the window is on nearest to `size`, for exclusive fullscreen.
bool closest_mode(SDL_Window* window, WindowSize size, SDL_DisplayMode& out) {
    // SDL returns a negative index on failure; the first display stands in then.
    const int index = std::max(SDL_GetWindowDisplayIndex(window), 0);
    SDL_DisplayMode want{};
    want.w = size.width;
    want.h = size.height;
    // Null means that no mode is large enough, and out must not be used.
    return SDL_GetClosestDisplayMode(index, &want, &out) != nullptr;
}

}  // namespace

std::vector<WindowSize> distinct_sizes(std::vector<WindowSize> modes, WindowSize at_least) {
    std::erase_if(modes, [&](const WindowSize& m) { return m.width < at_least.width || m.height < at_least.height; });
    std::sort(modes.begin(), modes.end(), [](const WindowSize& a, const WindowSize& b) {
        return a.width != b.width ? a.width < b.width : a.height < b.height;
    });
    // unique drops only neighbouring equals, so the sort has to come first. Modes that differ just
    // in refresh rate show up here as the same size.
    modes.erase(std::unique(modes.begin(), modes.end()), modes.end());
    return modes;
}

std::vector<WindowSize> SdlDisplay::window_sizes() const {
    const int index = std::max(SDL_GetWindowDisplayIndex(window_.sdl()), 0);
    std::vector<WindowSize> modes;
    const int count = SDL_GetNumDisplayModes(index);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode m{};
        if (SDL_GetDisplayMode(index, i, &m) == 0) modes.push_back({m.w, m.h});
    }
    // A display that lists no modes (a virtual one) still has its own size.
    SDL_DisplayMode desktop{};
    if (modes.empty() && SDL_GetDesktopDisplayMode(index, &desktop) == 0) modes.push_back({desktop.w, desktop.h});
    return distinct_sizes(std::move(modes), kSmallestWindow);
}

void SdlDisplay::apply(const DisplaySettings& settings) {
    if (shown_) {
        if (settings.mode != applied_.mode || settings.size != applied_.size) apply_mode(settings);
        if (settings.vsync != applied_.vsync) apply_vsync(settings.vsync);
    }
    applied_ = settings;
}

void SdlDisplay::apply_mode(const DisplaySettings& s) {
    SDL_Window* w = window_.sdl();
    switch (s.mode) {
        case WindowMode::Windowed: {
            SDL_SetWindowFullscreen(w, 0);
            SDL_SetWindowBordered(w, SDL_TRUE);
            // A window larger than the display would open with its title bar out of reach.
            WindowSize size = s.size;
            SDL_Rect usable{};
            // The usable area leaves out taskbars and docks: 1920x1080 asked for with 1920x1040
            // usable gives 1920x1040.
            if (SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(w), 0), &usable) == 0 && usable.w > 0) {
                size.width = std::min(size.width, usable.w);
                size.height = std::min(size.height, usable.h);
            }
            SDL_SetWindowSize(w, size.width, size.height);
            SDL_SetWindowPosition(w, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
            break;
        }
        case WindowMode::Borderless:
            // Takes the desktop's own size, so s.size plays no part here.
            SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP);
            break;
        case WindowMode::Fullscreen: {
            SDL_DisplayMode mode{};
            // Set before entering fullscreen, which is when SDL switches to the window's display
            // mode.
            if (closest_mode(w, s.size, mode)) SDL_SetWindowDisplayMode(w, &mode);
            if (SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN) != 0) {
                std::fprintf(stderr, "voltbench: fullscreen is not available here (%s); the game stays in a window\n",
                             SDL_GetError());
            }
            break;
        }
    }
}

// The swap interval belongs to the current GL context, so one must be current on the calling
// thread.
void SdlDisplay::apply_vsync(bool on) {
    // Adaptive sync first; plain vsync where tearing control is missing.
    if (on && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!on) SDL_GL_SetSwapInterval(0);
}

// A cap of 50 gives 0.02 s; zero or a negative cap means no limit.
double SdlDisplay::min_frame_seconds() const { return applied_.frame_cap > 0 ? 1.0 / applied_.frame_cap : 0.0; }

}  // namespace vb::platform
