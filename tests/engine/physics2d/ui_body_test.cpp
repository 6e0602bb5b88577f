#include <gtest/gtest.h>

#include "engine/physics2d/physics2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

using namespace vb;

namespace {

constexpr double kStep = 0.02;

// Bodies on UI nodes: a canvas with a stretched panel, elements placed by anchored position.
class UiBody : public ::testing::Test {
protected:
    UiRect& element(const std::string& name, Vec2 at, Vec2 size, Node* parent = nullptr) {
        Node& n = world.create_node(name, parent ? parent : &panel);
        UiRect& r = n.add<UiRect>();
        r.place(Vec2(0.5f), at, size);
        return r;
    }

    World world;
    Physics2D& physics = world.service<Physics2D>();
    Node& canvas = [this]() -> Node& {
        Node& c = world.create_node("Canvas");
        c.add<Canvas>();
        return c;
    }();
    Node& panel = [this]() -> Node& {
        Node& p = world.create_node("Panel", &canvas);
        p.add<UiRect>().stretch();
        return p;
    }();
};

TEST_F(UiBody, ABodyMovesItsRectanglesAnchoredPosition) {
    physics.set_gravity({0.0f, -1000.0f});
    UiRect& bird = element("Bird", {100.0f, 50.0f}, {40.0f, 40.0f});
    bird.node().add<CircleCollider2D>();
    bird.node().add<Body2D>().set_velocity({200.0f, 0.0f});
    const int steps = 10;
    world.step_frames(steps, kStep);
    // Box2D integrates velocity first, then position: after n steps the fall is g dt^2 n(n+1)/2.
    const float fall = 1000.0f * float(kStep * kStep) * steps * (steps + 1) / 2.0f;
    EXPECT_NEAR(bird.anchored_position().x, 100.0f + 200.0f * float(kStep) * steps, 0.01f);
    EXPECT_NEAR(bird.anchored_position().y, 50.0f - fall, 0.01f);
}

TEST_F(UiBody, CollidersTakeTheirSizeFromTheRectangleAndItsScale) {
    physics.set_gravity({0.0f, -1000.0f});
    UiRect& ground = element("Ground", {0.0f, -300.0f}, {1000.0f, 40.0f});  // top at -280
    ground.node().add<BoxCollider2D>();
    Node& shrunk = world.create_node("Shrunk", &panel);
    shrunk.add<UiRect>().stretch();
    shrunk.set_local_scale({0.5f, 0.5f, 1.0f});
    UiRect& ball = element("Ball", {0.0f, 0.0f}, {60.0f, 80.0f}, &shrunk);  // radius 30, drawn as 15
    ball.node().add<CircleCollider2D>();
    ball.node().add<Body2D>();
    EXPECT_FLOAT_EQ(ball.node().get<CircleCollider2D>()->radius(), 30.0f);
    world.step_frames(150, kStep);
    // Resting on the ground: the ball's drawn centre is one drawn radius above its top.
    const UiFrame f = ui_frame(ball.node());
    const Vec2 centre = f.canvas_point((f.min + f.max) * 0.5f);
    const UiFrame g = ui_frame(ground.node());
    const float ground_top = g.canvas_point(g.max).y;
    EXPECT_NEAR(centre.y - ground_top, 15.0f, 1.5f);
}

}  // namespace
