// Pictures on screen: a sliced panel looks like the same panel drawn whole at its size, and a
// scene's pictures are all drawn and uploaded with its first frame, none with a later one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/core/session.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "render_fixture.h"
#include "scenes/game_scene/pictures.h"

namespace vb::render::testing {
namespace {

class PictureUploadTest : public RenderTest {};

// Largest difference of any channel between two areas of the last frame, `w` x `h` pixels.
int largest_difference(const RenderTest& t, int ax, int bx, int y, int w, int h,
                       const std::vector<std::uint8_t>& px, int frame_w) {
    (void)t;
    int worst = 0;
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = 0; xx < w; ++xx)
            for (int c = 0; c < 4; ++c) {
                const int a = px[(std::size_t(yy) * std::size_t(frame_w) + std::size_t(ax + xx)) * 4 + std::size_t(c)];
                const int b = px[(std::size_t(yy) * std::size_t(frame_w) + std::size_t(bx + xx)) * 4 + std::size_t(c)];
                worst = std::max(worst, std::abs(a - b));
            }
    return worst;
}

TEST_F(PictureUploadTest, ASlicedPanelLooksLikeTheWholePanelDrawnAtItsSize) {
    struct Case {
        int radius;
        Vec2 size;
        int screen_w, screen_h;  // the canvas's 1280x720 scaled to this
    };
    const Case cases[] = {
        {20, {400, 160}, 1280, 720},  // one screen pixel a canvas unit
        {31, {230, 62}, 1280, 720},   // a pill: no middle row
        {9, {300, 200}, 1280, 720},   // an odd radius
        {24, {560, 260}, 640, 360},   // half size on screen
        {18, {460, 300}, 1920, 1080}, // bigger on screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("radius " + std::to_string(c.radius) + " at " + std::to_string(c.screen_w));
        World world;
        Node& canvas = world.create_node("Canvas");
        canvas.add<Canvas>();
        canvas.add<Image>(Vec4(0.1f, 0.12f, 0.16f, 1.0f));  // a dark backdrop
        const Vec4 colour{0.99f, 0.97f, 0.95f, 0.92f};
        Node& sliced = canvas.add_child("Sliced");
        sliced.add<UiRect>().place({0.5f, 0.5f}, {-320.0f, 0.0f}, c.size);
        Image& si = sliced.add<Image>(colour);
        si.set_picture(&game::rounded_corner_picture(world, c.radius));
        si.set_slice_border(float(c.radius));
        // The panel as it used to be made: one picture of its own size, at twice that.
        const int pw = int(c.size.x) * 2, ph = int(c.size.y) * 2;
        const Picture& whole = game::add_drawn(world, "Whole", pw, ph, [&](game::PictureCanvas& pc) {
            pc.fill_round_rect(0, 0, pw, ph, c.radius * 2, Vec4(1.0f));
        });
        Node& stretched = canvas.add_child("Whole");
        stretched.add<UiRect>().place({0.5f, 0.5f}, {320.0f, 0.0f}, c.size);
        stretched.add<Image>(colour).set_picture(&whole);

        world.scripted_input().set_screen_size({float(c.screen_w), float(c.screen_h)});
        world.step(1.0 / 60.0);
        drawer_->forget_world();
        drawer_->draw(world, c.screen_w, c.screen_h);
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        drawer_->read_pixels(px, w, h);
        const Rect a = ui_screen_rect(sliced), b = ui_screen_rect(stretched);
        ASSERT_FLOAT_EQ(a.w, b.w);
        // One pixel of margin around each, so the edges' coverage is compared too.
        const int worst = largest_difference(*this, int(a.x) - 1, int(b.x) - 1, int(a.y) - 1, int(a.w) + 2,
                                             int(a.h) + 2, px, w);
        // Exact, or one step off where two mipmap levels blend.
        EXPECT_LE(worst, 1) << "the sliced panel differs from the whole one";
        if (std::getenv("VB_KEEP_SHOTS")) {
            pixels_ = px, width_ = w, height_ = h;
            keep("sliced-panel-r" + std::to_string(c.radius));
        }
        drawer_->forget_world();
    }
}

// Turned by its node pose, a sliced panel keeps its corners round: it matches the whole picture
// turned the same way.
TEST_F(PictureUploadTest, ATurnedSlicedPanelLooksLikeTheWholePanelTurned) {
    World world;
    Node& canvas = world.create_node("Canvas");
    canvas.add<Canvas>();
    canvas.add<Image>(Vec4(0.1f, 0.12f, 0.16f, 1.0f));
    const Vec4 colour{0.99f, 0.97f, 0.95f, 1.0f};
    const Vec2 size{300, 120};
    const int radius = 24;
    Node& sliced = canvas.add_child("Sliced");
    sliced.add<UiRect>().place({0.5f, 0.5f}, {-300.0f, 0.0f}, size);
    Image& si = sliced.add<Image>(colour);
    si.set_picture(&game::rounded_corner_picture(world, radius));
    si.set_slice_border(float(radius));
    const Picture& whole = game::add_drawn(world, "Whole", 600, 240, [&](game::PictureCanvas& pc) {
        pc.fill_round_rect(0, 0, 600, 240, radius * 2, Vec4(1.0f));
    });
    Node& stretched = canvas.add_child("Whole");
    stretched.add<UiRect>().place({0.5f, 0.5f}, {300.0f, 0.0f}, size);
    stretched.add<Image>(colour).set_picture(&whole);
    for (Node* n : {&sliced, &stretched}) n->set_local_euler({0, 0, 90});

    world.scripted_input().set_screen_size({1280, 720});
    world.step(1.0 / 60.0);
    drawer_->forget_world();
    drawer_->draw(world, 1280, 720);
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    drawer_->read_pixels(px, w, h);
    const Rect a = ui_screen_rect(sliced), b = ui_screen_rect(stretched);
    ASSERT_NEAR(a.w, 120.0f, 0.01f) << "the panel is not turned upright";
    ASSERT_NEAR(a.h, 300.0f, 0.01f);
    const int ax = int(std::lround(a.x)), bx = int(std::lround(b.x)), ay = int(std::lround(a.y));
    const int worst = largest_difference(*this, ax - 1, bx - 1, ay - 1, int(a.w) + 2, int(a.h) + 2, px, w);
    EXPECT_LE(worst, 2) << "the turned sliced panel differs from the turned whole one";
    // The corner itself is background, not panel: the corners stayed round.
    const auto at = [&](int x, int y) { return px[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4]; };
    EXPECT_LT(at(int(a.x) + 1, int(a.y) + 1), 100) << "a turned sliced panel lost its round corner";
    EXPECT_GT(at(int(a.x + a.w * 0.5f), int(a.y + a.h * 0.5f)), 200) << "the turned panel's middle is not drawn";
    if (std::getenv("VB_KEEP_SHOTS")) {
        pixels_ = px, width_ = w, height_ = h;
        keep("sliced-panel-turned");
    }
    drawer_->forget_world();
}

TEST_F(PictureUploadTest, TheGameSceneUploadsEveryPictureWithItsFirstFrameAndNoneLater) {
    app::Options options;
    options.fresh_data = true;
    options.seed = 7;
    options.seed_given = true;
    auto session = app::make_session(options);
    World& world = *session->world;
    world.load_scene("Game Scene");
    world.scripted_input().set_screen_size({float(kWidth), float(kHeight)});
    drawer_->forget_world();
    TextureCache& textures = drawer_->renderer().textures();

    const std::size_t before = textures.uploads();
    world.step(1.0 / 60.0);
    drawer_->draw(world, kWidth, kHeight);
    EXPECT_EQ(textures.uploads() - before, world.pictures().size()) << "not every picture went up with the first frame";
    world.pictures().each([](const Picture& p) { EXPECT_TRUE(p.rasterised()) << p.name; });

    // Every panel the game shows later (the desktop, the bill, the hints, the toast ...) finds
    // its pictures there already.
    const std::size_t after_first = textures.uploads();
    world.visit([](Node& n) { n.set_active(true); });
    for (int i = 0; i < 3; ++i) {
        world.step(1.0 / 60.0);
        drawer_->draw(world, kWidth, kHeight);
    }
    EXPECT_EQ(textures.uploads(), after_first) << "a later frame uploaded a picture";
    EXPECT_GT(drawer_->ui().size(), 60u) << "the panels were not shown";
    drawer_->forget_world();
}

}  // namespace
}  // namespace vb::render::testing
