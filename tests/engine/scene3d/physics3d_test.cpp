/*
 * Checks physics queries and bodies through a running world. Rays are cast into a prepared scene
 * to see which boxes qualify by reach, layer, trigger flag and enabled state, also while those
 * change. Pointer presses then go through a camera to the nearest collider's node, and the release
 * returns to the node that was pressed. The last tests cover the world box a collider keeps
 * between sweeps and rotations that a body holds back until the next physics step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/world.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/physics3d.h"

using namespace vb;

namespace {

// One row of boxes per situation, each column far enough from the others to be hit alone.
class RaycastScene : public ::testing::Test {
protected:
    // Columns stand 5 apart on x with their first box at z = 5, so a ray along +z from (x, 0, 0)
    // meets one situation only. Where a box is expected to be skipped, a second one behind it
    // mostly shows that the ray went on instead of stopping.
    RaycastScene() {
        box("Near", {0, 0, 5});
        // On a layer of its own, so a mask can pick this box and pass over Near.
        box("BehindNear", {0, 0, 8}).node().set_layer(6);
        Node& turner = w.create_node("Turner");
        turner.set_position({5, 0, 5});
        turner.set_euler({0, 45, 0});
        // The turn comes from the parent and the scale from the child, so the collider has to
        // combine both levels.
        box("TurnedScaled", {0, 0, 0}, &turner).node().set_local_scale({2, 1, 3});
        box("Disabled", {10, 0, 5}).set_enabled(false);
        box("BehindDisabled", {10, 0, 9});
        box("Inactive", {15, 0, 5}).node().set_active(false);
        box("Trigger", {20, 0, 5}).set_trigger(true);
        box("BehindTrigger", {20, 0, 9});
        box("Ignored", {25, 0, 5}).node().set_layer(kIgnoreRaycastLayer);
    }
    // The position is local to the parent, or the world position when there is none. The collider
    // is returned so that callers can change it or reach its node in the same line.
    BoxCollider& box(const std::string& name, Vec3 at, Node* parent = nullptr) {
        Node& n = w.create_node(name, parent);
        n.set_local_position(at);
        return n.add<BoxCollider>();
    }
    World w;
};

// distance is read only when a box is expected.
struct RayCase {
    const char* what;
    Vec3 origin;
    Vec3 direction;
    float reach;
    std::uint32_t mask;
    bool triggers;
    const char* expected;  // node name, or "" for a miss
    float distance;
};

// The parameter interface is mixed in instead of using TestWithParam, which would bring in a
// second Test base next to the one from RaycastScene. The scene itself stays usable for plain
// TEST_F tests.
class RaycastTable : public RaycastScene, public ::testing::WithParamInterface<RayCase> {};

}  // namespace

TEST_P(RaycastTable, ReportsTheNearestQualifyingBox) {
    const RayCase& c = GetParam();
    const auto hit = w.service<Physics3D>().raycast(c.origin, c.direction, c.reach, c.mask, c.triggers);
    if (std::string(c.expected).empty()) {
        EXPECT_FALSE(hit.has_value()) << c.what << ": hit " << (hit ? hit->node->name() : "");
        return;
    }
    ASSERT_TRUE(hit.has_value()) << c.what;
    EXPECT_EQ(hit->node->name(), c.expected) << c.what;
    // The reported collider and node have to belong together, not just each be plausible.
    EXPECT_EQ(hit->collider, hit->node->get<BoxCollider>()) << c.what;
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.what;
    // The direction is normalised because distance is in world units. The zero direction row
    // expects a miss and has returned by now, so no division by zero happens here.
    const Vec3 expected_point = c.origin + glm::normalize(c.direction) * c.distance;
    EXPECT_NEAR(glm::length(hit->point - expected_point), 0.0f, 1e-4f) << c.what;
}

// Unit boxes are entered 0.5 before their centre: Near at 4.5, BehindNear at 7.5, the ones at z =
// 9 at 8.5. A direction of length 2 must still report 4.5, not 2.25. From inside Near at z = 5 its
// own box is ignored and BehindNear is 7.5 - 5 = 2.5 away. The turned box has half width 1 on its
// x axis, met at 45 degrees, hence 5 - 1.414. The inactive row allows every layer and triggers, so
// only the inactive node can explain its miss.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastTable,
    ::testing::Values(
        RayCase{"nearest of two in line",
                {0, 0, 0},
                {0, 0, 1},
                kUnlimitedReach,
                kDefaultRaycastLayers,
                false,
                "Near",
                4.5f},
        RayCase{"direction length does not matter",
                {0, 0, 0},
                {0, 0, 2},
                1.5f * 4,
                kDefaultRaycastLayers,
                false,
                "Near",
                4.5f},
        RayCase{"reach just short", {0, 0, 0}, {0, 0, 1}, 4.4f, kDefaultRaycastLayers, false, "", 0},
        RayCase{"reach just enough", {0, 0, 0}, {0, 0, 1}, 4.6f, kDefaultRaycastLayers, false, "Near", 4.5f},
        RayCase{"mask picks the farther layer",
                {0, 0, 0},
                {0, 0, 1},
                kUnlimitedReach,
                layer_bit(6),
                false,
                "BehindNear",
                7.5f},
        RayCase{"mask without any box layer", {0, 0, 0}, {0, 0, 1}, kUnlimitedReach, layer_bit(5), false, "", 0},
        RayCase{"interaction reach on its layer", {0, 0, 0}, {0, 0, 1}, 1.5f, 64u, false, "", 0},
        RayCase{"ray from inside a box sees past it",
                {0, 0, 5},
                {0, 0, 1},
                kUnlimitedReach,
                kAllLayers,
                false,
                "BehindNear",
                2.5f},
        RayCase{"turned and scaled box",
                {5, 0, 0},
                {0, 0, 1},
                kUnlimitedReach,
                kDefaultRaycastLayers,
                false,
                "TurnedScaled",
                5.0f - 1.41421356f},
        RayCase{"disabled collider skipped",
                {10, 0, 0},
                {0, 0, 1},
                kUnlimitedReach,
                kDefaultRaycastLayers,
                false,
                "BehindDisabled",
                8.5f},
        RayCase{"inactive node skipped", {15, 0, 0}, {0, 0, 1}, kUnlimitedReach, kAllLayers, true, "", 0},
        RayCase{"trigger skipped by default",
                {20, 0, 0},
                {0, 0, 1},
                kUnlimitedReach,
                kDefaultRaycastLayers,
                false,
                "BehindTrigger",
                8.5f},
        RayCase{"trigger hit when asked",
                {20, 0, 0},
                {0, 0, 1},
                kUnlimitedReach,
                kDefaultRaycastLayers,
                true,
                "Trigger",
                4.5f},
        RayCase{"Ignore Raycast left out by default",
                {25, 0, 0},
                {0, 0, 1},
                kUnlimitedReach,
                kDefaultRaycastLayers,
                false,
                "",
                0},
        RayCase{"Ignore Raycast hit with every layer",
                {25, 0, 0},
                {0, 0, 1},
                kUnlimitedReach,
                kAllLayers,
                false,
                "Ignored",
                4.5f},
        RayCase{"zero direction", {0, 0, 0}, {0, 0, 0}, kUnlimitedReach, kAllLayers, true, "", 0}));

// The rays are cast straight after each switch without a step in between, so enabling, disabling
// and activating have to take effect at once.
TEST_F(RaycastScene, FollowsCollidersSwitchedAndDestroyedAtRunTime) {
    Physics3D& physics = w.service<Physics3D>();
    BoxCollider* near = w.find_node("Near")->get<BoxCollider>();
    near->set_enabled(false);
    EXPECT_EQ(physics.raycast(Vec3(0.0f), kForward)->node->name(), "BehindNear");
    near->set_enabled(true);
    EXPECT_EQ(physics.raycast(Vec3(0.0f), kForward)->node->name(), "Near");
    w.find_node("Inactive")->set_active(true);
    EXPECT_EQ(physics.raycast(Vec3(15, 0, 0), kForward)->node->name(), "Inactive");
    w.destroy(*w.find_node("Near"));
    // Destruction is checked only after a step, unlike the switches above. The pointer near is not
    // used again from here on.
    w.step(1.0 / 60.0);
    EXPECT_EQ(physics.raycast(Vec3(0.0f), kForward)->node->name(), "BehindNear");
}

// ---- pointer presses on colliders

namespace {

// Counts calls instead of keeping a flag, so a press delivered twice is noticed.
class PressRecorder : public Behaviour {
public:
    int downs = 0;
    int ups = 0;
    void on_pointer_down(const PointerEvent&) override { ++downs; }
    void on_pointer_up(const PointerEvent&) override { ++ups; }
};

// The camera stays at its default pose at the origin and looks along +z at two boxes in line, so a
// press in the middle of the screen can reach either one, and the nearer has to win.
class PointerPress : public ::testing::Test {
protected:
    PointerPress() {
        Node& cam = w.create_node("Main Camera");
        cam.set_tag("MainCamera");
        cam.add<Camera>();
        button = &make("Button", {0, 0, 5});
        behind = &make("Behind", {0, 0, 8});
    }
    // Collider and recorder sit on the same node, since the press is delivered to the node whose
    // collider was hit.
    PressRecorder& make(const char* name, Vec3 at) {
        Node& n = w.create_node(name);
        n.set_position(at);
        n.add<BoxCollider>();
        return n.add<PressRecorder>();
    }
    void frame() { w.step(1.0 / 60.0); }
    World w;
    PressRecorder* button = nullptr;
    PressRecorder* behind = nullptr;
    // The middle of a 1280 by 720 screen, where the ray runs straight ahead. The tests use (5, 5),
    // near a corner, as a point that misses both boxes.
    const Vec2 centre{640.0f, 360.0f};
};

}  // namespace

TEST_F(PointerPress, DownAndUpReachTheNearestColliderNode) {
    w.scripted_input().press(centre);
    frame();
    EXPECT_EQ(button->downs, 1);
    EXPECT_EQ(behind->downs, 0);
    // The button is still held during this frame, which must not count as a second press.
    frame();
    EXPECT_EQ(button->downs, 1) << "only the frame it goes down";
    // The pointer leaves the box before letting go, so the release cannot be found by casting a
    // ray again; the pressed node has to be remembered.
    w.scripted_input().move({5.0f, 5.0f});
    w.scripted_input().release();
    frame();
    EXPECT_EQ(button->ups, 1) << "the release goes to the pressed node even off it";
    EXPECT_EQ(behind->ups, 0);
}

TEST_F(PointerPress, PressOnEmptySpaceOrOverUiReachesNothing) {
    w.scripted_input().press({5.0f, 5.0f});
    frame();
    w.scripted_input().release();
    frame();
    // The second half presses where a box is hit for certain, so only the UI flag can keep the
    // press away from it.
    w.input().set_pointer_over_ui(true);
    w.scripted_input().press(centre);
    frame();
    w.scripted_input().release();
    frame();
    EXPECT_EQ(button->downs + behind->downs, 0);
    EXPECT_EQ(button->ups + behind->ups, 0);
}

TEST_F(PointerPress, DisabledColliderLetsThePressThrough) {
    button->node().get<BoxCollider>()->set_enabled(false);
    w.scripted_input().press(centre);
    frame();
    EXPECT_EQ(button->downs, 0);
    EXPECT_EQ(behind->downs, 1);
}

// ---- kinematic body

namespace {

// Needs a PhysicsBody on the same node. It keeps its own running yaw rather than reading it back,
// so the requested angles are 10, 20, 30 whatever the node shows.
class TurnsInPhysicsStep : public Behaviour {
public:
    float yaw = 0.0f;
    // Starts at -1 so that a hook that never ran fails the check for 0.
    Vec3 seen_before_apply{-1.0f};

protected:
    void on_physics_step() override {
        yaw += 10.0f;
        // Read before this step's request, so it shows what the previous step left behind.
        seen_before_apply = node().euler();
        node().get<PhysicsBody>()->move_rotation(euler_to_quat({0.0f, yaw, 0.0f}));
    }
};

}  // namespace

// The box a collider keeps between sweeps follows every way its node can be moved.
TEST(BoxColliderTest, KeptWorldBoxFollowsEveryChangeOfItsPose) {
    // Each change gets the whole chain of nodes plus the collider and the world, and uses just the
    // part it needs.
    struct Case {
        const char* what;
        std::function<void(Node& grand, Node& parent, Node& own, BoxCollider& box, World& w)> change;
    };
    const Case cases[] = {
        {"own position",
         [](Node&, Node&, Node& n, BoxCollider&, World&) {
             n.set_local_position({1, 2, 3});
         }},
        {"own world position",
         [](Node&, Node&, Node& n, BoxCollider&, World&) {
             n.set_position({-4, 0, 2});
         }},
        {"own rotation",
         [](Node&, Node&, Node& n, BoxCollider&, World&) {
             n.set_local_euler({0, 30, 0});
         }},
        {"own scale",
         [](Node&, Node&, Node& n, BoxCollider&, World&) {
             n.set_local_scale({2, 1, 1});
         }},
        {"parent moved",
         [](Node&, Node& p, Node&, BoxCollider&, World&) {
             p.set_local_position({0, 5, 0});
         }},
        {"grandparent turned",
         [](Node& g, Node&, Node&, BoxCollider&, World&) {
             g.set_euler({0, 90, 0});
         }},
        {"grandparent scaled", [](Node& g, Node&, Node&, BoxCollider&, World&) { g.set_local_scale(Vec3(3.0f)); }},
        {"moved to another parent",
         [](Node&, Node&, Node& n, BoxCollider&, World& w) {
             Node& other = w.create_node("Other");
             other.set_position({10, 0, 0});
             n.set_parent(&other, false);
         }},
        {"box resized",
         [](Node&, Node&, Node&, BoxCollider& b, World&) {
             b.set_size({4, 1, 1});
         }},
        {"box centre moved",
         [](Node&, Node&, Node&, BoxCollider& b, World&) {
             b.set_center({0, 1, 0});
         }},
    };
    for (const Case& c : cases) {
        // A new world per case keeps one change from carrying over into the next.
        World w;
        Node& grand = w.create_node("Grand");
        // The offsets on both ancestors make a turn or scale further up move the box as well:
        // turning the grandparent by 90 degrees carries Own from (1, 0, 2) to (3, 0, 0).
        grand.set_position({1, 0, 0});
        Node& parent = grand.add_child("Parent");
        parent.set_local_position({0, 0, 2});
        Node& own = parent.add_child("Own");
        BoxCollider& box = own.add<BoxCollider>(Vec3(1.0f));
        w.step(1.0 / 60.0);
        (void)box.world_box();  // kept now
        // The box was read just before, and no step runs between the change and the next read, so
        // the collider itself has to notice that its kept box is out of date.
        c.change(grand, parent, own, box, w);
        // Worked out from the node's present matrix without using the kept box, which makes it the
        // reference to compare with.
        const OrientedBox fresh = OrientedBox::from_local(own.local_to_world(), box.center(), box.size());
        const OrientedBox& kept = box.world_box();
        EXPECT_LT(glm::length(kept.center - fresh.center), 1e-5f) << c.what;
        for (int i = 0; i < 3; ++i) {
            EXPECT_LT(glm::length(kept.axis[i] - fresh.axis[i]), 1e-5f) << c.what;
            EXPECT_NEAR(kept.half[i], fresh.half[i], 1e-5f) << c.what;
        }
    }
}

// A frame of 0.01 is too short for a physics step; the second one brings the total to 0.02 and
// triggers it. Until then the node keeps its old rotation and the body reports the move as
// pending.
TEST(PhysicsBodyTest, MoveRotationWaitsForThePhysicsStep) {
    World w;
    Node& n = w.create_node("Body");
    PhysicsBody& body = n.add<PhysicsBody>();
    body.move_rotation(euler_to_quat({0.0f, 90.0f, 0.0f}));
    EXPECT_NEAR(n.euler().y, 0.0f, 1e-4f) << "not at once";
    w.step(0.01);  // no physics step yet
    EXPECT_NEAR(n.euler().y, 0.0f, 1e-4f);
    EXPECT_TRUE(body.has_pending_move());
    w.step(0.01);
    EXPECT_NEAR(n.euler().y, 90.0f, 1e-3f);
    EXPECT_FALSE(body.has_pending_move());
}

TEST(PhysicsBodyTest, RotationSetInAPhysicsHookLandsInThatStep) {
    World w;
    Node& n = w.create_node("Body");
    n.add<PhysicsBody>();
    auto& turner = n.add<TurnsInPhysicsStep>();
    w.step(0.02);  // first frame: physics hooks wait for the first-frame hook
    w.step(0.02);
    EXPECT_NEAR(turner.seen_before_apply.y, 0.0f, 1e-3f);
    EXPECT_NEAR(n.euler().y, 10.0f, 1e-3f);
    // The hook runs once per step and its move is applied before the next one: the first step goes
    // from 10 to 20, so the second sees 20 and ends at 30. Applying moves only once per frame
    // would leave 10 as the value seen.
    w.step(0.04);  // two steps
    EXPECT_NEAR(turner.seen_before_apply.y, 20.0f, 1e-3f);
    EXPECT_NEAR(n.euler().y, 30.0f, 1e-3f);
}
