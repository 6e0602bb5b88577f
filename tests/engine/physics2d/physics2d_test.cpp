/*
 * Builds small 2D scenes, steps the world through them and checks the positions, velocities and
 * contact messages that result. The fixture owns a world, takes its 2D physics service and hangs
 * the scene nodes under one canvas node; tests then advance time in steps of 0.02 s and read back
 * node positions and body velocities. Contacts and triggers arrive through Behaviour callbacks:
 * one behaviour logs them, while two others destroy or hide nodes from inside the callback, so
 * that the log shows what is still delivered afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics2d/physics2d.h"

using namespace vb;

namespace {

constexpr double kStep = 0.02;  // one physics step per frame

// Name and tag are copied as strings, so an entry stays readable after the node it describes has
// been destroyed.
struct Heard {
    bool trigger;
    ContactPhase phase;
    std::string other_name;
    std::string other_tag;
    // Points from the other node toward the listening one: a ball resting on a brick logs y = 1,
    // the brick logs y = -1.
    Vec2 normal;
    // Whether the listener's own node was already marked for destruction at the time of the call;
    // it has to be sampled then, since the node may be gone when the log is read.
    bool while_dying;
};

// Writes down every contact and trigger its node hears, into `heard` (which may outlive it).
class Listener : public Behaviour {
public:
    Listener() = default;
    explicit Listener(std::vector<Heard>& log) : heard(log) {}
    std::vector<Heard> own;
    // Bound to `own` unless the constructor is given a log. Only a reference is held, so a log
    // passed in must live at least as long as the listener.
    std::vector<Heard>& heard = own;
    int count(bool trigger, ContactPhase phase) const {
        int n = 0;
        // The comparison yields 1 for an entry that matches both kind and phase, and 0 otherwise.
        for (const Heard& h : heard) n += (h.trigger == trigger && h.phase == phase);
        return n;
    }
    void on_contact_2d(const Contact2D& c) override { note(false, c); }
    void on_trigger_2d(const Contact2D& c) override { note(true, c); }

private:
    void note(bool trigger, const Contact2D& c) {
        heard.push_back({trigger, c.phase, c.other->name(), c.other->tag(), c.normal, node().destroy_pending()});
    }
};

// Destroys whatever tagged node it touches, as the brick breaker's ball does.
class Destroyer : public Behaviour {
public:
    std::string tag;
    void on_contact_2d(const Contact2D& c) override {
        // Reacting to Enter alone keeps a lasting contact from asking for the destruction again at
        // each Stay. The node is only marked here and goes at the end of the frame, so it still
        // exists while that frame's remaining physics steps run.
        if (c.phase == ContactPhase::Enter && c.other->tag() == tag) world().destroy(*c.other);
    }
};

class Physics2DTest : public ::testing::Test {
protected:
    // `at` is relative to the parent, which is the canvas unless another node is given.
    Node& make(const std::string& name, Vec2 at, Node* parent = nullptr) {
        Node& n = world.create_node(name, parent ? parent : &canvas);
        n.set_local_position(Vec3(at, 0.0f));
        return n;
    }
    // Returns the body rather than the node; tests reach the node through body.node().
    Body2D& ball(const std::string& name, Vec2 at, float radius = 25.0f, float bounciness = 0.0f) {
        Node& n = make(name, at);
        n.add<CircleCollider2D>(radius).set_bounciness(bounciness);
        return n.add<Body2D>();
    }
    // Adds a collider but no Body2D, so the box stays put as ground, wall or trigger area and does
    // not add to the body count.
    Node& box(const std::string& name, Vec2 at, Vec2 size, const std::string& tag = "Untagged", bool trigger = false) {
        Node& n = make(name, at);
        n.set_tag(tag);
        n.add<BoxCollider2D>(size).set_trigger(trigger);
        return n;
    }
    // Adding 0.5 before the cast rounds to the nearest step count, so a quotient just under a
    // whole number does not lose a step: 0.5 s gives int(25.5) = 25 steps.
    void run(double seconds) { world.step_frames(int(seconds / kStep + 0.5), kStep); }
    static float y(const Node& n) { return n.local_position().y; }

    // Must stay above the two references below, whose initialisers call into it; members are
    // initialised in order of declaration.
    World world;
    Physics2D& physics = world.service<Physics2D>();
    Node& canvas = world.create_node("Canvas");
};

// --- bounce -----------------------------------------------------------------------------------

struct BounceCase {
    float bounciness;
    // May be slightly negative, as a ball that does not bounce can settle a little below the
    // ground's top.
    float min_rebound;  // canvas units above the ground's top, at the first apex after impact
    float max_rebound;
};

class Bounce : public Physics2DTest, public ::testing::WithParamInterface<BounceCase> {};

// Tracks the ball's bottom edge through the fall, the impact and the first rise, and stops when
// the ball starts down again. A ball that just rests may use up the whole 150 steps, which are 3
// s.
TEST_P(Bounce, ABallDroppedOnAStaticBoxReboundsWithItsBounciness) {
    const BounceCase c = GetParam();
    physics.set_gravity({0.0f, -981.0f});
    box("Ground", {0.0f, -300.0f}, {1000.0f, 50.0f});             // top at -275
    Body2D& b = ball("Ball", {0.0f, 0.0f}, 25.0f, c.bounciness);  // 250 units of fall
    float lowest = 1e9f, apex = -1e9f;
    bool hit = false;
    for (int i = 0; i < 150; ++i) {
        world.step(kStep);
        const float bottom = y(b.node()) - 25.0f;
        lowest = std::min(lowest, bottom);
        // Impact is the first step without downward velocity in the last 25 units above the
        // ground. The height condition keeps a slow moment near the start from counting.
        if (!hit && b.velocity().y >= 0.0f && bottom < -250.0f) hit = true;
        // Heights count only from the impact on; otherwise the start, at -25, would beat any
        // rebound.
        if (hit) apex = std::max(apex, bottom);
        if (hit && b.velocity().y < 0.0f) break;
    }
    ASSERT_TRUE(hit) << "the ball reached the ground";
    EXPECT_GT(lowest, -275.0f - 2.0f) << "and did not sink into it";
    // For bounciness 0.5 the ideal is 0.25 * 250 = 62.5, inside 50 to 75; for 0.8 it is 0.64 * 250
    // = 160, inside 135 to 175.
    const float rebound = apex - (-275.0f);
    EXPECT_GE(rebound, c.min_rebound);
    EXPECT_LE(rebound, c.max_rebound);
}

// Rebound height is bounciness^2 of the 250-unit fall.
INSTANTIATE_TEST_SUITE_P(Table, Bounce,
                         ::testing::Values(BounceCase{0.0f, -1.0f, 3.0f}, BounceCase{0.5f, 50.0f, 75.0f},
                                           BounceCase{0.8f, 135.0f, 175.0f}));

// --- body and node in step ---------------------------------------------------------------------

TEST_F(Physics2DTest, VelocityMovesTheNodeInCanvasUnitsUnderAContainer) {
    physics.set_gravity({0.0f, 0.0f});
    Node& container = make("Hurdles", {200.0f, 100.0f});
    Node& n = make("Mover", {10.0f, 0.0f}, &container);
    n.add<BoxCollider2D>(Vec2(20.0f));
    Body2D& body = n.add<Body2D>();
    // Damping would slow both motions, and the expected values are plain speed times time.
    body.set_damping(0.0f, 0.0f);
    body.set_velocity({100.0f, -50.0f});
    body.set_angular_velocity(90.0f);
    run(1.0);
    // Local position, so the container's offset of (200, 100) must not show up: 10 + 100 * 1 s =
    // 110, and 0 - 50 * 1 s = -50.
    EXPECT_NEAR(n.local_position().x, 110.0f, 0.5f);
    EXPECT_NEAR(n.local_position().y, -50.0f, 0.5f);
    EXPECT_NEAR(wrap_180(n.local_euler().z), 90.0f, 0.5f);
    EXPECT_NEAR(body.velocity().x, 100.0f, 1e-3f);
}

TEST_F(Physics2DTest, MovingTheNodeMovesTheBodyAndKeepsItsVelocity) {
    physics.set_gravity({0.0f, 0.0f});
    Body2D& body = ball("Bird", {0.0f, 0.0f});
    body.set_velocity({0.0f, 50.0f});
    run(0.2);
    body.node().set_local_position({300.0f, -100.0f, 0.0f});
    run(0.2);
    EXPECT_NEAR(body.node().local_position().x, 300.0f, 1e-2f);
    // The velocity outlived the move: -100 + 50 * 0.2 s = -90.
    EXPECT_NEAR(body.node().local_position().y, -90.0f, 0.1f);
    // Where the node was put is where the body collides.
    box("Wall", {300.0f, 100.0f}, {400.0f, 20.0f});
    run(5.0);
    // With nothing in the way the ball would climb 250 units, from -90 to 160. The wall's lower
    // edge at 90 holds its centre near 90 - 25 = 65, with 1 unit of tolerance.
    EXPECT_LT(body.node().local_position().y, 100.0f - 10.0f - 25.0f + 1.0f);
}

TEST_F(Physics2DTest, GravityScaleMultipliesTheWorldsGravity) {
    physics.set_gravity({0.0f, -100.0f});
    EXPECT_EQ(physics.gravity(), Vec2(0.0f, -100.0f));
    Body2D& still = ball("Still", {-300.0f, 0.0f});
    still.set_gravity_scale(0.0f);
    Body2D& heavy = ball("Heavy", {300.0f, 0.0f});
    heavy.set_gravity_scale(2.0f);
    run(1.0);
    EXPECT_NEAR(still.velocity().y, 0.0f, 1e-4f);
    EXPECT_NEAR(y(still.node()), 0.0f, 1e-3f);
    // -100 * 2 acting for 1 s.
    EXPECT_NEAR(heavy.velocity().y, -200.0f, 0.5f);
}

struct ForceCase {
    float mass;
    Vec2 force;
};

class OneStepForce : public Physics2DTest, public ::testing::WithParamInterface<ForceCase> {};

// Expects v = F * 0.02 / m: 1000 on mass 2 gives 10, and (300, -100) on mass 0.5 gives (12, -4).
TEST_P(OneStepForce, ChangesVelocityByForceTimesStepOverMassOnce) {
    const ForceCase c = GetParam();
    physics.set_gravity({0.0f, 0.0f});
    Body2D& body = ball("Ball", {0.0f, 0.0f}, 10.0f);
    body.set_mass(c.mass);
    body.add_force(c.force);
    world.step(kStep);
    const Vec2 expected = c.force * float(kStep) / c.mass;
    EXPECT_NEAR(body.velocity().x, expected.x, 1e-2f);
    EXPECT_NEAR(body.velocity().y, expected.y, 1e-2f);
    // These are 25 more steps; a force that stayed on would leave 26 times the expected velocity.
    run(0.5);
    EXPECT_NEAR(body.velocity().y, expected.y, 1e-2f) << "the force acted for one step only";
}

// The brick breaker's launch on a 1920x1080 screen is 46656.
INSTANTIATE_TEST_SUITE_P(Table, OneStepForce,
                         ::testing::Values(ForceCase{1.0f, {0.0f, 46656.0f}}, ForceCase{2.0f, {0.0f, 1000.0f}},
                                           ForceCase{0.5f, {300.0f, -100.0f}}));

TEST_F(Physics2DTest, AForceAddedBeforeTheBodyExistsActsOnItsFirstStep) {
    physics.set_gravity({0.0f, 0.0f});
    Node& n = world.create_node("Ball", &canvas);
    {
        // The inner braces close the build scope before the world is stepped. The force is added
        // while it is still open, so it has to be kept until the body's first step, where 500 *
        // 0.02 gives 10 for a mass of 1.
        World::BuildScope build(world);
        n.add<CircleCollider2D>(10.0f);
        n.add<Body2D>().add_force({0.0f, 500.0f});
    }
    world.step(kStep);
    EXPECT_NEAR(n.get<Body2D>()->velocity().y, 10.0f, 1e-2f);
}

TEST_F(Physics2DTest, ABodyStopsWithItsNodeAndGoesWithIt) {
    physics.set_gravity({0.0f, -100.0f});
    Body2D& body = ball("Ball", {0.0f, 0.0f});
    run(0.5);
    body.node().set_active(false);
    const float at = y(body.node());
    run(0.5);
    EXPECT_FLOAT_EQ(y(body.node()), at);
    body.node().set_active(true);
    run(0.1);
    EXPECT_LT(y(body.node()), at);
    EXPECT_EQ(physics.body_count(), 1u);
    world.destroy(body.node());
    // A destroyed node goes when a frame ends, so the count is read after one more step.
    world.step(kStep);
    EXPECT_EQ(physics.body_count(), 0u);
}

// --- contacts and triggers ----------------------------------------------------------------------

TEST_F(Physics2DTest, AContactReachesBothNodesWithTheOthersTagAndNormal) {
    physics.set_gravity({0.0f, -981.0f});
    Node& brick = box("Brick", {0.0f, -100.0f}, {100.0f, 40.0f}, "BRICK");
    auto& brick_ears = brick.add<Listener>();
    Body2D& b = ball("Ball", {0.0f, 0.0f});
    auto& ball_ears = b.node().add<Listener>();
    // The ball's bottom starts at -25 and the brick's top is at -80; the 55 units take about a
    // third of a second, and the ball rests for the remainder, which produces the Stay entries.
    run(1.0);
    ASSERT_EQ(ball_ears.count(false, ContactPhase::Enter), 1);
    EXPECT_GT(ball_ears.count(false, ContactPhase::Stay), 0) << "resting on it";
    EXPECT_EQ(ball_ears.count(true, ContactPhase::Enter), 0);
    const Heard& first = ball_ears.heard.front();
    EXPECT_EQ(first.other_tag, "BRICK");
    EXPECT_EQ(first.other_name, "Brick");
    EXPECT_NEAR(first.normal.y, 1.0f, 1e-3f) << "pointing from the brick toward the ball";
    ASSERT_FALSE(brick_ears.heard.empty());
    EXPECT_EQ(brick_ears.heard.front().other_name, "Ball");
    EXPECT_NEAR(brick_ears.heard.front().normal.y, -1.0f, 1e-3f);
}

TEST_F(Physics2DTest, ATriggerReportsEnterStayExitAndPushesNothing) {
    physics.set_gravity({0.0f, -981.0f});
    Node& hurdle = box("Hurdle", {0.0f, -100.0f}, {200.0f, 60.0f}, "hurdles", true);
    auto& hurdle_ears = hurdle.add<Listener>();
    Body2D& bird = ball("Bird", {0.0f, 0.0f}, 10.0f);
    auto& bird_ears = bird.node().add<Listener>();
    // One second of fall covers about 490 units, so the bird crosses the whole trigger, from -70
    // down to -130, and leaves it within the run.
    run(1.0);
    EXPECT_LT(y(bird.node()), -300.0f) << "fell straight through";
    EXPECT_EQ(bird_ears.count(true, ContactPhase::Enter), 1);
    EXPECT_GT(bird_ears.count(true, ContactPhase::Stay), 0);
    EXPECT_EQ(bird_ears.count(true, ContactPhase::Exit), 1);
    EXPECT_EQ(bird_ears.count(false, ContactPhase::Enter), 0);
    EXPECT_EQ(bird_ears.heard.front().other_tag, "hurdles");
    EXPECT_EQ(hurdle_ears.count(true, ContactPhase::Enter), 1);
    EXPECT_EQ(hurdle_ears.heard.front().other_name, "Bird");
}

TEST_F(Physics2DTest, AKinematicTriggerMovedByTheGameMeetsAStaticLine) {
    box("bubbleDestroy", {0.0f, 300.0f}, {1280.0f, 10.0f});
    Node& bubble = make("0", {0.0f, 0.0f});
    bubble.add<CircleCollider2D>(30.0f).set_trigger(true);
    // Neither side is dynamic here: the bubble moves only because its node is placed anew each
    // frame, and the line has no body.
    bubble.add<Body2D>(BodyType2D::Kinematic);
    auto& ears = bubble.add<Listener>();
    for (int i = 0; i < 100 && ears.heard.empty(); ++i) {
        bubble.set_local_position(bubble.local_position() + Vec3(0.0f, 5.0f, 0.0f));
        world.step(kStep);
    }
    ASSERT_FALSE(ears.heard.empty());
    EXPECT_TRUE(ears.heard.front().trigger);
    EXPECT_EQ(ears.heard.front().phase, ContactPhase::Enter);
    EXPECT_EQ(ears.heard.front().other_name, "bubbleDestroy");
    // The line's lower edge is at 295, so a circle of radius 30 first touches it at 265; the
    // tolerance is one 5-unit move.
    EXPECT_NEAR(y(bubble), 300.0f - 5.0f - 30.0f, 5.0f);
    bubble.set_local_position({0.0f, 0.0f, 0.0f});
    world.step(kStep);
    EXPECT_EQ(ears.heard.back().phase, ContactPhase::Exit);
}

TEST_F(Physics2DTest, ANodeDestroyedInAContactCallbackHearsNoMoreAndStopsColliding) {
    physics.set_gravity({0.0f, -981.0f});
    Node& brick = box("Brick", {0.0f, -100.0f}, {100.0f, 40.0f}, "BRICK");  // top at -80
    // Lives outside the brick, so it can be read once the brick and its listener are gone.
    std::vector<Heard> brick_heard;
    brick.add<Listener>(brick_heard);
    Body2D& b = ball("Ball", {0.0f, -80.0f + 25.0f + 0.5f});  // touches in the first step
    b.node().add<Destroyer>().tag = "BRICK";
    // A long frame: four more physics steps run before the destruction at its end.
    world.step(0.1);
    ASSERT_EQ(world.find_node("Brick"), nullptr) << "the ball touched the brick";
    for (const Heard& h : brick_heard) EXPECT_FALSE(h.while_dying) << "heard a contact after its destruction";
    // Either 0 or 1 entry is accepted: the brick may hear of the touch before the ball destroys
    // it, or not at all.
    EXPECT_LE(brick_heard.size(), 1u);
    // Four steps of free fall add 4 * 981 * 0.02, about 78 units per second, whereas a ball still
    // held up would stay near 0.
    EXPECT_LT(b.velocity().y, -50.0f) << "the dying brick no longer held the ball up in the later steps";
    EXPECT_EQ(physics.body_count(), 1u);
}

// Hides the whole panel when touched, as closing a mini-game does.
class PanelCloser : public Behaviour {
public:
    // Has to be set before the first Enter arrives, because the callback uses it directly.
    Node* panel = nullptr;
    void on_trigger_2d(const Contact2D& c) override {
        if (c.phase == ContactPhase::Enter) panel->set_active(false);
    }
};

TEST_F(Physics2DTest, NodesHiddenInACallbackHearNothingMore) {
    physics.set_gravity({0.0f, -981.0f});
    Node& line = box("Line", {0.0f, -100.0f}, {300.0f, 20.0f}, "Untagged", true);
    auto& line_ears = line.add<Listener>();
    Body2D& b = ball("Ball", {0.0f, 0.0f});
    // Must be added before the listener below: it then hides the canvas first, and the listener on
    // the same node has to stay silent for that very contact.
    b.node().add<PanelCloser>().panel = &canvas;
    auto& ball_ears = b.node().add<Listener>();
    for (int i = 0; i < 100 && canvas.active_self(); ++i) world.step(kStep);
    ASSERT_FALSE(canvas.active_self()) << "the ball reached the line";
    EXPECT_TRUE(ball_ears.heard.empty()) << "its node was hidden by the behaviour before it";
    EXPECT_LE(line_ears.heard.size(), 1u);
    const float at = y(b.node());
    run(0.5);
    EXPECT_FLOAT_EQ(y(b.node()), at) << "a hidden panel's bodies stand still";
    canvas.set_active(true);
    run(0.5);
    EXPECT_LT(y(b.node()), at) << "and go on when it is shown again";
}

}  // namespace
