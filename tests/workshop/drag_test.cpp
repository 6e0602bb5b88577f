/*
 * Tests dragging at three levels, from the outside in. The first group feeds scripted pointer
 * input to the bench's router and reads the calls that reach a recording drag component. The
 * second calls the drag component directly with hand-made rays, so the router plays no part. The
 * third slides a PC cover along its local z and checks what its opening switches on and off. Each
 * case builds its own bench, and input scripted before a step takes effect during that step, so
 * the order of input calls and frames matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench_fixture.h"
#include "engine/tween/tweens.h"

namespace {

using vb::Node;
using vb::Ray;
using vb::Vec2;
using vb::Vec3;
using vb::test::Bench;
using vb::test::collider_on;

// The ray through this pixel runs straight ahead and hits the box. The cases that need a miss move
// the pointer, or move the box off this line.
constexpr Vec2 kCentre{640.0f, 360.0f};

// Compares the length of the difference, so tol bounds the distance between the points and not the
// error per axis: an offset of 0.00008 on both x and y is about 0.000113 long and fails the
// default.
void expect_near(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(glm::length(a - b), 0.0f, tol)
        << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

// Writes down the router's calls in the order they come.
class RecordingDrag : public Dragables {
public:
    // Each override logs before it calls the base method, so a call shows up here even when the
    // base then does nothing with it.
    std::vector<std::string> calls;
    float last_distance = 0.0f;

    void OnTabObject() override {
        calls.push_back("grab");
        Dragables::OnTabObject();
    }
    void OnDrag(const Ray& r, float d) override {
        calls.push_back("drag");
        last_distance = d;
        Dragables::OnDrag(r, d);
    }
    void OnReleaseObject() override {
        calls.push_back("release");
        Dragables::OnReleaseObject();
    }
};

// A draggable box two units in front of the camera, under the pointer at the screen's centre.
struct DragBench : Bench {
    Node* box = nullptr;
    RecordingDrag* drag = nullptr;

    DragBench() {
        // Lives to the end of the constructor, so the box gets its position, collider and drag
        // component inside one build scope.
        vb::World::BuildScope build(*g.world);
        box = &g.world->create_node("Box");
        box->set_position({0.0f, 0.0f, 2.0f});
        box->add<vb::BoxCollider>(Vec3(0.2f));
        drag = &box->add<RecordingDrag>();
    }
    // The frame runs before the router is switched on. The bench leaves the router off, which the
    // disabled case and the direct drag tests rely on by not calling this.
    void start() {
        g.frames(1);
        router->set_enabled(true);
    }
    vb::ScriptedInput& input() { return g.world->scripted_input(); }
};

TEST(DragRouterTest, PressDragsInTheSameFrameHoldDragsReleaseEnds) {
    DragBench b;
    b.start();
    // Only z is set, so the grab moves the box from z = 2 to z = 3 and leaves x and y alone. A
    // distance taken before the grab would be 2, which tells the two orders apart.
    b.drag->_grabLocation = {Dragables::kUnset, Dragables::kUnset, 3.0f};
    b.input().press(kCentre);
    b.g.frames(1);
    EXPECT_EQ(b.drag->calls, (std::vector<std::string>{"grab", "drag"}));
    EXPECT_TRUE(b.router->clicked);
    EXPECT_EQ(b.router->dragables.get(), b.drag);
    EXPECT_FLOAT_EQ(b.router->initialDistance, 3.0f) << "measured after the grab moved the box";
    EXPECT_FLOAT_EQ(b.drag->last_distance, 3.0f);
    // The press frame logged two calls, and two held frames add one drag apiece, which makes four.
    b.g.frames(2);
    EXPECT_EQ(b.drag->calls.size(), 4u);
    b.input().release();
    b.g.frames(1);
    EXPECT_EQ(b.drag->calls, (std::vector<std::string>{"grab", "drag", "drag", "drag", "release"}));
    EXPECT_FALSE(b.router->clicked);
    b.g.frames(3);
    EXPECT_EQ(b.drag->calls.size(), 5u) << "nothing after the release";
}

TEST(DragRouterTest, ReleasingOverNothingStillReleasesTheDraggedObject) {
    DragBench b;
    b.start();
    b.input().press(kCentre);
    b.g.frames(1);
    // The box has no free axis, so it stays behind while the pointer leaves it. The release must
    // therefore reach the object remembered from the press, since a new hit test would find
    // nothing here.
    b.input().move({10.0f, 10.0f});
    b.g.frames(1);
    b.input().release();
    b.g.frames(1);
    // Must be an ASSERT: calling back() on an empty vector is undefined behaviour.
    ASSERT_FALSE(b.drag->calls.empty());
    EXPECT_EQ(b.drag->calls.back(), "release");
}

TEST(DragRouterTest, APressOnNothingDraggableStartsNoDrag) {
    // A plain collider in the way, then empty space: neither starts a drag, and the moves and
    // release that follow reach nobody.
    for (bool plain_collider : {true, false}) {
        DragBench b;
        Node& wall = b.g.world->create_node("Wall");
        wall.set_position({0.0f, 0.0f, 1.0f});
        wall.add<vb::BoxCollider>(Vec3(0.2f));
        // On the second pass the wall is inactive, which leaves nothing on the pointer's line.
        wall.set_active(plain_collider);
        b.box->set_position({3.0f, 0.0f, 2.0f});  // off the pointer's line
        b.start();
        b.input().press(kCentre);
        b.g.frames(1);
        b.input().move({900.0f, 360.0f});
        b.g.frames(2);
        b.input().release();
        b.g.frames(1);
        EXPECT_FALSE(b.router->clicked) << plain_collider;
        EXPECT_TRUE(b.drag->calls.empty()) << plain_collider;
        EXPECT_FALSE(b.router->dragables) << plain_collider;
    }
}

TEST(DragRouterTest, DisabledItDoesNothing) {
    DragBench b;
    // Same press, hold and release as in an ordinary drag, but without start(), so the router
    // stays off.
    b.g.frames(1);
    b.input().press(kCentre);
    b.g.frames(2);
    b.input().release();
    b.g.frames(1);
    EXPECT_TRUE(b.drag->calls.empty());
}

TEST(DragRouterTest, AFingerDragsLikeTheMouse) {
    DragBench b;
    b.start();
    b.drag->_canMoveX = true;
    b.input().touch_down(0, kCentre);
    b.g.frames(1);
    // Moves 160 pixels to the right at the same height. The check below is a loose lower bound,
    // enough to show that the box followed the finger along x.
    b.input().touch_move(0, {800.0f, 360.0f});
    b.g.frames(2);
    EXPECT_GT(b.box->position().x, 0.1f);
    b.input().touch_up(0);
    b.g.frames(1);
    EXPECT_EQ(b.drag->calls.back(), "release");
}

// ---- Dragables on its own: a box at (0, 0, 2), dragged by hand-made rays ----

struct Draggable : DragBench {
    // Steps one frame but leaves the router off, so drag_to() is what drives the component.
    Draggable() { g.frames(1); }
    // The ray from the origin toward `p`, with the distance that reaches it.
    void drag_to(Vec3 p, int frames = 1) {
        // Direction times distance gives back p: for (1, 0.5, 3) the length is about 3.2. The
        // frame after each call gives movement that is spread over time a chance to advance. p
        // must not be the origin, because normalizing a zero vector gives no usable direction.
        for (int i = 0; i < frames; ++i) {
            drag->OnDrag(Ray{Vec3(0.0f), glm::normalize(p)}, glm::length(p));
            g.frames(1);
        }
    }
};

TEST(DragablesTest, FollowsThePointerOnlyAlongItsFreeAxes) {
    struct Row {
        bool x, y, z;
        Vec3 expected;
    };
    // Differs from the box's start (0, 0, 2) on all three axes, so movement leaking into a locked
    // axis shows up in the result.
    const Vec3 p{1.0f, 0.5f, 3.0f};
    const Row rows[] = {
        {false, false, false, {0.0f, 0.0f, 2.0f}}, {true, false, false, {1.0f, 0.0f, 2.0f}},
        {false, true, false, {0.0f, 0.5f, 2.0f}},  {false, false, true, {0.0f, 0.0f, 3.0f}},
        {true, true, false, {1.0f, 0.5f, 2.0f}},   {true, true, true, p},
    };
    for (const Row& r : rows) {
        Draggable d;
        d.drag->_canMoveX = r.x;
        d.drag->_canMoveY = r.y;
        d.drag->_canMoveZ = r.z;
        d.drag->OnTabObject();
        d.drag_to(p, 3);
        expect_near(d.box->position(), r.expected);
    }
}

TEST(DragablesTest, LandsOnThePointerWithinAFewFrames) {
    Draggable d;
    d.drag->_canMoveX = d.drag->_canMoveY = true;
    d.drag->OnTabObject();
    // One drag call and one frame are enough to land, within the wider tolerance used below.
    d.drag_to({0.5f, -0.25f, 2.0f});
    expect_near(d.box->position(), {0.5f, -0.25f, 2.0f}, 1e-3f);
}

TEST(DragablesTest, GrabJumpsToTheGrabLocationAxisByAxis) {
    constexpr float U = Dragables::kUnset;
    struct Row {
        Vec3 grab;
        Vec3 expected;
    };
    // An unset axis keeps the box's own coordinate. In the third row x stays 0 while y and z jump
    // to -0.2 and 1.5.
    const Row rows[] = {
        {{U, U, U}, {0.0f, 0.0f, 2.0f}},
        {{0.3f, U, U}, {0.3f, 0.0f, 2.0f}},
        {{U, -0.2f, 1.5f}, {0.0f, -0.2f, 1.5f}},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},  // 0 is a location, not unset
    };
    for (const Row& r : rows) {
        Draggable d;
        d.drag->_grabLocation = r.grab;
        d.drag->OnTabObject();
        // Read without stepping a frame, so the jump has to happen inside OnTabObject() itself.
        expect_near(d.box->local_position(), r.expected);
        EXPECT_TRUE(d.drag->IsDragging());
        // The old location is the pose from before the jump, and it is the place a release goes
        // back to.
        expect_near(d.drag->_oldLocation, {0.0f, 0.0f, 2.0f});
    }
}

TEST(DragablesTest, StartsWithItsSentinels) {
    // Not attached to a node, so this case just reads default values. The sentinel is written out
    // as a number to catch a change of the constant.
    Dragables fresh;
    expect_near(fresh._grabLocation, Vec3(-999.0f));
    expect_near(fresh._fixRotation, Vec3(-999.0f));
    EXPECT_EQ(fresh._limitXMovement, vb::Vec2(-999.0f));
    EXPECT_EQ(fresh._limitZMovement, vb::Vec2(-999.0f));
    EXPECT_TRUE(fresh.IsTabAllowed());
    EXPECT_FALSE(fresh._directionLimit);
}

TEST(DragablesTest, LimitsClampOnlyWhenAskedAndOnlyWhereSet) {
    constexpr float U = Dragables::kUnset;
    struct Row {
        bool limited;
        vb::Vec2 limit;
        float pointer_x;
        float expected_x;
    };
    // A pair counts as unbounded when both ends hold the sentinel. With {-999, 2} both ends still
    // clamp, so a pointer at 5 gives 2 and one at -1000 gives -999.
    const Row rows[] = {
        {true, {0.0f, 2.0f}, 5.0f, 2.0f},    // far right stops at max
        {true, {0.0f, 2.0f}, -1.0f, 0.0f},   // far left stops at min
        {true, {0.0f, 2.0f}, 1.25f, 1.25f},  // inside is untouched
        {false, {0.0f, 2.0f}, 5.0f, 5.0f},   // limits off
        {true, {U, U}, 5.0f, 5.0f},          // both unset: unbounded
        {true, {U, 2.0f}, 5.0f, 2.0f},       // a lone -999 is an ordinary bound
        {true, {U, 2.0f}, -1000.0f, -999.0f},
    };
    for (const Row& r : rows) {
        Draggable d;
        d.drag->_canMoveX = true;
        d.drag->_directionLimit = r.limited;
        d.drag->_limitXMovement = r.limit;
        d.drag->_limitYMovement = {0.5f, 0.6f};  // y is locked, so its limits must not pull it
        d.drag->OnTabObject();
        d.drag_to({r.pointer_x, 0.0f, 2.0f}, 3);
        EXPECT_NEAR(d.box->position().x, r.expected_x, 1e-3f) << r.limited << " " << r.limit.x << " " << r.pointer_x;
        EXPECT_FLOAT_EQ(d.box->position().y, 0.0f);
    }
}

TEST(DragablesTest, ReleaseReturnsToTheGrabPoseOnlyWhenAllowed) {
    for (bool back : {true, false}) {
        Draggable d;
        // Set before the grab, so 30 degrees belongs to the pose that the grab stores.
        d.box->set_local_euler({0.0f, 30.0f, 0.0f});
        d.drag->_canMoveX = true;
        d.drag->BackToOriginalAllowed(back);
        // Lifts y to 0.4 on the grab. A release that goes back must undo this jump as well as the
        // drag along x, and end at y = 0.
        d.drag->_grabLocation = {Dragables::kUnset, 0.4f, Dragables::kUnset};
        d.drag->OnTabObject();
        d.drag_to({1.0f, 0.4f, 2.0f}, 3);
        // Turned while held, so the angle after the release tells a restored pose (30) from one
        // left alone (80).
        d.box->set_local_euler({0.0f, 80.0f, 0.0f});
        d.drag->OnReleaseObject();
        EXPECT_FALSE(d.drag->IsDragging());
        if (back) {
            expect_near(d.box->local_position(), {0.0f, 0.0f, 2.0f});
            EXPECT_NEAR(d.box->local_euler().y, 30.0f, 1e-3f);
        } else {
            expect_near(d.box->local_position(), {1.0f, 0.4f, 2.0f}, 1e-3f);
            EXPECT_NEAR(d.box->local_euler().y, 80.0f, 1e-3f);
        }
    }
}

TEST(DragablesTest, LockedOnEveryAxisItStaysPutButStillReturns) {
    Draggable d;
    d.drag->BackToOriginalAllowed(true);
    // The jump to the grab location applies to locked axes too: x goes to 0.5 here although no
    // movement flag is set.
    d.drag->_grabLocation = {0.5f, Dragables::kUnset, Dragables::kUnset};
    d.drag->OnTabObject();
    d.drag_to({-1.0f, 1.0f, 4.0f}, 3);
    expect_near(d.box->position(), {0.5f, 0.0f, 2.0f});
    d.drag->OnReleaseObject();
    expect_near(d.box->position(), {0.0f, 0.0f, 2.0f});
}

TEST(DragablesTest, NotTabAllowedIgnoresTheGrabAndTheDrag) {
    Draggable d;
    // With an argument this sets the flag, and without one it reads it. BackToOriginalAllowed and
    // IsDragging come in the same two forms.
    d.drag->IsTabAllowed(false);
    d.drag->_canMoveX = true;
    d.drag->_grabLocation = {1.0f, 1.0f, 1.0f};
    d.drag->OnTabObject();
    d.drag_to({1.0f, 0.0f, 2.0f}, 2);
    expect_near(d.box->position(), {0.0f, 0.0f, 2.0f});
    EXPECT_FALSE(d.drag->IsDragging());
}

TEST(DragablesTest, MakeAllMovementDeadStopsEverything) {
    Draggable d;
    d.drag->_canMoveX = d.drag->_canMoveY = d.drag->_canMoveZ = true;
    d.drag->BackToOriginalAllowed(true);
    d.drag->OnTabObject();
    d.drag->MakeAllMovementDead();
    // One check over five flags: it fails if a single one is still on, but does not say which.
    EXPECT_FALSE(d.drag->IsDragging() || d.drag->_canMoveX || d.drag->_canMoveY || d.drag->_canMoveZ ||
                 d.drag->BackToOriginalAllowed());
    d.drag_to({1.0f, 1.0f, 3.0f});
    expect_near(d.box->position(), {0.0f, 0.0f, 2.0f});
}

// ---- the PC cover: child 0 of the bench PC, sliding along its local z ----

struct CoverBench : Bench {
    Node* cover = nullptr;
    PcCover* pc_cover = nullptr;
    Components* record = nullptr;

    CoverBench() {
        {
            vb::World::BuildScope build(*g.world);
            bench_pc_node->set_position({0.0f, 0.0f, 3.0f});
            cover = &bench_pc_node->add_child("Cover");
            cover->add<vb::BoxCollider>(Vec3(0.05f, 0.4f, 0.4f));
            pc_cover = &cover->add<PcCover>();
            pc_cover->_canMoveZ = true;
            record = &bench_pc_node->add<Components>();
            // Starts disabled, so finding it enabled later shows that the opening cover switched
            // it on.
            record->set_enabled(false);
        }
        g.frames(1);
        // Puts the cover into the dragging state that drag_at() depends on. The frame before it
        // lets the new components run first.
        pc_cover->OnTabObject();
    }
    // Puts the cover at local z and lets one drag step run where it stands.
    void drag_at(float z) {
        // Locking z keeps the drag step from pulling the cover toward the ray's point at world z =
        // 1, so the opening rule is judged at exactly the z given here.
        pc_cover->_canMoveZ = false;
        cover->set_local_position({0.0f, 0.0f, z});
        pc_cover->OnDrag(Ray{Vec3(0.0f), Vec3(0, 0, 1)}, 1.0f);
    }
    // Counts openings by how often their sound was started.
    int opened() { return starts("_CoverOpen"); }
};

TEST(PcCoverTest, OpensFromOneUnitOutEitherWay) {
    struct Row {
        float z;
        bool opens;
    };
    // The rule looks at the size of z and includes the bound: 0.99 stays shut on both sides, and
    // exactly 1 opens.
    for (const Row r : {Row{0.99f, false}, Row{-0.99f, false}, Row{1.0f, true}, Row{-1.0f, true}, Row{1.4f, true}}) {
        CoverBench b;
        b.drag_at(r.z);
        EXPECT_EQ(b.pc_cover->UseReverse, r.opens) << r.z;
        EXPECT_EQ(b.pc_cover->IsDragging(), !r.opens) << r.z;
        EXPECT_EQ(b.opened(), r.opens ? 1 : 0) << r.z;
        EXPECT_EQ(collider_on(b.cover), !r.opens) << r.z;
        EXPECT_EQ(b.record->enabled(), r.opens) << r.z;
        EXPECT_EQ(b.camera->get<CameraZoom>()->enabled(), r.opens) << r.z << ": the bench moved on";
    }
}

TEST(PcCoverTest, SlidByThePointerItOpensOnceAndPopsBack) {
    CoverBench b;
    // Taken before the loop, because the cover moves while the pointer's path is worked out from
    // this point.
    const Vec3 start = b.cover->position();
    b.pc_cover->_canMoveZ = true;
    // The pointer runs from the cover's spot to 1.5 units further along z in small steps.
    for (int i = 0; i <= 30; ++i) {
        const Vec3 p = start + Vec3(0.0f, 0.0f, 0.05f * float(i));
        b.pc_cover->OnDrag(Ray{Vec3(0.0f), glm::normalize(p)}, glm::length(p));
        b.g.frames(1);
    }
    EXPECT_TRUE(b.pc_cover->UseReverse);
    EXPECT_EQ(b.opened(), 1) << "the sound plays once";
    EXPECT_NEAR(b.cover->local_position().z, 1.0f, 0.06f) << "it stops where it opened";
    // Opening ended the drag. Switching it back on makes the next two calls test the rule against
    // a second opening, and not just the ended drag.
    b.pc_cover->IsDragging(true);
    b.drag_at(1.5f);
    b.drag_at(-1.2f);
    EXPECT_EQ(b.opened(), 1) << "an open cover never opens again";
    EXPECT_EQ(b.hints[3]->active_self(), true);

    // Read about ten frames after the opening, roughly 0.17 s, while the pop is still under way.
    // After another 1.1 s the scale is back to 1.
    EXPECT_GT(b.cover->local_scale().x, 1.0f);
    b.g.seconds(1.1);
    expect_near(b.cover->local_scale(), Vec3(1.0f));
}

}  // namespace
