#include <gtest/gtest.h>

#include "player/Movement.h"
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

}  // namespace
