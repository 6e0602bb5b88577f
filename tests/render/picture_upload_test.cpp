// Pictures on screen: a sliced panel looks like the same panel drawn whole at its size; a frame
// uploads the pictures it shows and a few more, so that the loading scene sends up the game
// scene's and no frame of the game scene uploads any; an uploaded picture keeps no pixels.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "app/core/registry.h"
#include "app/core/scenario_runner.h"
#include "app/core/session.h"
#include "computer/DesktopManager.h"
#include "core/SavedKeys.h"
#include "engine/store/pref_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "render_fixture.h"
#include "scenes/game_scene/pictures.h"

namespace vb::render::testing {
namespace {

class PictureUploadTest : public RenderTest {};

// A screen canvas with a dark backdrop over all of it, to show pictures on.
Canvas& dark_canvas(World& world) {
    Node& canvas = world.create_node("Canvas");
    Canvas& c = canvas.add<Canvas>();
    canvas.add<Image>(Vec4(0.1f, 0.12f, 0.16f, 1.0f));
    return c;
}

// Largest difference of any channel between two areas of the last frame, `w` x `h` pixels.
int largest_difference(const RenderTest& t, int ax, int bx, int y, int w, int h, const std::vector<std::uint8_t>& px,
                       int frame_w) {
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
        {20, {400, 160}, 1280, 720},   // one screen pixel a canvas unit
        {31, {230, 62}, 1280, 720},    // a pill: no middle row
        {9, {300, 200}, 1280, 720},    // an odd radius
        {24, {560, 260}, 640, 360},    // half size on screen
        {18, {460, 300}, 1920, 1080},  // bigger on screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("radius " + std::to_string(c.radius) + " at " + std::to_string(c.screen_w));
        World world;
        Node& canvas = dark_canvas(world).node();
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
        const int worst =
            largest_difference(*this, int(a.x) - 1, int(b.x) - 1, int(a.y) - 1, int(a.w) + 2, int(a.h) + 2, px, w);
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
    Node& canvas = dark_canvas(world).node();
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

std::unique_ptr<app::Session> fresh_session() {
    app::Options options;
    options.fresh_data = true;
    options.seed = 7;
    options.seed_given = true;
    return app::make_session(options);
}

// As a player reaches it: the loading scene's frames draw and upload the game scene's pictures
// a few at a time, so that neither the game scene's first frame nor any later one uploads a
// picture, whatever panel it shows; each drawn picture then holds no pixels of its own.
TEST_F(PictureUploadTest, ReachedThroughTheLoadingSceneTheGameSceneUploadsNoPicture) {
    auto session = fresh_session();
    World& world = *session->world;
    world.load_scene(app::start_scene(*session));
    ASSERT_EQ(world.scene_name(), "Loading Scene");
    world.scripted_input().set_screen_size({float(kWidth), float(kHeight)});
    drawer_->forget_world();
    TextureCache& textures = drawer_->renderer().textures();

    // The first frame has what it shows only: the game scene's floor is not drawn yet.
    world.step(1.0 / 60.0);
    drawer_->draw(world, kWidth, kHeight);
    const Picture* floor = world.pictures().find("FloorPlanks");
    ASSERT_NE(floor, nullptr) << "the loading scene does not make the game scene's pictures";
    EXPECT_FALSE(floor->rasterised()) << "the first frame drew a picture it does not show";

    std::size_t at_game_start = 0;
    bool in_game = false;
    int loading_frames = 0;
    app::Registry::of(world).set_frame_hook([&](World& w, double dt) {
        w.step(dt);
        if (w.scene_name() == "Game Scene" && !in_game) {
            in_game = true;
            at_game_start = textures.uploads();
        }
        if (!in_game) ++loading_frames;
        drawer_->draw(w, kWidth, kHeight);
        // A loading frame on screen lasts a sixtieth of a second at least, time for the worker to
        // paint what it was sent; these frames take next to none, so they wait for it.
        while (textures.painting()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    });
    // A returning player: the title, then the loading animation.
    const char* play =
        "set-pref isProfileSet int 1\n"
        "wait 2.5\n"
        "click Next\n"
        "wait 5.5\n"
        "expect-scene \"Game Scene\"\n";
    std::ostringstream out, err;
    ASSERT_EQ(app::run_scenario_text(world, "into the shop", play, out, err), 0) << err.str();
    app::Registry::of(world).set_frame_hook({});
    ASSERT_TRUE(in_game);
    EXPECT_GT(loading_frames, 100);
    EXPECT_EQ(textures.uploads(), at_game_start) << "a frame of the game scene uploaded a picture";

    // Every panel the game shows later (the desktop, the bill, the hints, the toast ...) finds
    // its pictures there already.
    world.visit([](Node& n) { n.set_active(true); });
    for (int i = 0; i < 3; ++i) {
        world.step(1.0 / 60.0);
        drawer_->draw(world, kWidth, kHeight);
    }
    EXPECT_EQ(textures.uploads(), at_game_start) << "a later frame uploaded a picture";
    EXPECT_GT(drawer_->ui().size(), 60u) << "the panels were not shown";
    // A wallpaper other than the saved one is shown only as its thumbnail, which its half-size
    // copy draws: it is not made at all.
    int shown_only = 0;
    world.pictures().each([&](const Picture& p) {
        if (p.upload_ahead) {
            EXPECT_TRUE(textures.uploaded(p)) << p.name << " is not uploaded";
        } else {
            ++shown_only;
            EXPECT_FALSE(textures.uploaded(p)) << p.name << " went up though only its thumbnail is shown";
            EXPECT_EQ(p.paints, 0) << p.name << " was drawn though only its thumbnail is shown";
        }
        if (p.painter) {
            EXPECT_TRUE(p.rgba.empty()) << p.name << " keeps its pixels beside its texture";
        }
        EXPECT_LE(p.paints, 1) << p.name << " was drawn more than once";
    });
    EXPECT_EQ(shown_only, 7) << "all wallpapers but the saved one are made when chosen";
    drawer_->forget_world();
}

// Loaded straight away (a test, a screenshot of the shop), the game scene's first frame uploads
// what it shows; the rest go up a few a frame after it, each frame within its share.
TEST_F(PictureUploadTest, LoadedStraightAwayTheGameSceneUploadsWhatItShowsThenTheRestAFewAFrame) {
    auto session = fresh_session();
    World& world = *session->world;
    world.load_scene("Game Scene");
    world.scripted_input().set_screen_size({float(kWidth), float(kHeight)});
    drawer_->forget_world();
    TextureCache& textures = drawer_->renderer().textures();

    const std::size_t before = textures.uploads();
    world.step(1.0 / 60.0);
    drawer_->draw(world, kWidth, kHeight);
    const std::size_t first = textures.uploads() - before;
    EXPECT_GT(first, 0u) << "the first frame shows no picture";
    EXPECT_LT(first, world.pictures().size() / 2) << "the first frame uploaded what it does not show";

    std::size_t biggest = 0;
    world.pictures().each(
        [&](const Picture& p) { biggest = std::max(biggest, std::size_t(p.width) * std::size_t(p.height)); });
    int frames = 0;
    for (bool all = false; !all && frames < 200; ++frames) {
        std::size_t texels_before = 0, texels_after = 0;
        world.pictures().each([&](const Picture& p) {
            if (textures.uploaded(p)) texels_before += std::size_t(p.width) * std::size_t(p.height);
        });
        world.step(1.0 / 60.0);
        drawer_->draw(world, kWidth, kHeight);
        while (textures.painting()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        all = true;
        world.pictures().each([&](const Picture& p) {
            if (textures.uploaded(p)) {
                texels_after += std::size_t(p.width) * std::size_t(p.height);
            } else if (p.upload_ahead) {
                all = false;
            }
        });
        EXPECT_LE(texels_after - texels_before, FrameDrawer::kUploadTexelsPerFrame + biggest)
            << "frame " << frames << " uploaded more than its share";
    }
    EXPECT_LT(frames, 200) << "the pictures not shown never went up";
    EXPECT_GT(frames, 2) << "the rest went up at once";
    drawer_->forget_world();
}

// The desktop holds one wallpaper whole, the saved choice (the first for a choice it does not
// have): only that one is uploaded ahead. The chooser shows every wallpaper, each thumbnail's
// picture the wallpaper itself, drawn from its half-size copy, so opening it uploads nothing;
// a wallpaper chosen there is made and uploaded by the frame that first shows it.
TEST_F(PictureUploadTest, TheChooserShowsEveryWallpaperAndAChosenOneIsMadeWhenChosen) {
    struct Case {
        int saved;
        int shown;
        int chosen;
    };
    for (const Case c : {Case{0, 0, 5}, Case{2, 2, 0}, Case{99, 0, 7}}) {
        SCOPED_TRACE(::testing::Message() << "saved wallpaper " << c.saved);
        auto session = fresh_session();
        World& world = *session->world;
        world.prefs().set_int(SavedKeys::WPIndex, c.saved);
        world.load_scene("Game Scene");
        world.scripted_input().set_screen_size({1280.0f, 720.0f});
        drawer_->forget_world();
        TextureCache& textures = drawer_->renderer().textures();
        // The frames of the shop until everything to be uploaded ahead is up.
        bool all = false;
        for (int frames = 0; !all && frames < 300; ++frames) {
            world.step(1.0 / 60.0);
            drawer_->draw(world, 1280, 720);
            while (textures.painting()) std::this_thread::sleep_for(std::chrono::microseconds(200));
            all = true;
            world.pictures().each([&](const Picture& p) { all = all && (!p.upload_ahead || textures.uploaded(p)); });
        }
        ASSERT_TRUE(all);

        Node* desktop = world.find_node("DesktopApps");
        Node* chooser = world.find_node("wallpaperPnl");
        ASSERT_TRUE(desktop && chooser);
        Node* thumbs = chooser->find("Body/Gallery/Frame/Thumbnails");
        ASSERT_NE(thumbs, nullptr);
        ASSERT_EQ(thumbs->child_count(), 8u);
        desktop->set_active(true);
        chooser->set_local_scale(Vec3(1.0f));
        chooser->set_active(true);
        const std::size_t before = textures.uploads();
        for (int i = 0; i < 3; ++i) {
            world.step(1.0 / 60.0);
            drawer_->draw(world, 1280, 720);
        }
        EXPECT_EQ(textures.uploads(), before) << "showing the desktop and the chooser uploaded a picture";
        const Image* background = desktop->child(0)->get<Image>();
        ASSERT_NE(background, nullptr);
        std::vector<const Picture*> seen;
        for (std::size_t i = 0; i < thumbs->child_count(); ++i) {
            const Image* thumb = thumbs->child(i)->get<Image>();
            ASSERT_NE(thumb, nullptr);
            const Picture* p = thumb->picture();
            ASSERT_TRUE(p && p->preview) << "thumbnail " << i;
            EXPECT_EQ(std::count(seen.begin(), seen.end(), p), 0) << "thumbnail " << i << " shows another's wallpaper";
            seen.push_back(p);
            EXPECT_TRUE(textures.uploaded(*p->preview)) << "thumbnail " << i;
            EXPECT_EQ(textures.uploaded(*p), int(i) == c.shown) << "thumbnail " << i;
            EXPECT_EQ(p->upload_ahead, int(i) == c.shown) << "thumbnail " << i;
            if (int(i) == c.shown) {
                EXPECT_EQ(background->picture(), p) << "the desktop shows another wallpaper";
            }
        }

        auto* manager = desktop->get<DesktopManager>();
        ASSERT_NE(manager, nullptr);
        manager->_SelectWallpaper(c.chosen);
        const Picture* chosen = thumbs->child(std::size_t(c.chosen))->get<Image>()->picture();
        EXPECT_EQ(background->picture(), chosen);
        world.step(1.0 / 60.0);
        const std::size_t at_choice = textures.uploads();
        drawer_->draw(world, 1280, 720);
        EXPECT_TRUE(textures.uploaded(*chosen)) << "the chosen wallpaper is not made";
        EXPECT_EQ(textures.uploads(), at_choice + (c.chosen == c.shown ? 0 : 1));
        drawer_->forget_world();
    }
}

// A picture not shown yet is painted ahead on the worker thread: the texture holds exactly what
// its painter draws, and it counts as drawn once.
TEST_F(PictureUploadTest, APicturePaintedAheadOnTheWorkerIsWhatItsPainterDraws) {
    World world;
    dark_canvas(world);
    auto paint = [](game::PictureCanvas& pc) {
        pc.fill_circle(20, 14, 11, Vec4(0.9f, 0.3f, 0.1f, 0.8f));
        pc.text("VB", 2, 2, 2, Vec4(0.1f, 0.5f, 0.9f, 1.0f));
    };
    const Picture& later = game::add_drawn(world, "Later", 40, 28, paint);
    world.scripted_input().set_screen_size({float(kWidth), float(kHeight)});
    drawer_->forget_world();
    TextureCache& textures = drawer_->renderer().textures();
    int frames = 0;
    for (; !textures.uploaded(later) && frames < 100; ++frames) {
        world.step(1.0 / 60.0);
        drawer_->draw(world, kWidth, kHeight);
        while (textures.painting()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(textures.uploaded(later)) << "a picture not shown never went up";
    EXPECT_GT(frames, 1) << "the first frame uploaded a picture it does not show";
    EXPECT_EQ(later.paints, 1);
    EXPECT_TRUE(later.rgba.empty());

    Picture reference = game::drawn_picture("Reference", 40, 28, paint);
    const std::vector<std::uint8_t> want = reference.pixels();
    std::vector<std::uint8_t> got(want.size());
    glBindTexture(GL_TEXTURE_2D, textures.get(later));
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, got.data());
    EXPECT_EQ(got, want) << "the texture is not what the painter draws";
    drawer_->forget_world();
}

// A big picture with a half-size copy, shown no larger than the copy, is drawn from the copy:
// the screen is the same as the picture's own (the copy holds the very texels it samples), and
// the picture itself, not to be uploaded ahead, is neither drawn nor uploaded, while frames go
// by, until a frame shows it larger; then it is made at once.
TEST_F(PictureUploadTest, ABigPictureShownNoLargerThanItsHalfSizeCopyIsDrawnFromTheCopy) {
    World world;
    Canvas& screen = dark_canvas(world);
    screen.set_reference_resolution({float(kWidth), float(kHeight)});  // a unit a pixel
    Node& canvas = screen.node();
    auto busy = [](game::PictureCanvas& pc) {
        for (int y = 0; y < pc.height(); y += 6)
            pc.fill_rect(0, y, pc.width(), 3, Vec4(0.2f + 0.005f * float(y), 0.6f, 0.3f, 1.0f));
        pc.fill_circle(90, 30, 21, Vec4(0.95f, 0.85f, 0.3f, 1.0f));
        pc.text("VB", 8, 50, 4, Vec4(0.9f, 0.2f, 0.4f, 1.0f));
    };
    Picture big = game::drawn_picture("Big", 128, 96, busy);
    const Picture& half = world.pictures().add(half_size_copy(big, "BigHalf"));
    big.preview = &half;
    big.upload_ahead = false;
    const Picture& with_copy = world.pictures().add(std::move(big));
    const Picture& alone = game::add_drawn(world, "Alone", 128, 96, busy);
    ASSERT_EQ(half.width, 64);
    ASSERT_EQ(half.height, 48);

    struct Size {
        const char* what;
        Vec2 size;
    };
    const Size sizes[] = {
        {"shrunk", {40.0f, 30.0f}}, {"just under the copy", {56.0f, 45.0f}}, {"the copy's size", {64.0f, 48.0f}}};
    Node& a = canvas.add_child("A");
    auto& a_rect = a.add<UiRect>();
    a.add<Image>(Vec4(1.0f)).set_picture(&with_copy);
    Node& b = canvas.add_child("B");
    auto& b_rect = b.add<UiRect>();
    b.add<Image>(Vec4(1.0f)).set_picture(&alone);
    world.scripted_input().set_screen_size({float(kWidth), float(kHeight)});
    drawer_->forget_world();
    TextureCache& textures = drawer_->renderer().textures();
    for (const Size& s : sizes) {
        a_rect.place({0.5f, 0.5f}, {-60.0f, 0.0f}, s.size);
        b_rect.place({0.5f, 0.5f}, {60.0f, 0.0f}, s.size);
        for (int i = 0; i < 3; ++i) {
            world.step(1.0 / 60.0);
            drawer_->draw(world, kWidth, kHeight);
            while (textures.painting()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        drawer_->read_pixels(px, w, h);
        const Rect ra = ui_screen_rect(a), rb = ui_screen_rect(b);
        EXPECT_EQ(
            largest_difference(*this, int(ra.x) - 1, int(rb.x) - 1, int(ra.y) - 1, int(ra.w) + 2, int(ra.h) + 2, px, w),
            0)
            << s.what << ": the copy does not look like the picture";
        EXPECT_TRUE(textures.uploaded(half)) << s.what;
        EXPECT_FALSE(textures.uploaded(with_copy)) << s.what << ": the picture went up though its copy stands in";
        EXPECT_EQ(with_copy.paints, 0) << s.what;
    }

    // Larger than the copy, the picture itself is shown, made and uploaded by that frame.
    a_rect.place({0.5f, 0.5f}, {-60.0f, 0.0f}, {100.0f, 75.0f});
    world.step(1.0 / 60.0);
    const std::size_t before = textures.uploads();
    drawer_->draw(world, kWidth, kHeight);
    EXPECT_TRUE(textures.uploaded(with_copy)) << "shown larger than its copy, the picture is not made";
    EXPECT_EQ(textures.uploads(), before + 1);
    EXPECT_EQ(with_copy.paints, 1);
    drawer_->forget_world();
}

// The middle of a sliced picture is known to be of one colour only when every pixel between its
// borders is, and its colour is the one the texture gives back, a grey mask's too.
TEST_F(PictureUploadTest, TheMiddleOfASlicedPictureIsOneColourOnlyWhenAllOfItIs) {
    World world;
    auto sliced = [&](const char* name, std::function<void(game::PictureCanvas&)> draw) -> const Picture& {
        Picture p = game::drawn_picture(name, 40, 40, std::move(draw));
        p.slice_border = 12;
        return world.pictures().add(std::move(p));
    };
    const Picture& corners = game::rounded_corner_picture(world, 10);
    const Picture& blue =
        sliced("Blue", [](game::PictureCanvas& pc) { pc.fill_rect(0, 0, 40, 40, Vec4(0.2f, 0.4f, 0.8f, 1.0f)); });
    const Picture& dotted = sliced("Dotted", [](game::PictureCanvas& pc) {
        pc.fill_rect(0, 0, 40, 40, Vec4(0.2f, 0.4f, 0.8f, 1.0f));
        pc.fill_rect(27, 13, 1, 1, Vec4(0.2f, 0.4f, 0.9f, 1.0f));  // one pixel, just inside the border
    });
    const Picture& grey =
        sliced("Grey", [](game::PictureCanvas& pc) { pc.fill_rect(0, 0, 40, 40, Vec4(0.6f, 0.6f, 0.6f, 0.8f)); });
    const Picture& unsliced = world.pictures().add(game::drawn_picture(
        "Unsliced", 40, 40, [](game::PictureCanvas& pc) { pc.fill_rect(0, 0, 40, 40, Vec4(1.0f)); }));
    TextureCache& textures = drawer_->renderer().textures();
    for (const Picture* p : {&corners, &blue, &dotted, &grey, &unsliced}) ASSERT_NE(textures.get(*p), 0u) << p->name;
    struct Case {
        const Picture& picture;
        std::optional<Vec4> want;
    };
    const Case cases[] = {
        {corners, Vec4(1.0f)},    {blue, Vec4(51, 102, 204, 255) / 255.0f},
        {dotted, std::nullopt},   {grey, Vec4(153, 153, 153, 204) / 255.0f},
        {unsliced, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture.name);
        const std::optional<Vec4> got = textures.centre_colour(c.picture);
        ASSERT_EQ(got.has_value(), c.want.has_value());
        if (got) {
            for (int k = 0; k < 4; ++k) EXPECT_NEAR((*got)[k], (*c.want)[k], 0.5f / 255.0f);
        }
    }
    drawer_->forget_world();
}

// A grey picture (a white mask tinted where it is shown) keeps its grey and alpha alone on the
// GPU and looks the same as the picture kept whole: beside it, the same mask but for one clear
// corner texel of a colour, which makes it an ordinary picture.
TEST_F(PictureUploadTest, AGreyMaskKeptAsGreyAndAlphaLooksLikeThePictureKeptWhole) {
    World world;
    Node& canvas = dark_canvas(world).node();
    auto ring = [](game::PictureCanvas& pc) { pc.ring(32, 32, 26, 9, Vec4(1.0f)); };
    const Picture& mask = game::add_drawn(world, "Mask", 64, 64, ring);
    const Picture& whole = game::add_drawn(world, "Whole", 64, 64, [&](game::PictureCanvas& pc) {
        ring(pc);
        pc.fill_rect(0, 0, 1, 1, Vec4(1.0f, 0.0f, 0.0f, 0.004f));
    });
    const Vec4 tint{0.2f, 0.7f, 0.9f, 0.9f};
    Node& a = canvas.add_child("A");
    a.add<UiRect>().place({0.5f, 0.5f}, {-160.0f, 0.0f}, {150.0f, 150.0f});
    a.add<Image>(tint).set_picture(&mask);
    Node& b = canvas.add_child("B");
    b.add<UiRect>().place({0.5f, 0.5f}, {160.0f, 0.0f}, {150.0f, 150.0f});
    b.add<Image>(tint).set_picture(&whole);
    world.scripted_input().set_screen_size({1280, 720});
    world.step(1.0 / 60.0);
    drawer_->forget_world();
    drawer_->draw(world, 1280, 720);
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    drawer_->read_pixels(px, w, h);
    const Rect ra = ui_screen_rect(a), rb = ui_screen_rect(b);
    const int worst =
        largest_difference(*this, int(ra.x) - 1, int(rb.x) - 1, int(ra.y) - 1, int(ra.w) + 2, int(ra.h) + 2, px, w);
    EXPECT_LE(worst, 1) << "the mask kept as its alpha looks different";
    const std::size_t on_ring =
        (std::size_t(ra.y + ra.h * 0.5f) * std::size_t(w) + std::size_t(ra.x + ra.w * 0.1f)) * 4;
    EXPECT_GT(px[on_ring + 2], 150) << "the tinted ring is not on screen";
    EXPECT_LT(px[on_ring], 90);
    drawer_->forget_world();
}

// An uploaded picture keeps no pixels beside its texture; a new drawer (a forgotten world) has
// the painter make them again, and the screen shows the same.
TEST_F(PictureUploadTest, AnUploadedPictureLetsGoOfItsPixelsAndIsDrawnAgainTheSame) {
    World world;
    Node& canvas = world.create_node("Canvas");
    canvas.add<Canvas>();
    const Picture& checks = game::add_drawn(
        world, "Checks", 32, 32,
        [](game::PictureCanvas& pc) {
            for (int y = 0; y < 32; y += 8)
                for (int x = (y / 8) % 2 * 8; x < 32; x += 16) pc.fill_rect(x, y, 8, 8, Vec4(0.9f, 0.2f, 0.1f, 1.0f));
        },
        Vec4(0.1f, 0.3f, 0.9f, 1.0f));
    Node& shown = canvas.add_child("Shown");
    shown.add<UiRect>().place({0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 400.0f});
    shown.add<Image>(Vec4(1.0f)).set_picture(&checks);
    world.scripted_input().set_screen_size({float(kWidth), float(kHeight)});
    world.step(1.0 / 60.0);

    std::vector<std::vector<std::uint8_t>> frames;
    for (int i = 0; i < 2; ++i) {
        drawer_->forget_world();
        drawer_->draw(world, kWidth, kHeight);
        EXPECT_TRUE(drawer_->renderer().textures().uploaded(checks));
        EXPECT_TRUE(checks.rgba.empty()) << "the pixels stayed beside the texture";
        EXPECT_EQ(checks.paints, i + 1);
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        drawer_->read_pixels(px, w, h);
        frames.push_back(std::move(px));
    }
    EXPECT_EQ(frames[0], frames[1]) << "drawn again, the picture looks different";
    const Rect r = ui_screen_rect(shown);
    const std::size_t centre =
        (std::size_t(r.y + r.h * 0.25f) * std::size_t(kWidth) + std::size_t(r.x + r.w * 0.25f)) * 4;
    EXPECT_NE(frames[0][centre], frames[0][centre + 2]) << "the picture is not on screen";
    drawer_->forget_world();
}

}  // namespace
}  // namespace vb::render::testing
