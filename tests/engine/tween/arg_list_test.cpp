/*
 * Drives tweens through the key/value form, in which a braced list names the target axis, time,
 * easing, delay and loop type, and also checks the decaying rotation shake. The tests step the
 * fixture's world in 1/60 s frames and compare the node's transform with values worked out from
 * the linear or spring curve. Positions and yaws are read partway as well as at the end, so the
 * path is checked along with the final value.
 */
#include <gtest/gtest.h>

#include "tween_fixture.h"

using namespace vb;
using namespace vb::test;

namespace {

TEST_F(TweenFixture, MoveToSetsWorldYAndLeavesTheOtherAxesToOtherTweens) {
    Node& parent = world.create_node("Parent");
    parent.set_position(Vec3(0.0f, 5.0f, 0.0f));
    Node& child = parent.add_child("Child");
    tweens.move_local_x(child, 4.0f, 1.0f).ease(Ease::Linear);
    tweens::move_to(child, {{"y", 1.0f}, {"time", 1.0f}, {"easetype", "linear"}});
    // The child starts at world y 5 under its parent, so half way to 1 it is at 5 + (1 - 5) * 0.5
    // = 3, while the separate local x tween has reached 2. Neither tween may overwrite the other's
    // axis.
    seconds(0.5);
    EXPECT_NEAR(child.position().y, 3.0f, 0.05f);
    EXPECT_NEAR(child.local_position().x, 2.0f, 0.05f);
    seconds(0.6);
    EXPECT_EQ(child.position().y, 1.0f);
    EXPECT_EQ(child.local_position().x, 4.0f);
}

TEST_F(TweenFixture, RotateToTurnsToAWorldYawTheShortWay) {
    tweens::rotate_to(node, {{"y", -110.0f}, {"time", 0.5f}, {"easetype", "linear"}});
    seconds(0.25);
    // The difference is wrapped, so a yaw reported as 305 counts as equal to -55.
    EXPECT_NEAR(angle_diff(node.euler().y, -55.0f), 0.0f, 0.5f);
    seconds(0.3);
    EXPECT_NEAR(angle_diff(node.euler().y, -110.0f), 0.0f, 1e-3f);
}

// Forward a full turn, back again, for ever; it never accumulates beyond one turn.
TEST_F(TweenFixture, RotateAddPingPongSpinsOneTurnAndBackForEver) {
    node.set_local_euler(Vec3(0.0f, 0.0f, 0.0f));
    tweens::rotate_add(node, {{"y", 360.0f}, {"time", 2.5f}, {"easetype", "linear"}, {"looptype", "pingPong"}});
    struct Sample {
        double at;
        float yaw;
    };
    double t = 0.0;
    // One leg turns 360 degrees in 2.5 s, or 144 degrees per second, so 0.75 s gives 108. At 3.25
    // s the way back has run 0.75 s, giving 360 - 108 = 252. At 100.75 s forty legs are over, so a
    // forward leg is again at 108.
    for (const Sample s : {Sample{0.75, 108.0f}, Sample{1.75, 252.0f}, Sample{3.25, 252.0f}, Sample{4.25, 108.0f},
                           Sample{5.75, 108.0f}, Sample{100.75, 108.0f}}) {
        // Sample times are absolute but seconds() steps forward by a duration, so only the
        // difference is stepped.
        seconds(s.at - t);
        t = s.at;
        EXPECT_NEAR(angle_diff(node.local_euler().y, s.yaw), 0.0f, 1.0f) << "at " << s.at << " s";
    }
    EXPECT_EQ(tweens.active_count(), 1u);
}

TEST_F(TweenFixture, SpringPingPongMoveRisesAndSinksBack) {
    node.set_position(Vec3(0.0f, 2.0f, 0.0f));
    tweens::move_to(node, {{"y", 2.2f}, {"time", 1.0f}, {"easetype", "spring"}, {"looptype", "pingPong"}});
    float peak = 0.0f;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        peak = std::max(peak, node.position().y);
    }
    // The travel is 0.2, so 2.21 asks for an overshoot of more than 5 percent of it.
    EXPECT_GT(peak, 2.21f) << "the spring overshoots";
    EXPECT_NEAR(node.position().y, 2.2f, 1e-3f);
    seconds(1.0);
    EXPECT_NEAR(node.position().y, 2.0f, 1e-3f);
    seconds(1.0);
    EXPECT_NEAR(node.position().y, 2.2f, 1e-3f);
}

TEST_F(TweenFixture, ScaleToTakesAPerAxisScaleAndADelay) {
    int completes = 0;
    tweens::scale_to(node, {{"scale", Vec3(2.0f, 3.0f, 4.0f)}, {"time", 0.5f}, {"delay", 1.0f}}).on_complete([&] {
        ++completes;
    });
    seconds(0.9);
    EXPECT_EQ(node.local_scale(), Vec3(1.0f));
    // This brings the clock to 1.6 s, just past the end at delay 1.0 plus time 0.5.
    seconds(0.7);
    EXPECT_EQ(node.local_scale(), Vec3(2.0f, 3.0f, 4.0f));
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenFixture, EasetypeMayBeTheEasingItself) {
    tweens::move_to(node, {{"x", 2.0f}, {"time", 1}, {"easetype", Ease::Linear}});
    seconds(0.25);
    EXPECT_NEAR(node.position().x, 0.5f, 0.02f);
}

TEST_F(TweenFixture, UnknownKeysAreIgnoredWithOneWarning) {
    ::testing::internal::CaptureStderr();
    tweens::move_to(node, {{"y", 1.0f}, {"time", 0.5f}, {"wobble", 3.0f}});
    tweens::move_to(node, {{"y", 1.0f}, {"time", 0.5f}, {"wobble", 3.0f}});
    seconds(1.0);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(node.position().y, 1.0f);
    const auto first = err.find("wobble");
    ASSERT_NE(first, std::string::npos);
    // Searching again from just past the first hit proves that two calls with the same unknown key
    // printed its name once.
    EXPECT_EQ(err.find("wobble", first + 1), std::string::npos) << err;
}

// ---- shake ----

TEST_F(TweenFixture, ShakeStaysWithinTheAmplitudeAndEndsOnTheStartRotation) {
    const Vec3 start(10.0f, 45.0f, 0.0f);
    const Vec3 amplitude(5.0f, 20.0f, 0.0f);
    node.set_local_euler(start);
    const Quat start_q = node.local_rotation();
    bool moved = false;
    int completes = 0;
    tweens::shake_rotation(node, amplitude, 1.0f).on_complete([&] { ++completes; });
    // Stops one frame short of the 1 s duration, so each sample is taken while the shake still
    // runs; the two frames after the loop carry it past its end.
    for (int i = 0; i < 59; ++i) {
        frames(1);
        // Undoing the start rotation leaves only the shake's own turn, which can be held against
        // the amplitude axis by axis. The zero amplitude on z means that axis must stay still.
        const Vec3 offset = quat_to_euler(glm::inverse(start_q) * node.local_rotation());
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_LE(std::abs(wrap_180(offset[axis])), amplitude[axis] + 0.01f) << "frame " << i << " axis " << axis;
        }
        moved = moved || std::abs(wrap_180(offset.y)) > 1.0f;
    }
    EXPECT_TRUE(moved);
    frames(2);
    EXPECT_EQ(completes, 1);
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_GT(std::abs(glm::dot(node.local_rotation(), start_q)), 1.0f - 1e-6f);
}

TEST_F(TweenFixture, ShakeDiesAway) {
    tweens::shake_rotation(node, Vec3(0.0f, 30.0f, 0.0f), 2.0f);
    float early = 0.0f, late = 0.0f;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        const float off = std::abs(wrap_180(node.local_euler().y));
        if (i < 30) early = std::max(early, off);
        if (i >= 100) late = std::max(late, off);
    }
    EXPECT_GT(early, 10.0f);
    // With 100 of 120 frames gone, a linear fade leaves 20/120 of the 30 degree amplitude, which
    // is 5 degrees.
    EXPECT_LT(late, 30.0f * (20.0f / 120.0f) + 0.01f);
}

}  // namespace
