// A frame drawn straight into the window must be the frame drawn offscreen, and the ways around
// it (another size, a screenshot after the swap) must still show it.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/scene3d/camera.h"
#include "engine/scene3d/mesh_renderer.h"
#include "engine/scene3d/particle_marker.h"
#include "engine/scene3d/post_processing.h"
#include "engine/ui/canvas.h"
#include "engine/ui/clip_area.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "render_fixture.h"

namespace vb::render::testing {
namespace {

class WindowOutputTest : public RenderTest {
protected:
    // Something of every kind the renderer draws: lit, glowing and see-through boxes, particles,
    // and UI that takes each of its shaders (plain, picture, text, fill, clip).
    void build(bool bloom) {
        Node& cam = world_.create_node("Main Camera");
        cam.set_tag("MainCamera");
        cam.set_position({0, 1, -4});
        cam.set_euler({10, 0, 0});
        cam.add<Camera>(60.0f, 0.1f, 100.0f);
        cam.add<PostProcessing>().set_bloom_enabled(bloom);
        auto lit = Material::create("Standard", {0.7f, 0.5f, 0.3f, 1});
        box("Lit", {-1, 0, 1}, lit);
        auto glow = Material::create("Standard", {0.1f, 0.1f, 0.1f, 1});
        glow->set_emission_color({1.5f, 1.2f, 0.3f, 1});
        box("Glow", {1, 0, 1}, glow);
        auto glass = Material::create("Standard", {0.2f, 0.6f, 1.0f, 0.4f});
        glass->set_transparency(Transparency::SeeThrough);
        box("Glass", {0, 0, 0}, glass);
        world_.create_node("Marker").add<ParticleMarker>();

        Node& canvas = world_.create_node("Canvas");
        canvas.add<Canvas>();
        rect(canvas, "Plain", {-400, 250}, {200, 100}).add<Image>(Vec4(0.2f, 0.8f, 0.3f, 0.7f));
        Image& half = rect(canvas, "Half", {0, 250}, {200, 100}).add<Image>(Vec4(1, 0, 0, 1));
        half.set_fill_amount(0.5f);
        rect(canvas, "Label", {400, 250}, {300, 80}).add<TextLabel>("Voltbench", 40.0f);
        // Off the pixel grid: a clip edge through pixel centres could fall either way.
        Node& field = rect(canvas, "Field", {0, -247}, {300, 120});
        field.add<ClipArea>();
        rect(field, "Sticking out", {150, 0}, {200, 200}).add<Image>(Vec4(0.9f, 0.9f, 0.1f, 1));
    }
    Node& box(const char* name, Vec3 at, std::shared_ptr<Material> m) {
        Node& n = world_.create_node(name);
        n.set_position(at);
        n.add<MeshRenderer>(Mesh::box(Vec3(0.8f)), std::move(m));
        return n;
    }
    static Node& rect(Node& parent, const char* name, Vec2 centre, Vec2 size) {
        Node& n = parent.add_child(name);
        n.add<UiRect>().place({0.5f, 0.5f}, centre, size);
        return n;
    }

    // The window's back buffer, top row first.
    static std::vector<std::uint8_t> window_pixels(int w, int h) {
        std::vector<std::uint8_t> px(std::size_t(w) * std::size_t(h) * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        const std::size_t row = std::size_t(w) * 4;
        for (int y = 0; y < h / 2; ++y) {
            std::swap_ranges(px.begin() + std::ptrdiff_t(row * std::size_t(y)),
                             px.begin() + std::ptrdiff_t(row * std::size_t(y + 1)),
                             px.begin() + std::ptrdiff_t(row * std::size_t(h - 1 - y)));
        }
        return px;
    }

    static int largest_difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        int worst = 0;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
            if (i % 4 == 3) continue;  // the window may keep no alpha
            worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
        }
        return worst;
    }

    void step_and_draw(int w, int h) {
        world_.scripted_input().set_screen_size({float(w), float(h)});
        world_.step(1.0 / 60.0);
        drawer_->draw(world_, w, h);
    }
};

TEST_F(WindowOutputTest, FrameDrawnIntoTheWindowIsTheOffscreenFrameAndSurvivesTheSwap) {
    build(false);
    for (bool bloom : {false, true}) {
        SCOPED_TRACE(bloom ? "glow on" : "glow off");
        Camera::main(world_)->node().get<PostProcessing>()->set_bloom_enabled(bloom);
        step_and_draw(kWidth, kHeight);
        drawer_->present(kWidth, kHeight);
        EXPECT_FALSE(drawer_->renderer().has_offscreen_frame()) << "a frame of the window's size was copied";
        const std::vector<std::uint8_t> shown = window_pixels(kWidth, kHeight);
        window_->swap();

        // A screenshot after the swap renders the same frame again, offscreen.
        drawer_->read_pixels(pixels_, width_, height_);
        ASSERT_EQ(width_, kWidth);
        ASSERT_EQ(height_, kHeight);
        EXPECT_LE(largest_difference(shown, pixels_), 2);
        keep(bloom ? "window-glow" : "window");
        EXPECT_GT(average(Vec2(kWidth / 2, kHeight / 2), 4).luma(), 20) << "the frame is empty";
    }
}

// A loading screen's frames draw each glow pass once on a few pixels of the window; the glow of
// the scene that follows must be the glow of a renderer that never did.
TEST_F(WindowOutputTest, GlowAfterTheLoadingFramesWarmedItIsTheGlowWithout) {
    Node& canvas = world_.create_node("Loading");
    canvas.add<Canvas>();
    rect(canvas, "Bar", {0, 0}, {400, 40}).add<Image>(Vec4(1.0f, 0.7f, 0.1f, 1.0f));
    FrameDrawer warmed;
    std::string error;
    ASSERT_TRUE(warmed.init(&error)) << error;
    while (glGetError() != GL_NO_ERROR) {}
    for (int frame = 0; frame < 30 && warmed.renderer().start_up_steps_left() > 0; ++frame) {
        world_.scripted_input().set_screen_size({float(kWidth), float(kHeight)});
        world_.step(1.0 / 60.0);
        warmed.draw(world_, kWidth, kHeight);
        warmed.present(kWidth, kHeight);
    }
    ASSERT_EQ(warmed.renderer().start_up_steps_left(), 0) << "the UI-only frames never finished the start-up";
    // A draw the driver refuses makes no code: the warm-up would have warmed nothing.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "a warm-up draw was refused";

    build(true);
    world_.step(1.0 / 60.0);
    warmed.draw(world_, kWidth, kHeight);
    warmed.present(kWidth, kHeight);
    const std::vector<std::uint8_t> after_warming = window_pixels(kWidth, kHeight);
    drawer_->draw(world_, kWidth, kHeight);
    drawer_->present(kWidth, kHeight);
    const std::vector<std::uint8_t> without = window_pixels(kWidth, kHeight);
    EXPECT_EQ(largest_difference(after_warming, without), 0);
    drawer_->read_pixels(pixels_, width_, height_);
    EXPECT_GT(average(Vec2(kWidth / 2, kHeight / 2), 4).luma(), 20) << "the frame is empty";
}

TEST_F(WindowOutputTest, FrameOfAnotherSizeIsScaledIntoTheWindow) {
    build(true);
    const int w = kWidth / 2, h = kHeight / 2;
    step_and_draw(w, h);
    drawer_->read_pixels(pixels_, width_, height_);
    drawer_->present(kWidth, kHeight);
    EXPECT_TRUE(drawer_->renderer().has_offscreen_frame());
    const std::vector<std::uint8_t> shown = window_pixels(kWidth, kHeight);
    // Sample well inside flat areas, where scaling cannot blur the colour.
    int compared = 0;
    for (int y = 8; y < h - 8; y += 16) {
        for (int x = 8; x < w - 8; x += 16) {
            const Rgba small = average(Vec2(x, y), 0);
            const std::uint8_t* big = &shown[(std::size_t(2 * y) * std::size_t(kWidth) + std::size_t(2 * x)) * 4];
            const Rgba around = average(Vec2(x, y), 1);
            if (std::abs(around.luma() - small.luma()) > 2) continue;  // an edge nearby
            EXPECT_NEAR(big[0], small.r, 6) << "at " << x << ", " << y;
            EXPECT_NEAR(big[1], small.g, 6) << "at " << x << ", " << y;
            ++compared;
        }
    }
    EXPECT_GT(compared, 50);
}

TEST_F(WindowOutputTest, UiOutsideItsClipIsCutAndWholeUiIsDrawnWhole) {
    build(false);
    render();
    keep("window-ui");
    const float scale = std::min(float(kWidth) / 1280.0f, float(kHeight) / 720.0f);
    auto at_canvas = [&](Vec2 c) { return Vec2(kWidth / 2.0f + c.x * scale, kHeight / 2.0f - c.y * scale); };
    // The yellow square reaches from x = 50 to 250 in a field that ends at 150.
    EXPECT_GT(average(at_canvas({120, -247}), 1).r, 200) << "inside the field";
    EXPECT_LT(average(at_canvas({200, -247}), 1).g, 200) << "drawn beyond its field's edge";
    // Half filled from the left: the right half shows what is behind it.
    EXPECT_GT(average(at_canvas({-50, 250}), 1).r, 200);
    EXPECT_LT(average(at_canvas({50, 250}), 1).r, 150);
    // The plain see-through green lets the background through and tints it.
    const Rgba plain = average(at_canvas({-400, 250}), 2);
    EXPECT_GT(plain.g, plain.r + 60);
}

// An opaque panel keeps the scene under it from being drawn; nothing around it may show that,
// not even the glow of what it hides.
TEST_F(WindowOutputTest, OpaquePanelLeavesTheFrameAroundItAsItWas) {
    build(true);
    Node& panel = rect(*world_.find_node("Canvas"), "Panel", {300, 0}, {500, 400});
    Image& image = panel.add<Image>(Vec4(0.3f, 0.3f, 0.35f, 1.0f));
    render();
    const std::vector<std::uint8_t> covered = pixels_;
    image.set_color({0.3f, 0.3f, 0.35f, 0.999f});  // not quite opaque: the scene is drawn under it
    render();
    keep("window-panel");
    const float scale = std::min(float(kWidth) / 1280.0f, float(kHeight) / 720.0f);
    const float x0 = kWidth / 2.0f + 50 * scale, x1 = kWidth / 2.0f + 550 * scale;
    const float y0 = kHeight / 2.0f - 200 * scale, y1 = kHeight / 2.0f + 200 * scale;
    int worst = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (x >= x0 - 1 && x <= x1 + 1 && y >= y0 - 1 && y <= y1 + 1) continue;
            const std::size_t i = (std::size_t(y) * std::size_t(kWidth) + std::size_t(x)) * 4;
            for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(covered[i + c]) - int(pixels_[i + c])));
            ++outside;
        }
    }
    EXPECT_GT(outside, kWidth * kHeight / 2);
    EXPECT_LE(worst, 1) << "the frame around an opaque panel changed";
    const std::size_t mid = (std::size_t((y0 + y1) / 2) * std::size_t(kWidth) + std::size_t((x0 + x1) / 2)) * 4;
    EXPECT_NEAR(covered[mid], 77, 2) << "the panel itself";
}

}  // namespace
}  // namespace vb::render::testing
