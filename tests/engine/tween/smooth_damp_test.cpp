/*
 * Calls smooth_damp and its angle form frame by frame, as a game loop would. The caller keeps both
 * the value and the velocity, and each call reads and updates that velocity, so the same variable
 * has to be passed on every frame. The tests check the pace, the speed limit, the stop at the
 * target and the extreme inputs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/smooth_damp.h"

using namespace vb;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class SmoothDampTime : public ::testing::TestWithParam<float> {};

// Critically damped: well past half way after one smoothing time, all but there after four,
// and never beyond the target.
TEST_P(SmoothDampTime, ReachesTheTargetInAboutTheSmoothingTimeWithoutOvershoot) {
    const float smooth = GetParam();
    float x = 0.0f, v = 0.0f;
    // Rounded, since the quotient may fall just below a whole number and a plain cast would then
    // drop a frame. 0.1 s gives 6 frames and 2 s gives 120.
    const int frames_per_smooth = static_cast<int>(std::lround(smooth / kDt));
    for (int i = 1; i <= 4 * frames_per_smooth; ++i) {
        x = smooth_damp(x, 10.0f, v, smooth, kDt);
        ASSERT_LE(x, 10.0f) << "frame " << i;
        if (i == frames_per_smooth / 4) {
            EXPECT_LT(x, 5.0f) << "not a jump";
        }
        if (i == frames_per_smooth) {
            EXPECT_GT(x, 5.0f);
        }
    }
    EXPECT_GT(x, 9.8f);
}

INSTANTIATE_TEST_SUITE_P(Table, SmoothDampTime, ::testing::Values(0.1f, 0.3f, 1.0f, 2.0f));

TEST(SmoothDamp, AFastApproachStopsOnTheTargetInsteadOfPassingIt) {
    // 200 units a second is 3.3 units a frame with only 1 to go, so the speed alone would carry it
    // past the target at once.
    float x = 0.0f, v = 200.0f;
    for (int i = 0; i < 60; ++i) {
        x = smooth_damp(x, 1.0f, v, 0.5f, kDt);
        ASSERT_LE(x, 1.0f);
    }
    EXPECT_EQ(x, 1.0f);
    // A velocity left over would push the value off the target again.
    EXPECT_EQ(v, 0.0f);
}

TEST(SmoothDamp, MaxSpeedCapsTheRate) {
    float x = 0.0f, v = 0.0f;
    // At 2 units a second for one second it can cover 2 units at most, although the target is 100
    // away.
    for (int i = 0; i < 60; ++i) x = smooth_damp(x, 100.0f, v, 0.1f, 2.0f, kDt);
    EXPECT_LE(x, 2.0f + 1e-3f);
    EXPECT_GT(x, 1.5f);
}

TEST(SmoothDamp, NoTimeStepMeansNoMove) {
    float v = 3.0f;
    EXPECT_EQ(smooth_damp(1.0f, 5.0f, v, 0.2f, 0.0f), 1.0f);
    // A zero step must leave the velocity as it was, not divide by the step and spoil it.
    EXPECT_EQ(v, 3.0f);
}

TEST(SmoothDamp, ATinySmoothingTimeIsClampedAndStaysFinite) {
    float v = 0.0f;
    // A smoothing time of zero arrives within a single frame.
    const float x = smooth_damp(0.0f, 1.0f, v, 0.0f, kDt);
    EXPECT_TRUE(std::isfinite(x) && std::isfinite(v));
    EXPECT_NEAR(x, 1.0f, 1e-3f);
}

TEST(SmoothDamp, VectorsApproachAlongTheLineWithoutOvershoot) {
    Vec3 p(0.0f), v(0.0f);
    const Vec3 target(3.0f, -4.0f, 12.0f);
    for (int i = 0; i < 120; ++i) {
        p = smooth_damp(p, target, v, 0.3f, kDt);
        // With p·target as the progress, this line says it never drops below zero, behind the
        // start. The next says it never exceeds 169, the squared length of the target.
        ASSERT_LE(glm::dot(p - target, -target), glm::dot(target, target) + 1e-3f);
        ASSERT_LE(glm::dot(p, target), glm::dot(target, target) + 1e-3f) << "past the target at frame " << i;
    }
    EXPECT_LT(glm::length(p - target), 0.01f);
}

TEST(SmoothDamp, VectorMaxSpeedCapsTheLength) {
    Vec3 p(0.0f), v(0.0f);
    // Half a second at speed 1 allows a length of 0.5. Limiting each axis by itself would let the
    // diagonal reach about 0.71.
    for (int i = 0; i < 30; ++i) p = smooth_damp(p, Vec3(100.0f, 100.0f, 0.0f), v, 0.05f, 1.0f, kDt);
    EXPECT_LE(glm::length(p), 0.5f + 1e-3f);
}

struct AngleCase {
    float from;
    float to;
    float direction;  // +1: increasing, -1: decreasing
};

class SmoothDampAngle : public ::testing::TestWithParam<AngleCase> {};

TEST_P(SmoothDampAngle, TurnsTheShortWayRound) {
    const AngleCase c = GetParam();
    float a = c.from, v = 0.0f, previous = c.from;
    for (int i = 0; i < 240; ++i) {
        a = smooth_damp_angle(a, c.to, v, 0.5f, kDt);
        // Each step times the expected direction must not be negative, apart from rounding.
        ASSERT_GE((a - previous) * c.direction, -1e-4f) << "frame " << i;
        previous = a;
    }
    EXPECT_NEAR(wrap_180(a - c.to), 0.0f, 0.01f);
    // The angle is not wrapped on the way, so this is the real turn: 350 to 10 ends near 370, a
    // turn of 20.
    EXPECT_LE(std::abs(a - c.from), 180.0f);
}

// 720 to 90 goes up, since 720 is the same heading as 0 and the short way is 90 more, ending near
// 810.
INSTANTIATE_TEST_SUITE_P(Table, SmoothDampAngle,
                         ::testing::Values(AngleCase{350.0f, 10.0f, 1.0f}, AngleCase{10.0f, 350.0f, -1.0f},
                                           AngleCase{-170.0f, 170.0f, -1.0f}, AngleCase{720.0f, 90.0f, 1.0f}));

}  // namespace
