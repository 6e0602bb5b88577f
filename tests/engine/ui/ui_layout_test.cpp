#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace vb {
namespace {

void expect_rect(const Rect& r, Rect want, const char* what) {
    EXPECT_NEAR(r.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(r.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(r.w, want.w, 1e-3f) << what;
    EXPECT_NEAR(r.h, want.h, 1e-3f) << what;
}

// A panel in the top-right corner, a child filling it with a 10-unit inset, and a small box
// right of the child's centre.
struct Nested {
    World world;
    Node* panel;
    Node* inner;
    Node* box;
    Nested() {
        Node& canvas = world.create_node("Canvas");
        canvas.add<Canvas>();
        panel = &canvas.add_child("Panel");
        UiRect& p = panel->add<UiRect>();
        p.place({1.0f, 1.0f}, {-10.0f, -20.0f}, {300.0f, 200.0f});
        inner = &panel->add_child("Inner");
        inner->add<UiRect>().stretch(10.0f);
        box = &inner->add_child("Box");
        box->add<UiRect>().place(Vec2(0.5f), {50.0f, 0.0f}, {40.0f, 20.0f});
    }
};

struct LayoutCase {
    Vec2 screen;
    Rect panel, inner, box;
};

TEST(UiLayout, NestedAnchoredRectanglesFollowTheScreen) {
    const LayoutCase cases[] = {
        // Reference size: canvas units are pixels.
        {{1280, 720}, {970, 20, 300, 200}, {980, 30, 280, 180}, {1150, 110, 40, 20}},
        // Twice the reference height: everything doubles.
        {{2560, 1440}, {1940, 40, 600, 400}, {1960, 60, 560, 360}, {2300, 220, 80, 40}},
        // A wider screen of the same height keeps the scale and shows more width.
        {{1600, 720}, {1290, 20, 300, 200}, {1300, 30, 280, 180}, {1470, 110, 40, 20}},
    };
    for (const LayoutCase& c : cases) {
        Nested n;
        n.world.scripted_input().set_screen_size(c.screen);
        n.world.step(1.0 / 60);
        SCOPED_TRACE(testing::Message() << "screen " << c.screen.x << "x" << c.screen.y);
        expect_rect(n.panel->get<UiRect>()->screen_rect(), c.panel, "panel");
        expect_rect(ui_screen_rect(*n.inner), c.inner, "inner");
        expect_rect(ui_screen_rect(*n.box), c.box, "box");
    }
}

TEST(UiLayout, NodeScaleShrinksARectangleAndItsChildrenAboutThePivot) {
    Nested n;
    n.world.step(1.0 / 60);
    n.panel->set_local_scale({0.5f, 0.5f, 1.0f});
    // The pivot is the panel's top-right corner at (1270, 20).
    expect_rect(ui_screen_rect(*n.panel), {1120, 20, 150, 100}, "panel");
    expect_rect(ui_screen_rect(*n.inner), {1125, 25, 140, 90}, "inner");
    n.panel->set_local_scale(Vec3(0.0f));
    EXPECT_EQ(ui_screen_rect(*n.box).w, 0.0f);
}

TEST(UiLayout, CanvasFitsTheReferenceByDefaultAndMatchesOnRequest) {
    World world;
    Canvas& canvas = world.create_node("Canvas").add<Canvas>();
    // Fit: the whole 1280x720 reference stays on screen, whichever side is the tighter one.
    EXPECT_FLOAT_EQ(canvas.scale_factor({2560, 1440}), 2.0f);
    EXPECT_FLOAT_EQ(canvas.scale_factor({640, 360}), 0.5f);
    EXPECT_FLOAT_EQ(canvas.scale_factor({1280, 1440}), 1.0f) << "a tall screen matches the width";
    EXPECT_FLOAT_EQ(canvas.scale_factor({2560, 720}), 1.0f) << "a wide screen matches the height";
    canvas.set_match(1.0f);
    EXPECT_FALSE(canvas.fits());
    EXPECT_FLOAT_EQ(canvas.scale_factor({1280, 1440}), 2.0f);
    canvas.set_match(0.0f);
    EXPECT_FLOAT_EQ(canvas.scale_factor({1280, 1440}), 1.0f);
    canvas.set_match(0.5f);
    EXPECT_NEAR(canvas.scale_factor({1280, 2880}), 2.0f, 1e-5f);  // sqrt(1 * 4)
    canvas.set_fit();
    EXPECT_FLOAT_EQ(canvas.scale_factor({1280, 2880}), 1.0f);
}

TEST(UiLayout, StretchedAnchorsAddTheSizeDeltaToTheSpan) {
    World world;
    Node& canvas = world.create_node("Canvas");
    canvas.add<Canvas>();
    Node& bar = canvas.add_child("Bar");
    UiRect& r = bar.add<UiRect>();
    r.set_anchors({0.0f, 0.0f}, {1.0f, 0.0f});  // bottom edge, full width
    r.set_pivot({0.5f, 0.0f});
    r.set_size_delta({-40.0f, 50.0f});
    r.set_anchored_position({0.0f, 10.0f});
    expect_rect(r.screen_rect(), {20, 660, 1240, 50}, "bar");
    EXPECT_EQ(r.size(), Vec2(1240.0f, 50.0f));
}

}  // namespace
}  // namespace vb
