/*
 * Walks an upright capsule through scenes of boxes and checks where it ends up, whether it is
 * grounded and which colliders it reports. The fixture builds a floor and a player node that
 * carries both the mover and a behaviour counting its hits. Each move call changes the node's
 * position and delivers the hits at once, so the tests never step the world. Longer walks
 * alternate a level move with a small one downward, which keeps the capsule on the floor.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/world.h"
#include "engine/scene3d/physics3d.h"

using namespace vb;

namespace {

class HitRecorder : public Behaviour {
public:
    // Keyed by node name, so boxes in one scene need different names to be told apart.
    std::map<std::string, int> hits;
    void on_mover_hit(Node& other) override { ++hits[other.name()]; }
};

// A 20x20 floor with its top at y = 0 and a capsule (radius 0.3, height 1, step 0.2) standing
// on it at the origin, so its middle rests at y = 0.5.
class MoverTest : public ::testing::Test {
protected:
    MoverTest() {
        box("Floor", {0, -0.5f, 0}, {20, 1, 20});
        player.set_position({0, 0.5f, 0});
    }
    // `at` is the centre of the box. The collider is returned so that a test can go on to make it
    // a trigger, disable it or turn its node.
    BoxCollider& box(const std::string& name, Vec3 at, Vec3 size) {
        Node& n = w.create_node(name);
        n.set_position(at);
        return n.add<BoxCollider>(size);
    }
    // Walks `total` in short moves, as a frame loop would, with a light pull down each time.
    void walk(Vec3 total, int moves = 60) {
        for (int i = 0; i < moves; ++i) {
            // A 2-unit walk becomes 60 moves of about 0.033, each followed by 0.005 of pull
            // downward.
            mover.move(total / static_cast<float>(moves));
            mover.move({0, -0.005f, 0});
        }
    }
    World w;
    Node& player = w.create_node("Player");
    CapsuleMover& mover = player.add<CapsuleMover>(0.3f, 1.0f, 0.2f);
    HitRecorder& recorder = player.add<HitRecorder>();
};

}  // namespace

TEST_F(MoverTest, StandsOnTheFloor) {
    // Pressing down slightly first gives the mover a floor contact to report.
    mover.move({0, -0.01f, 0});
    EXPECT_TRUE(mover.is_grounded());
    EXPECT_NEAR(player.position().y, 0.5f, 1e-3f);
    mover.move({0.1f, 0, 0});
    EXPECT_TRUE(mover.is_grounded()) << "walking on it still stands on it";
    EXPECT_NEAR(player.position().y, 0.5f, 1e-3f);
    EXPECT_NEAR(player.position().x, 0.1f, 1e-3f);
}

TEST_F(MoverTest, FallsUntilItLands) {
    player.set_position({0, 2.0f, 0});
    int airborne_moves = 0;
    for (int i = 0; i < 100 && !mover.is_grounded(); ++i) {
        mover.move({0, -0.05f, 0});
        if (!mover.is_grounded()) ++airborne_moves;
    }
    EXPECT_TRUE(mover.is_grounded());
    EXPECT_NEAR(player.position().y, 0.5f, 1e-3f);
    // The exact figure is 1.5 / 0.05 = 30 moves; 28 leaves room for landing a little early.
    EXPECT_GE(airborne_moves, 28) << "1.5 units of fall at 0.05 a move";
}

TEST_F(MoverTest, SlidesAlongAWall) {
    box("Wall", {1.0f, 1.0f, 0}, {0.2f, 2, 20});  // face at x = 0.9
    walk({2.0f, 0, 3.0f});
    EXPECT_NEAR(player.position().x, 0.6f, 0.01f) << "kept at its radius from the face";
    EXPECT_NEAR(player.position().z, 3.0f, 0.05f) << "the along-wall part of the walk survives";
    EXPECT_NEAR(player.position().y, 0.5f, 0.01f);
    EXPECT_GT(recorder.hits["Wall"], 0);
}

TEST_F(MoverTest, StopsAtABox) {
    box("Crate", {0, 1.0f, 2.0f}, {1, 2, 0.5f});  // face at z = 1.75
    walk({0, 0, 4.0f});
    // The crate's face at 1.75 less the radius of 0.3.
    EXPECT_NEAR(player.position().z, 1.45f, 0.01f);
    EXPECT_NEAR(player.position().x, 0.0f, 1e-3f) << "head on: no sideways drift";
    EXPECT_TRUE(mover.is_grounded());
}

struct StepCase {
    const char* what;
    float step_height;
    bool climbs;
};

class StepTable : public MoverTest, public ::testing::WithParamInterface<StepCase> {};

// The mover's step height is 0.2, so heights of 0.1 and 0.19 are climbed, while 0.25 and 1.0 block
// the way.
TEST_P(StepTable, ClimbsOnlyLowSteps) {
    const StepCase& c = GetParam();
    // Centred at half its height, so the step's bottom lies on the floor.
    box("Step", {0, c.step_height * 0.5f, 2.0f}, {2, c.step_height, 2});  // from z = 1 to 3
    walk({0, 0, 2.0f});
    if (c.climbs) {
        EXPECT_NEAR(player.position().y, 0.5f + c.step_height, 0.01f) << c.what;
        EXPECT_NEAR(player.position().z, 2.0f, 0.05f) << c.what;
        EXPECT_TRUE(mover.is_grounded()) << c.what;
    } else {
        EXPECT_NEAR(player.position().y, 0.5f, 0.01f) << c.what;
        // Blocked one radius short of the step's front: 1 - 0.3 = 0.7.
        EXPECT_NEAR(player.position().z, 0.7f, 0.01f) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StepTable,
                         ::testing::Values(StepCase{"kerb", 0.1f, true}, StepCase{"at the step offset", 0.19f, true},
                                           StepCase{"just too tall", 0.25f, false}, StepCase{"a wall", 1.0f, false}));

TEST_F(MoverTest, ReportsEachTouchedColliderOncePerMove) {
    box("Wall", {1.0f, 1.0f, 0}, {0.2f, 2, 20});
    // Covers z from 0 to 1, right in the path, so a trigger treated as solid would stop the
    // capsule or be counted.
    box("Sensor", {0, 0.5f, 0.5f}, {1, 1, 1}).set_trigger(true);
    box("Off", {-0.7f, 0.5f, 0}, {0.2f, 1, 1}).set_enabled(false);
    mover.move({1.0f, 0, 0.5f});  // many sub-steps along the floor and into the wall
    EXPECT_EQ(recorder.hits["Floor"], 1);
    EXPECT_EQ(recorder.hits["Wall"], 1);
    EXPECT_EQ(recorder.hits.count("Sensor"), 0u) << "triggers are not bumped into";
    EXPECT_EQ(recorder.hits.count("Off"), 0u);
    EXPECT_TRUE(mover.contacts() & kContactSides);
    // The capsule is still against the wall, so even this short push counts as a fresh hit.
    mover.move({0.05f, 0, 0});
    EXPECT_EQ(recorder.hits["Wall"], 2) << "a new move reports again";
}

TEST_F(MoverTest, WithoutCollisionDetectionGoesStraightThrough) {
    box("Wall", {1.0f, 1.0f, 0}, {0.2f, 2, 20});
    mover.set_detect_collisions(false);
    // The full offset is applied, through the wall and the floor alike: x goes from 0 to 2 and y
    // from 0.5 to -0.5.
    mover.move({2.0f, -1.0f, 0});
    EXPECT_NEAR(player.position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(player.position().y, -0.5f, 1e-5f);
    EXPECT_FALSE(mover.is_grounded());
    EXPECT_TRUE(recorder.hits.empty());
}

TEST_F(MoverTest, HitsReachOnlyBehavioursOfTheMoversNode) {
    box("Wall", {1.0f, 1.0f, 0}, {0.2f, 2, 20});
    // A second recorder on the wall itself: it must stay empty, since being bumped into is
    // reported to the mover's side only.
    auto& elsewhere = w.find_node("Wall")->add<HitRecorder>();
    mover.move({1.0f, 0, 0});
    EXPECT_TRUE(elsewhere.hits.empty());
    EXPECT_EQ(recorder.hits["Wall"], 1);
}

TEST_F(MoverTest, WanderingAmongCratesNeverEndsInsideOne) {
    // Walls round a 6x6 room, crates of several heights, some turned; a long random walk.
    box("North", {0, 1, 3.1f}, {6.4f, 2, 0.2f});
    box("South", {0, 1, -3.1f}, {6.4f, 2, 0.2f});
    box("East", {3.1f, 1, 0}, {0.2f, 2, 6.4f});
    box("West", {-3.1f, 1, 0}, {0.2f, 2, 6.4f});
    box("Kerb", {1.5f, 0.05f, 1.5f}, {1, 0.1f, 1});
    box("Crate", {-1.5f, 0.5f, 1.0f}, {0.8f, 1, 0.8f}).node().set_euler({0, 30, 0});
    box("Block", {1.0f, 0.6f, -1.5f}, {0.5f, 1.2f, 1.5f}).node().set_euler({0, -50, 0});
    // A fixed seed makes the walk repeatable, so a failing frame number can be found again.
    std::uint32_t seed = 7;
    auto next = [&seed] {
        // Unsigned arithmetic wraps modulo 2^32, which the generator relies on.
        seed = seed * 1664525u + 1013904223u;
        // Keeps the upper 24 bits, which a float holds exactly, and maps them to -1 up to but not
        // including 1: a value of 2^23 gives 0.5 * 2 - 1 = 0.
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    };
    float fall = 0.0f;
    Vec3 heading(1, 0, 0);
    for (int frame = 0; frame < 3000; ++frame) {
        // A new heading every 40 frames. The small x offset keeps the vector from being zero when
        // both draws are 0, which normalize could not handle.
        if (frame % 40 == 0) heading = glm::normalize(Vec3(next(), 0.0f, next()) + Vec3(1e-3f, 0, 0));
        mover.move(heading * 0.06f);
        fall -= 30.0f / 3600.0f;
        mover.move({0, fall / 60.0f, 0});
        // Without this reset the pull would keep growing during a walk on level floor.
        if (mover.is_grounded()) fall = 0.0f;
        const Capsule c = mover.world_capsule();
        for (BoxCollider* b : w.service<Physics3D>().colliders()) {
            const auto pen = capsule_box(c, b->world_box());
            // An empty result means no overlap; a depth of up to 0.02 is tolerated, for the floor
            // and walls as well as the crates.
            ASSERT_FALSE(pen && pen->depth > 0.02f)
                << "frame " << frame << " inside " << b->node().name() << " by " << pen->depth;
        }
        ASSERT_GT(player.position().y, 0.49f) << "frame " << frame << ": fell through the floor";
        // The side walls' inner faces are at 3.0, so a centre beyond that would have gone into or
        // through one.
        ASSERT_LT(std::abs(player.position().x), 3.0f) << "frame " << frame;
        ASSERT_LT(std::abs(player.position().z), 3.0f) << "frame " << frame;
    }
}
