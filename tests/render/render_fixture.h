#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/platform/gl_window.h"
#include "engine/core/world.h"
#include "render/frame_drawer.h"

namespace vb::render::testing {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    int luma() const { return (r * 3 + g * 6 + b) / 10; }
};

// A hidden window on SDL's offscreen driver (unless the environment names another) with one
// FrameDrawer for the whole suite; each test builds its own world.
class RenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // Renders the world at width x height (its screen size follows) and keeps the pixels.
    void render(int width = kWidth, int height = kHeight);
    Rgba at(int x, int y) const;
    Rgba at(Vec2 p) const { return at(int(p.x), int(p.y)); }
    // Average over a square of (2r+1)^2 pixels, to be robust to edges and dithering.
    Rgba average(Vec2 p, int r = 2) const;
    // Saves the last frame under /tmp when VB_KEEP_SHOTS is set, for a look by eye.
    void keep(const std::string& name) const;

    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    World world_;
    std::vector<std::uint8_t> pixels_;
    int width_ = 0, height_ = 0;

    static inline std::unique_ptr<platform::GlWindow> window_;
    static inline std::unique_ptr<FrameDrawer> drawer_;
    static inline std::string why_not_;
};

}  // namespace vb::render::testing
