/*
 * Starts a broad mix of looping node, shake, value and count tweens, lets them settle, then
 * requires that stepping further frames performs no allocation at all.
 */
#include <gtest/gtest.h>

#include "support/allocation_counter.h"
#include "tween_fixture.h"

using namespace vb;
using namespace vb::test;

namespace {

TEST_F(TweenFixture, RunningTweensAllocateNothingFrameToFrame) {
    if (!test::allocations_counted()) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    Lifetime guard;
    float value = 0.0f;
    for (int i = 0; i < 10; ++i) {
        Node& n = world.create_node("N");
        tweens.move(n, Vec3(1.0f), 0.3f).loops(kForever);
        tweens.rotate_local(n, Vec3(0.0f, 90.0f, 0.0f), 0.4f).loops(kForever).ease(Ease::Spring);
        tweens.scale_y(n, 2.0f, 0.5f).loops(kForever, LoopType::Restart);
        tweens::rotate_add(n, {{"y", 360.0f}, {"time", 1.0f}, {"looptype", "pingPong"}});
        tweens::shake_rotation(n, Vec3(5.0f), 100.0f);
    }
    tweens.value([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.2f, guard).loops(kForever);
    tweens
        .count(
            0, 10, 0.2f, [](int) {}, guard)
        .loops(kForever);
    tweens.move(node, Vec3(2.0f), 0.1f).delay(0.5f);  // finishes inside the measured frames
    // Ten uncounted frames let the undelayed tweens start before counting begins. The delayed move
    // starts about frame 30 and ends about frame 36, so a start and a completion both fall inside
    // the counted frames 11 to 70.
    frames(10);
    EXPECT_EQ(test::allocations_during([&] { frames(60); }), 0);
    EXPECT_EQ(node.position(), Vec3(2.0f));
}

}  // namespace
