// A UI node's node pose moves, turns and scales its laid-out rectangle: on screen, in hit
// testing and in its world position, nested nodes included.
#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "ui_test_support.h"

namespace vb {
namespace {

using test::hit_name;

// At the reference size canvas units are pixels: a 200x100 button at the centre of the screen,
// with a 40x20 badge in its top-right corner.
struct PosedButton {
    World world;
    Node* canvas;
    Node* button;
    Node* badge;
    PosedButton() {
        world.add_service<EventSystem>();
        world.add_service<Tweens>(world);
        world.scripted_input().set_screen_size({1280, 720});
        canvas = &world.create_node("Canvas");
        canvas->add<Canvas>();
        button = &canvas->add_child("Button");
        button->add<UiRect>().place(Vec2(0.5f), Vec2(0.0f), {200.0f, 100.0f});
        button->add<Image>(Vec4(1.0f));
        button->add<Button>();
        badge = &button->add_child("Badge");
        badge->add<UiRect>().place(Vec2(1.0f), Vec2(0.0f), {40.0f, 20.0f});
        badge->add<Image>(Vec4(1.0f));
        badge->add<Button>();
        world.step(test::kFrame);
    }
};

void expect_rect(const Rect& r, Rect want, const char* what) {
    EXPECT_NEAR(r.x, want.x, 1e-2f) << what;
    EXPECT_NEAR(r.y, want.y, 1e-2f) << what;
    EXPECT_NEAR(r.w, want.w, 1e-2f) << what;
    EXPECT_NEAR(r.h, want.h, 1e-2f) << what;
}

TEST(UiPose, LocalPositionRotationAndScaleShowOnScreenForTheNodeAndItsChildren) {
    struct Case {
        const char* what;
        Vec3 position, euler, scale;
        Rect button, badge;  // screen bounds
        float angle;         // degrees, counter-clockwise
    };
    const Case cases[] = {
        {"at rest", Vec3(0), Vec3(0), Vec3(1), {540, 310, 200, 100}, {700, 310, 40, 20}, 0},
        // Canvas y is up, so +100 moves it up the screen.
        {"moved", {200, 100, 0}, Vec3(0), Vec3(1), {740, 210, 200, 100}, {900, 210, 40, 20}, 0},
        // A quarter turn about the centre pivot: the badge's corner goes to the top-left.
        {"turned", Vec3(0), {0, 0, 90}, Vec3(1), {590, 260, 100, 200}, {590, 260, 20, 40}, 90},
        {"scaled", Vec3(0), Vec3(0), {2, 0.5f, 1}, {440, 335, 400, 50}, {760, 335, 80, 10}, 0},
        {"all three", {200, 100, 0}, {0, 0, 90}, {2, 0.5f, 1}, {815, 60, 50, 400}, {815, 60, 10, 80}, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PosedButton ui;
        ui.button->set_local_position(c.position);
        ui.button->set_local_euler(c.euler);
        ui.button->set_local_scale(c.scale);
        expect_rect(ui_screen_rect(*ui.button), c.button, "button");
        expect_rect(ui_screen_rect(*ui.badge), c.badge, "badge");
        EXPECT_NEAR(wrap_180(ui_frame(*ui.badge).angle()), c.angle, 1e-3f);
        // The world position is the pivot, from the canvas's centre.
        const Vec2 pivot = ui_frame(*ui.button).screen_point(Vec2(0.0f));
        EXPECT_NEAR(ui.button->position().x, pivot.x - 640.0f, 1e-2f);
        EXPECT_NEAR(ui.button->position().y, 360.0f - pivot.y, 1e-2f);
    }
}

TEST(UiPose, HitsFollowTheTurnedRectangleNotItsBounds) {
    PosedButton ui;
    ui.button->set_local_euler({0, 0, 45});
    // The bounds' corner is off the turned button; its centre and a point along its axis are on it.
    EXPECT_EQ(hit_name(ui.world, {640, 360}), "Button");
    EXPECT_EQ(hit_name(ui.world, {640 + 60, 360 - 60}), "Button");  // along the turned long side
    const Rect bounds = ui_screen_rect(*ui.button);
    EXPECT_EQ(hit_name(ui.world, {bounds.x + 3, bounds.y + 3}), "(nothing)");
    // Where the badge has turned to, it is hit before its parent.
    const Vec2 badge = ui_frame(*ui.badge).screen_point(Vec2(0.0f));
    EXPECT_EQ(hit_name(ui.world, badge), "Badge");
    ui.button->set_local_scale(Vec3(0.0f));
    EXPECT_EQ(hit_name(ui.world, {640, 360}), "(nothing)") << "scaled to nothing, nothing is hit";
}

TEST(UiPose, WorldMovesAndTweensPutOnePivotOnAnother) {
    PosedButton ui;
    Node& corner = ui.canvas->add_child("Corner");
    corner.add<UiRect>().place({0.0f, 1.0f}, {60.0f, -40.0f}, {80.0f, 40.0f});  // top-left
    Node& coin = ui.button->add_child("Coin");
    coin.add<UiRect>().place(Vec2(0.5f), Vec2(0.0f), {30.0f, 30.0f});
    ui.button->set_local_euler({0, 0, 30});
    ui.button->set_local_scale({1.5f, 1.5f, 1});

    // Anchored at the top-left, 60 right and 40 down: (-580, 320) from the centre.
    EXPECT_NEAR(corner.position().x, -580.0f, 1e-3f);
    EXPECT_NEAR(corner.position().y, 320.0f, 1e-3f);

    // A world move through a turned, scaled parent lands on the target's pivot on screen.
    Tweens& tweens = ui.world.service<Tweens>();
    tweens.move(coin, corner.position(), 0.5f);
    ui.world.step_frames(40, test::kFrame);
    const Vec2 at = ui_frame(coin).screen_point(Vec2(0.0f));
    const Vec2 want = ui_frame(corner).screen_point(Vec2(0.0f));
    EXPECT_NEAR(at.x, want.x, 0.05f);
    EXPECT_NEAR(at.y, want.y, 0.05f);

    // A local move is in the parent's units and turns with it.
    coin.set_local_position(Vec3(0.0f));
    tweens.move_local(coin, {20.0f, 0.0f, 0.0f}, 0.5f);
    ui.world.step_frames(40, test::kFrame);
    const Vec2 from_centre = ui_frame(coin).screen_point(Vec2(0.0f)) - Vec2(640, 360);
    EXPECT_NEAR(glm::length(from_centre), 30.0f, 0.05f) << "20 units at the parent's scale 1.5";
    EXPECT_NEAR(std::atan2(-from_centre.y, from_centre.x) * 57.2958f, 30.0f, 0.05f);

    // Re-parenting while keeping the world pose keeps it on screen.
    const Vec2 before = ui_frame(coin).screen_point(Vec2(0.0f));
    coin.set_parent(&corner, true);
    const Vec2 after = ui_frame(coin).screen_point(Vec2(0.0f));
    EXPECT_NEAR(after.x, before.x, 0.05f);
    EXPECT_NEAR(after.y, before.y, 0.05f);
}

}  // namespace
}  // namespace vb
