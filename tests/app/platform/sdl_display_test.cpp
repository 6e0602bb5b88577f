// The window sizes offered in the Display tab come from the display's modes: each size once,
// smallest first, none too small for the game's screens.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/platform/gl_window.h"
#include "app/platform/sdl_display.h"

namespace vb::platform {
namespace {

TEST(SdlDisplay, TheDisplaysModesBecomeEachUsableSizeOnceInOrder) {
    // Modes come per refresh rate and pixel format, so sizes repeat; SDL lists them largest first.
    const std::vector<WindowSize> modes = {{1920, 1080}, {1920, 1080}, {1280, 720}, {1600, 900},
                                           {800, 600},   {640, 480},   {320, 200},  {1280, 1024}};
    const std::vector<WindowSize> want = {{640, 480}, {800, 600}, {1280, 720}, {1280, 1024}, {1600, 900}, {1920, 1080}};
    EXPECT_EQ(distinct_sizes(modes, {640, 360}), want);
    EXPECT_TRUE(distinct_sizes({}, {640, 360}).empty());
    EXPECT_EQ(distinct_sizes({{1024, 768}}, {1280, 720}), std::vector<WindowSize>{}) << "too small is left out";
}

// The window carries out what the Display tab asks: its size in a window, the whole screen
// borderless, and back; a hidden window (a screenshot run) is left as it was made.
TEST(SdlDisplay, TheWindowTakesTheModeAndSizeAskedFor) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowConfig config;
    config.width = 640;
    config.height = 400;
    std::string error;
    auto window = GlWindow::open(config, &error);
    if (!window) GTEST_SKIP() << "no window here: " << error;
    DisplaySettings opened;
    opened.size = {640, 400};
    SdlDisplay display(*window, true, opened);
    DisplaySettings asked = opened;
    asked.size = {800, 600};
    display.apply(asked);
    int w = 0, h = 0;
    SDL_GetWindowSize(window->sdl(), &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    EXPECT_EQ(SDL_GetWindowFlags(window->sdl()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    asked.mode = WindowMode::Borderless;
    display.apply(asked);
    EXPECT_EQ(SDL_GetWindowFlags(window->sdl()) & SDL_WINDOW_FULLSCREEN_DESKTOP, Uint32(SDL_WINDOW_FULLSCREEN_DESKTOP));
    asked.mode = WindowMode::Windowed;
    display.apply(asked);
    EXPECT_EQ(SDL_GetWindowFlags(window->sdl()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    asked.frame_cap = 60;
    display.apply(asked);
    EXPECT_DOUBLE_EQ(display.min_frame_seconds(), 1.0 / 60.0);

    SdlDisplay hidden(*window, false, asked);
    DisplaySettings other = asked;
    other.size = {1024, 768};
    hidden.apply(other);
    SDL_GetWindowSize(window->sdl(), &w, &h);
    EXPECT_EQ(w, 800) << "a hidden window keeps the size it was made with";
}

}  // namespace
}  // namespace vb::platform
