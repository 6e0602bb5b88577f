/*
 * Shares one window and drawer between tests and renders each test's world into a pixel buffer for
 * probing. If setup fails, the stored reason is shown as tests are skipped. Call render before at,
 * average or keep, which read the frame it left.
 */
#include "render_fixture.h"

#include <SDL.h>

#include <cstdlib>

#include "render/png_writer.h"

namespace vb::render::testing {

void RenderTest::SetUpTestSuite() {
    if (window_) return;
    // The final 0 keeps a driver already set in the environment. This must precede opening the
    // window.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::WindowConfig config;
    config.width = kWidth;
    config.height = kHeight;
    config.hidden = true;
    config.vsync = false;
    window_ = platform::GlWindow::open(config, &why_not_);
    if (!window_) return;
    drawer_ = std::make_unique<FrameDrawer>();
    if (!drawer_->init(&why_not_)) {
        // The drawer goes first, while its window still exists. Clearing both makes SetUp skip and
        // lets the next suite retry.
        drawer_.reset();
        window_.reset();
    }
}

void RenderTest::TearDownTestSuite() {
    // Kept for the whole program: one GL context serves every suite.
}

void RenderTest::SetUp() {
    if (!drawer_) GTEST_SKIP() << "no OpenGL 3.3 context can be created here (" << why_not_ << ")";
    world_.scripted_input().set_screen_size({float(kWidth), float(kHeight)});
    // The drawer outlives each test's world_.
    drawer_->forget_world();
}

void RenderTest::render(int width, int height) {
    world_.scripted_input().set_screen_size({float(width), float(height)});
    world_.step(1.0 / 60.0);
    drawer_->draw(world_, width, height);
    drawer_->read_pixels(pixels_, width_, height_);
}

Rgba RenderTest::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is outside the " << width_ << "x" << height_ << " frame";
        return {};
    }
    // Rows are packed, four bytes per pixel: (3, 2) at width 320 starts at byte 2572.
    const std::uint8_t* p = &pixels_[(std::size_t(y) * std::size_t(width_) + std::size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

Rgba RenderTest::average(Vec2 p, int r) const {
    Rgba sum;
    int n = 0;
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            // A sample outside the frame fails the test and still counts, as zeros.
            const Rgba c = at(int(p.x) + dx, int(p.y) + dy);
            sum.r += c.r, sum.g += c.g, sum.b += c.b, sum.a += c.a;
            ++n;
        }
    }
    return {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
}

void RenderTest::keep(const std::string& name) const {
    if (!std::getenv("VB_KEEP_SHOTS")) return;
    write_png("/tmp/vb-render-" + name + ".png", width_, height_, pixels_);
}

}  // namespace vb::render::testing
