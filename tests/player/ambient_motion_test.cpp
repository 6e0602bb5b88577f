#include <gtest/gtest.h>

#include <algorithm>

#include "player/Movement.h"
#include "player/sunRotation.h"
#include "player_fixture.h"

namespace {

using player_test::WorldFixture;

class AmbientMotionTest : public WorldFixture {};

TEST_F(AmbientMotionTest, MovementDriftsAtItsVelocityAndAZeroVectorStaysStill) {
    const vb::Vec3 start(1.0f, 2.0f, 3.0f);
    const vb::Vec3 velocities[] = {{0.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}, {0.0f, -0.25f, 1.5f}};
    for (const vb::Vec3& v : velocities) {
        SCOPED_TRACE(testing::Message() << "velocity " << v.x << " " << v.y << " " << v.z);
        vb::Node& n = world.create_node("Cloud");
        n.set_position(start);
        n.add<Movement>().movementVector = v;
        frames(120);  // two seconds
        const vb::Vec3 p = n.position();
        EXPECT_NEAR(p.x, start.x + 2.0f * v.x, 1e-3f);
        EXPECT_NEAR(p.y, start.y + 2.0f * v.y, 1e-3f);
        EXPECT_NEAR(p.z, start.z + 2.0f * v.z, 1e-3f);
        world.destroy(n);
    }
}

TEST_F(AmbientMotionTest, SunRotationSpinsOneTurnEachWayInTurnAndBobsAboutItsStart) {
    vb::Node& sun = world.create_node("Sun");
    sun.set_position({0.0f, 1.0f, 0.0f});
    sun.add<sunRotation>();
    frames(1);

    // Follow the spin frame by frame: the turned angle (start = 0) and which way it went.
    float turned = 0.0f;
    float previous = sun.euler().y;
    int reversals = 0;
    int lastSign = 0;
    float highest = -1.0f;
    for (int f = 0; f < 4 * 150; ++f) {  // four legs of 2.5 s
        frames(1);
        const float step = vb::wrap_180(sun.euler().y - previous);
        previous = sun.euler().y;
        turned += step;
        EXPECT_GE(turned, -0.5f) << "frame " << f;
        EXPECT_LE(turned, 360.5f) << "frame " << f;
        const int sign = step > 1e-3f ? 1 : (step < -1e-3f ? -1 : 0);
        if (sign != 0 && lastSign != 0 && sign != lastSign) ++reversals;
        if (sign != 0) lastSign = sign;
        highest = std::max(highest, sun.position().y);
        if (f == 150 - 2) {
            EXPECT_NEAR(turned, 360.0f, 3.0f);  // one full turn at the end of the first leg
        }
        if (f == 75 - 2) {
            EXPECT_NEAR(turned, 180.0f, 3.0f);  // at an even rate
        }
    }
    EXPECT_EQ(reversals, 3);
    EXPECT_NEAR(turned, 0.0f, 3.0f);
    // It rose about 0.2 above where it started, and sank back.
    EXPECT_GT(highest, 1.19f);
    EXPECT_LT(highest, 1.3f);
    EXPECT_NEAR(sun.position().y, 1.0f, 0.02f);
}

}  // namespace
