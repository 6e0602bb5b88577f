// The window sizes offered in the Display tab come from the display's modes: each size once,
// smallest first, none too small for the game's screens.
#include <gtest/gtest.h>

#include <vector>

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

}  // namespace
}  // namespace vb::platform
