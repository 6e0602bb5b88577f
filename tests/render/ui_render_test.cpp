/*
 * Builds small UI scenes in the fixture's world, draws them and judges the result by the pixels
 * that come back. A test adds canvases, rectangles, images and labels, calls render(), and usually
 * asks ui_screen_rect() where a node landed before sampling the frame there. Within a test the
 * scene lives on: later steps change a property and render again, so a pixel read describes the
 * latest render() and not the current state of the nodes. Change a node without rendering and the
 * checks still see the old picture.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/cutout_filter.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "render_fixture.h"

namespace vb::render::testing {
namespace {

// Pure primaries differ by the full 255 in two channels, so the tolerance in is() cannot take one
// for the other.
constexpr Vec4 kRed{1, 0, 0, 1};
constexpr Vec4 kGreen{0, 1, 0, 1};

class UiRenderTest : public RenderTest {
protected:
    Node& add_canvas(const char* name, int order) {
        Node& n = world_.create_node(name);
        n.add<Canvas>().set_sorting_order(order);
        return n;
    }
    // A fixed-size rectangle centred on `centre` (canvas units from the canvas centre, y up).
    Node& add_rect(Node& parent, const char* name, Vec2 centre, Vec2 size) {
        Node& n = parent.add_child(name);
        // The anchor is the middle of the parent, so under another rectangle `centre` counts from
        // that rectangle's centre.
        n.add<UiRect>().place({0.5f, 0.5f}, centre, size);
        return n;
    }
    Image& add_image(Node& parent, const char* name, Vec2 centre, Vec2 size, Vec4 colour) {
        return add_rect(parent, name, centre, size).add<Image>(colour);
    }
    // Compares red, green and blue with a tolerance of 7 steps out of 255 each; alpha is ignored.
    // The wanted value is truncated, so 0.5 becomes 127.
    static bool is(const Rgba& c, const Vec4& want) {
        return std::abs(c.r - int(want.r * 255)) < 8 && std::abs(c.g - int(want.g * 255)) < 8 &&
               std::abs(c.b - int(want.b * 255)) < 8;
    }
    // Share of the pixels of `r` that have the colour `want`.
    float coverage(const Rect& r, const Vec4& want) const {
        int hits = 0, all = 0;
        // The outermost pixels are left out, since an edge may be blended or rounded either way. A
        // rectangle with x = 100 and w = 200 is read from column 101 to 298. The rectangle is not
        // clipped to the frame here.
        for (int y = int(r.y) + 1; y < int(r.y + r.h) - 1; ++y) {
            for (int x = int(r.x) + 1; x < int(r.x + r.w) - 1; ++x) {
                hits += is(at(x, y), want) ? 1 : 0;
                ++all;
            }
        }
        // A rectangle too small to have inner pixels gives 0, not a division by zero; a check that
        // a colour is absent would then pass without having looked at anything.
        return all ? float(hits) / float(all) : 0.0f;
    }
};

TEST_F(UiRenderTest, HalfFilledImageCoversHalfItsRectangleFromItsOrigin) {
    struct Case {
        const char* name;
        FillMethod method;
        // The meaning depends on the method: 0 is the left for Horizontal, the bottom for Vertical
        // and the top for Radial, where 3 is the left.
        int origin;
        // Matters to the radial cases; the straight fills just pass true.
        bool clockwise;
        Vec2 filled;  // a point inside the filled half, as a fraction of the rect (top-left origin)
        // A point in the other half. The share of red alone would also be right for a fill from
        // the wrong side, and this point tells the two apart.
        Vec2 empty;
    };
    const Case cases[] = {
        {"horizontal from left", FillMethod::Horizontal, 0, true, {0.25f, 0.5f}, {0.75f, 0.5f}},
        {"horizontal from right", FillMethod::Horizontal, 1, true, {0.75f, 0.5f}, {0.25f, 0.5f}},
        {"vertical from bottom", FillMethod::Vertical, 0, true, {0.5f, 0.75f}, {0.5f, 0.25f}},
        {"vertical from top", FillMethod::Vertical, 1, true, {0.5f, 0.25f}, {0.5f, 0.75f}},
        {"radial from top clockwise", FillMethod::Radial, 0, true, {0.75f, 0.5f}, {0.25f, 0.5f}},
        {"radial from top counter-clockwise", FillMethod::Radial, 0, false, {0.25f, 0.5f}, {0.75f, 0.5f}},
        {"radial from left clockwise", FillMethod::Radial, 3, true, {0.5f, 0.25f}, {0.5f, 0.75f}},
    };
    Node& canvas = add_canvas("Canvas", 0);
    Image& image = add_image(canvas, "Bar", {0, 0}, {400, 200}, kRed);
    // Half a turn about the centre cuts even a 400 by 200 rectangle into equal areas, so one
    // expected share fits the radial cases as well as the straight ones.
    image.set_fill_amount(0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The image is shared by all cases, so each sets method, origin and direction anew and
        // nothing carries over from the case before.
        image.set_fill_method(c.method);
        image.set_fill_origin(c.origin);
        image.set_fill_clockwise(c.clockwise);
        render();
        const Rect r = ui_screen_rect(image.node());
        EXPECT_NEAR(coverage(r, kRed), 0.5f, 0.03f);
        EXPECT_TRUE(is(at(Vec2(r.x, r.y) + c.filled * Vec2(r.w, r.h)), kRed));
        EXPECT_FALSE(is(at(Vec2(r.x, r.y) + c.empty * Vec2(r.w, r.h)), kRed));
    }
    // At the ends of the range the last radial setting is still in force. Empty must be exactly 0,
    // as a single stray pixel would be wrong, while full leaves one percent for the edges.
    image.set_fill_amount(0.0f);
    render();
    EXPECT_EQ(coverage(ui_screen_rect(image.node()), kRed), 0.0f);
    image.set_fill_amount(1.0f);
    render();
    EXPECT_GT(coverage(ui_screen_rect(image.node()), kRed), 0.99f);
}

TEST_F(UiRenderTest, HigherSortingOrderDrawsOnTopWhateverTheSceneOrder) {
    // Comes first in the tree but has the higher order. If the tree order decided, the green image
    // added later would cover the centre.
    Node& first = add_canvas("First", 1);
    add_image(first, "Red", {0, 0}, {300, 300}, kRed);
    Node& second = add_canvas("Second", 0);
    // Red spans x from -150 to 150 and green from -100 to 200, so both cover the centre that is
    // sampled.
    add_image(second, "Green", {50, 0}, {300, 300}, kGreen);
    render();
    const Vec2 centre{kWidth / 2.0f, kHeight / 2.0f};
    EXPECT_TRUE(is(average(centre), kRed)) << "the canvas of order 1 is under the one of order 0";

    // Going from 0 to 2 passes the other canvas's 1, and the next frame must pick up the new
    // order.
    second.get<Canvas>()->set_sorting_order(2);
    render();
    EXPECT_TRUE(is(average(centre), kGreen));
}

TEST_F(UiRenderTest, ChildrenDrawOverTheirParentInTreeOrder) {
    Node& canvas = add_canvas("Canvas", 0);
    Node& panel = add_rect(canvas, "Panel", {0, 0}, {400, 300});
    panel.add<Image>(kRed);
    add_image(panel, "Badge", {0, 0}, {100, 100}, kGreen);
    render();
    EXPECT_TRUE(is(average({kWidth / 2.0f, kHeight / 2.0f}), kGreen));
    // Child 0 is the badge, the panel's only child; with it gone the panel's own red must show in
    // the same spot.
    panel.child(0)->set_active(false);
    render();
    EXPECT_TRUE(is(average({kWidth / 2.0f, kHeight / 2.0f}), kRed)) << "an inactive image is still drawn";
}

// A bar not filled yet and a panel faded out draw nothing: no record, so no shader is started
// and no picture uploaded for them; filled and faded in, they draw.
TEST_F(UiRenderTest, ImagesFilledToNothingOrClearAddNoDraw) {
    Node& canvas = add_canvas("Canvas", 0);
    Image& bar = add_image(canvas, "Bar", {-200, 0}, {200, 100}, Vec4(1, 0, 0, 1));
    bar.set_fill_amount(0.0f);
    // Only the alpha of the tint is 0. The image gets a picture below, so there is something that
    // could be uploaded needlessly.
    Image& faded = add_image(canvas, "Faded", {200, 0}, {200, 100}, Vec4(0, 1, 0, 0));
    Picture p;
    p.name = "dot";
    p.width = p.height = 1;
    // One opaque white pixel: multiplied by the tint it gives the tint itself, so the image must
    // come out plain green once it is faded in.
    p.rgba = {255, 255, 255, 255};
    faded.set_picture(&world_.pictures().add(p));
    drawer_->forget_world();
    render();
    EXPECT_TRUE(drawer_->ui().empty()) << drawer_->ui().size() << " records for images that show nothing";
    EXPECT_FALSE(drawer_->renderer().textures().uploaded(*faded.picture())) << "a clear image's picture went up";

    bar.set_fill_amount(0.5f);
    faded.set_color(Vec4(0, 1, 0, 1));
    render();
    // One record for each image; the half-filled bar does not need a second one.
    EXPECT_EQ(drawer_->ui().size(), 2u);
    const Rect r = ui_screen_rect(faded.node());
    EXPECT_TRUE(is(average({r.x + r.w * 0.5f, r.y + r.h * 0.5f}), kGreen));
    drawer_->forget_world();
}

TEST_F(UiRenderTest, PictureIsDrawnUprightWithItsColourTint) {
    Picture p;
    p.name = "quadrants";
    p.width = p.height = 2;
    // Top row red, green; bottom row blue, white.
    p.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    const Picture& picture = world_.pictures().add(p);
    Node& canvas = add_canvas("Canvas", 0);
    // A white tint leaves the picture's own colours as they are.
    Image& image = add_image(canvas, "Quadrants", {0, 0}, {400, 400}, Vec4(1.0f));
    image.set_picture(&picture);
    render();
    const Rect r = ui_screen_rect(image.node());
    // Fractions count from the top left with y down, like the rows of the picture. The samples at
    // 0.1 and 0.9 keep away from the seams in the middle, where neighbouring texels may blend.
    auto at_fraction = [&](float fx, float fy) { return at(Vec2(r.x + r.w * fx, r.y + r.h * fy)); };
    EXPECT_TRUE(is(at_fraction(0.1f, 0.1f), kRed));
    EXPECT_TRUE(is(at_fraction(0.9f, 0.1f), kGreen));
    // Drawn upside down, blue would be at the top left instead.
    EXPECT_TRUE(is(at_fraction(0.1f, 0.9f), {0, 0, 1, 1}));

    image.set_color({0.5f, 0.5f, 0.5f, 1.0f});
    render();
    // The bottom right texel is white, so the tint shows directly: 0.5 * 255 is 127.5, within 3 of
    // 128.
    EXPECT_NEAR(at_fraction(0.9f, 0.9f).r, 128, 3);

    // A changed picture is uploaded again.
    Picture black{"quadrants", 2, 2, std::vector<std::uint8_t>(2 * 2 * 4, 0), picture.version + 1};
    // Bytes 3, 7, 11 and 15 are the alphas. Left at 0 they would make the picture see-through
    // rather than black.
    for (std::size_t i = 3; i < black.rgba.size(); i += 4) black.rgba[i] = 255;
    world_.pictures().add(std::move(black));
    // The name now finds the black picture. The grey tint is still set, so the old white texel
    // would read about 128 here and fail the limit of 5.
    image.set_picture("quadrants");
    render();
    EXPECT_LT(at_fraction(0.9f, 0.9f).r, 5);
}

// Bounding box of pixels brighter than the background, within `area`.
Rect bright_box(const RenderTest& t, const std::vector<std::uint8_t>& px, int w, int h, int threshold = 128) {
    (void)t;
    // The box starts inside out, so the first bright pixel sets all four sides, and x1 still at -1
    // afterwards means that none was found.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Only the red byte is compared: white text passes, pure green does not, and pure red
            // does.
            if (px[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4] > threshold) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) return {};
    // Both ends are included, hence the + 1: ink from column 10 to 12 is 3 wide.
    return {float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1)};
}

TEST_F(UiRenderTest, TextIsDrawnInsideItsLabelAndFollowsItsAlignment) {
    Node& canvas = add_canvas("Canvas", 0);
    // At 1280 by 720 one canvas unit is one pixel, so this label spans x from 190 to 690 and y
    // from 200 to 320 on screen.
    Node& n = add_rect(canvas, "Label", {-200, 100}, {500, 120});
    auto& label = n.add<TextLabel>("Hello", 48.0f);
    label.set_color({1, 1, 1, 1});
    label.set_alignment(TextAlign::Left);
    render(1280, 720);
    keep("text");
    const Rect r = ui_screen_rect(n);
    const Rect ink = bright_box(*this, pixels_, width_, height_);
    ASSERT_GT(ink.w, 0) << "no text drawn at all";
    EXPECT_GE(ink.x, r.x - 1);
    EXPECT_LE(ink.x, r.x + 8) << "left-aligned text does not start at the left edge";
    EXPECT_GE(ink.y, r.y);
    EXPECT_LE(ink.y + ink.h, r.y + r.h);
    EXPECT_GT(ink.h, 25) << "48-unit text at 1:1 should be taller than this";
    // Less than half the label's 500 pixels, so the text cannot reach both edges and the
    // right-aligned check below proves that it moved.
    EXPECT_LT(ink.w, 250);

    label.set_alignment(TextAlign::Right);
    render(1280, 720);
    const Rect right = bright_box(*this, pixels_, width_, height_);
    EXPECT_NEAR(right.x + right.w, r.x + r.w, 8) << "right-aligned text does not end at the right edge";
}

// German and Spanish letters draw with the game's font, each as wide as it is; a letter the font
// lacks draws its replacement box, which takes room and shows, rather than nothing.
TEST_F(UiRenderTest, LettersBeyondAsciiDrawAndOneTheFontLacksStillShows) {
    Node& canvas = add_canvas("Canvas", 0);
    Node& n = add_rect(canvas, "Label", {0, 0}, {1000, 160});
    auto& label = n.add<TextLabel>("", 64.0f);
    label.set_color({1, 1, 1, 1});
    struct Case {
        const char* what;
        const char* text;
    };
    // Escaped bytes keep the strings UTF-8 whatever encoding the compiler assumes. The first two
    // hold four letters of two bytes, the last two letters of three bytes, so the width limit
    // below has to suit just two boxes.
    const Case cases[] = {
        {"German", "\xC3\x84\xC3\x96\xC3\x9C\xC3\x9F"},           // ÄÖÜß
        {"Spanish", "\xC2\xBF\xC3\x91\xC3\xA1\xC2\xA1"},          // ¿Ñá¡
        {"a letter the font lacks", "\xE4\xB8\xAD\xE4\xB8\xAD"},  // two CJK letters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        label.set_text(c.text);
        render(1280, 720);
        const Rect ink = bright_box(*this, pixels_, width_, height_);
        EXPECT_GT(ink.w, 60) << "the letters took their room";
        EXPECT_GT(ink.h, 30) << "and were drawn";
    }
}

// A button with a label, moved, turned a quarter and stretched by its node pose: the picture and
// the text are drawn where the pose puts them, the text turned with the button.
TEST_F(UiRenderTest, MovedTurnedAndScaledButtonDrawsItsImageAndLabelTurned) {
    Node& canvas = add_canvas("Canvas", 0);
    Node& button = add_rect(canvas, "Button", {0, 0}, {300, 80});
    button.add<Image>(kRed);
    Node& caption = button.add_child("Label");
    caption.add<UiRect>().stretch(4.0f);
    caption.add<TextLabel>("PAY NOW", 44.0f).set_color({1, 1, 1, 1});
    // Canvas y points up and screen y down: the centre goes from (640, 360) to (840, 260).
    button.set_local_position({200, 100, 0});
    button.set_local_euler({0, 0, 90});
    // The stretch runs along the button's own x axis: 300 * 1.5 = 450, which stands upright after
    // the quarter turn, while the 80 becomes the width.
    button.set_local_scale({1.5f, 1.0f, 1.0f});
    render(1280, 720);
    keep("posed_button");
    // Turned a quarter about its centre (840, 260): 80 wide and 450 tall on screen.
    EXPECT_TRUE(is(average({840 - 30, 260 + 200}, 1), kRed)) << "the turned button's far end";
    // Without the turn the button would span x from 615 to 1065 and cover x = 1040; turned, it
    // ends at 880.
    EXPECT_FALSE(is(average({840 + 200, 260}, 1), kRed)) << "where the unturned button would be";
    EXPECT_FALSE(is(average({640, 360}, 1), kRed)) << "its resting place is left empty";
    const Rect ink = bright_box(*this, pixels_, width_, height_);
    ASSERT_GT(ink.w, 0) << "no text drawn at all";
    EXPECT_GT(ink.h, 2 * ink.w) << "the caption runs up the turned button";
    EXPECT_NEAR(ink.x + ink.w * 0.5f, 840.0f, 12.0f);
    EXPECT_NEAR(ink.y + ink.h * 0.5f, 260.0f, 40.0f);
}

TEST_F(UiRenderTest, TextIsRenderedAtTheSizeItAppearsOnScreen) {
    Node& canvas = add_canvas("Canvas", 0);
    auto& label = add_rect(canvas, "Label", {0, 0}, {800, 200}).add<TextLabel>("Voltbench", 40.0f);
    label.set_color({1, 1, 1, 1});
    // Half the size in each direction, so the 40-unit text is 20 pixels here and 40 in the next
    // render.
    render(640, 360);
    const Rect small = bright_box(*this, pixels_, width_, height_);
    render(1280, 720);
    const Rect large = bright_box(*this, pixels_, width_, height_);
    ASSERT_GT(small.h, 0);
    // Boxes are whole pixels, so a small one is coarse: 30 / 15 is 2, but 30 / 16 is already
    // 1.875.
    EXPECT_NEAR(large.h / small.h, 2.0f, 0.25f);
    EXPECT_NEAR(large.w / small.w, 2.0f, 0.2f);
    // Rendered at its pixel size, not magnified: the glyph edges stay a pixel or two wide, so
    // most inked pixels are fully inked.
    int full = 0, partial = 0;
    for (int y = int(large.y); y < int(large.y + large.h); ++y) {
        for (int x = int(large.x); x < int(large.x + large.w); ++x) {
            // Reads the large frame, the latest one. With 30 taken off, a red value above 230
            // counts as full, 61 to 230 as partial, and anything darker is left out as background.
            const int v = at(x, y).r - 30;
            if (v > 200)
                ++full;
            else if (v > 30)
                ++partial;
        }
    }
    EXPECT_GT(full, partial) << "text looks magnified and blurred";
}

TEST_F(UiRenderTest, RichTextColourRunsAreDrawnInTheirColours) {
    Node& canvas = add_canvas("Canvas", 0);
    auto& label = add_rect(canvas, "Label", {0, 0}, {1000, 200})
                      .add<TextLabel>("<color=#FF0000>RRRR</color><color=#00FF00>GGGG</color>", 64.0f);
    // Two runs of four letters, centred, put the change of colour near the middle of the screen,
    // where the pixels are split into left and right.
    label.set_alignment(TextAlign::Center);
    render(1280, 720);
    int red_left = 0, green_right = 0, green_left = 0;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Rgba c = at(x, y);
            // A pixel has to be strong in one channel and weak in the other, so white text, with
            // the colours ignored, would count as neither.
            const bool red = c.r > 180 && c.g<80, green = c.g> 180 && c.r < 80;
            if (x < width_ / 2)
                red_left += red, green_left += green;
            else
                green_right += green;
        }
    }
    EXPECT_GT(red_left, 100);
    EXPECT_GT(green_right, 100);
    // The letters need not be equally wide, so a little green may spill over the middle.
    EXPECT_LT(green_left, green_right / 10);
}

// A tutorial overlay dims the screen everywhere but over the control it points at.
TEST_F(UiRenderTest, CutoutOverlayLeavesItsTargetUncovered) {
    Node& game = add_canvas("Game", 0);
    Node& button = add_rect(game, "PayBillBtn", {200, -100}, {160, 80});
    button.add<Image>(kGreen);
    Node& tutorial = add_canvas("Tutorial", 5);
    Node& overlay = tutorial.add_child("Overlay");
    // Lets about a quarter of what is below through, so dimmed green is far outside the tolerance
    // of is() and cannot pass as uncovered.
    overlay.add<Image>(Vec4(0, 0, 0, 0.75f));
    overlay.add<CutoutFilter>().set_target(&button);
    render(640, 360);
    // At half scale the button is centred on (420, 230) and spans x from 380 to 460 and y from 210
    // to 250.
    const Rect hole = ui_screen_rect(button);
    EXPECT_GT(coverage(hole, kGreen), 0.98f) << "the overlay covers its cut-out";
    EXPECT_LT(average({40, 40}).luma(), 12) << "the overlay does not dim the rest";
    // Just outside the hole the overlay dims the button's surroundings again.
    EXPECT_LT(average({hole.x - 6, hole.centre().y}, 1).luma(), 12);

    // Neither the button nor the screen size changes, so the rectangle measured above still fits
    // the next frame.
    overlay.get<CutoutFilter>()->set_target(nullptr);
    render(640, 360);
    EXPECT_LT(coverage(hole, kGreen), 0.01f) << "without a target the overlay has no hole";
}

}  // namespace
}  // namespace vb::render::testing

#include "engine/ads/house_ad_service.h"

namespace vb::render::testing {
namespace {

TEST_F(UiRenderTest, HouseAdCardCoversTheGameUntilClosed) {
    auto& ads = world_.add_service<HouseAdService>(world_);
    ads.set_close_delay(0.0);
    // An order above 0 means the card has to outrank the game's canvas, not just come later.
    Node& game = add_canvas("Game", 5);
    game.add<Image>(kRed);
    render(640, 360);
    const Vec2 centre{320, 180};
    // Without red here first, finding no red after the ad is shown would prove nothing.
    ASSERT_TRUE(is(average(centre), kRed));

    ads.show_interstitial();
    render(640, 360);
    keep("house-ad");
    ASSERT_TRUE(ads.showing());
    EXPECT_FALSE(is(average(centre), kRed)) << "the ad card is not drawn over the game";
    // Found by its node name, so renaming the title in the service breaks this test.
    Node* title = world_.find_node("AdTitle");
    ASSERT_NE(title, nullptr);
    const Rect r = ui_screen_rect(*title);
    int lit = 0;
    for (int y = int(r.y); y < int(r.y + r.h); ++y) {
        for (int x = int(r.x); x < int(r.x + r.w); ++x) lit += at(x, y).luma() > 120 ? 1 : 0;
    }
    EXPECT_GT(lit, 50) << "the card's title is not drawn";

    ads.close();
    // Two frames are drawn before the check, which leaves the card one extra frame to go away.
    render(640, 360);
    render(640, 360);
    EXPECT_TRUE(is(average(centre), kRed)) << "the card stays after closing";
}

}  // namespace
}  // namespace vb::render::testing
