/*
 * Checks the two shape queries and the oriented box they work on. Two tables run one case per row:
 * the first builds a posed box, sends a ray at it and compares entry distance and face normal, the
 * second pushes an upright capsule against a flat box and compares push-out normal and depth. A
 * separate test checks how a pose with a negative scale turns into centre, half sizes and axes.
 * Rows expecting no contact end at the has_value check.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene3d/geometry.h"

using namespace vb;

namespace {

// Scale applies first, then the turn, then the move, so a box is stretched along its own axes
// before it is turned. Angles are in degrees, as the 45 and 90 rows rely on.
Mat4 pose(Vec3 position, Vec3 euler, Vec3 scale) {
    return glm::translate(Mat4(1.0f), position) * glm::mat4_cast(euler_to_quat(euler)) * glm::scale(Mat4(1.0f), scale);
}

}  // namespace

// distance and normal are compared only when hits is true; rows that miss leave them zero.
struct RayBoxCase {
    const char* what;
    Vec3 box_euler;
    Vec3 box_scale;
    Vec3 origin;
    Vec3 direction;
    float reach;
    bool hits;
    float distance;
    Vec3 normal;
};

class RayBoxTable : public ::testing::TestWithParam<RayBoxCase> {};

TEST_P(RayBoxTable, EntersWhereExpected) {
    const RayBoxCase& c = GetParam();
    const OrientedBox box = OrientedBox::from_local(pose({0, 0, 5}, c.box_euler, c.box_scale), Vec3(0.0f), Vec3(1.0f));
    // The direction is brought to unit length so that distance and reach are both in world units.
    const auto hit = ray_box(Ray{c.origin, glm::normalize(c.direction)}, box, c.reach);
    ASSERT_EQ(hit.has_value(), c.hits) << c.what;
    if (!hit) return;
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.what;
    EXPECT_NEAR(glm::length(hit->normal - c.normal), 0.0f, 1e-4f) << c.what;
}

// Sine and cosine of 45 degrees, and also half the diagonal of a unit square, which is how far the
// edge of a turned unit box sticks out.
constexpr float kS = 0.70710678f;

INSTANTIATE_TEST_SUITE_P(
    Cases, RayBoxTable,
    ::testing::Values(
        RayBoxCase{"straight on", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0, 0, 1}, 100, true, 4.5f, {0, 0, -1}},
        RayBoxCase{"just out of reach", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0, 0, 1}, 4.49f, false, 0, {}},
        RayBoxCase{"pointing away", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0, 0, -1}, 100, false, 0, {}},
        RayBoxCase{"passing beside", {0, 0, 0}, {1, 1, 1}, {0.6f, 0, 0}, {0, 0, 1}, 100, false, 0, {}},
        RayBoxCase{"from above", {0, 0, 0}, {1, 1, 1}, {0, 3, 5}, {0, -1, 0}, 100, true, 2.5f, {0, 1, 0}},
        RayBoxCase{"scaled deeper", {0, 0, 0}, {2, 1, 3}, {0, 0, 0}, {0, 0, 1}, 100, true, 3.5f, {0, 0, -1}},
        RayBoxCase{"turned 45, left of the edge",
                   {0, 45, 0},
                   {1, 1, 1},
                   {-0.1f, 0, 0},
                   {0, 0, 1},
                   100,
                   true,
                   5.0f - kS + 0.1f,
                   {-kS, 0, -kS}},
        RayBoxCase{"turned and scaled",
                   {0, 45, 0},
                   {2, 1, 3},
                   {0, 0, 0},
                   {0, 0, 1},
                   100,
                   true,
                   5.0f - 2.0f * kS,
                   {kS, 0, -kS}},
        RayBoxCase{"beside, reached by turning",
                   {0, 45, 0},
                   {1, 1, 1},
                   {0.6f, 0, 0},
                   {0, 0, 1},
                   100,
                   true,
                   5.0f - kS + 0.6f,
                   {kS, 0, -kS}},
        RayBoxCase{"starting inside", {0, 0, 0}, {1, 1, 1}, {0, 0, 5}, {0, 0, 1}, 100, false, 0, {}}));

// The local centre 0.5 is scaled by -2 to -1 on x, the 90 degree turn carries that to +1 on z, and
// the move gives (1, 2, 4).
TEST(OrientedBoxTest, FollowsParentScaleAndNegativeScale) {
    const Mat4 m = pose({1, 2, 3}, {0, 90, 0}, {-2, 1, 1});
    const OrientedBox box = OrientedBox::from_local(m, Vec3(0.5f, 0, 0), Vec3(1.0f));
    EXPECT_NEAR(glm::length(box.center - Vec3(1, 2, 4)), 0.0f, 1e-5f) << "centre goes through the pose";
    // The half size stays positive under the negative scale: 0.5 * 2 = 1. That side now lies along
    // world z and spans 3 to 5, hence the 4.9 and 5.1 probes below.
    EXPECT_NEAR(box.half.x, 1.0f, 1e-5f);
    EXPECT_NEAR(box.half.y, 0.5f, 1e-5f);
    EXPECT_TRUE(box.contains(Vec3(1, 2, 4.9f)));
    EXPECT_FALSE(box.contains(Vec3(1, 2, 5.1f)));
    EXPECT_NEAR(glm::dot(box.axis[0], box.axis[1]), 0.0f, 1e-5f) << "axes stay orthonormal";
    EXPECT_NEAR(glm::dot(box.axis[0], box.axis[2]), 0.0f, 1e-5f) << "axes stay orthonormal";
}

struct CapsuleBoxCase {
    const char* what;
    Vec3 capsule_middle;
    bool touching;
    Vec3 normal;
    float depth;
};

class CapsuleBoxTable : public ::testing::TestWithParam<CapsuleBoxCase> {};

TEST_P(CapsuleBoxTable, PushesOutAlongTheNearestFace) {
    // A 2x1x2 box with its top at y = 0; capsule radius 0.3, core from -0.2 to +0.2 around the middle.
    const CapsuleBoxCase& c = GetParam();
    const OrientedBox box = OrientedBox::from_local(Mat4(1.0f), Vec3(0, -0.5f, 0), Vec3(2, 1, 2));
    const Capsule capsule{c.capsule_middle - Vec3(0, 0.2f, 0), c.capsule_middle + Vec3(0, 0.2f, 0), 0.3f};
    const auto pen = capsule_box(capsule, box, 0.01f);
    ASSERT_EQ(pen.has_value(), c.touching) << c.what;
    if (!pen) return;
    EXPECT_NEAR(glm::length(pen->normal - c.normal), 0.0f, 1e-3f) << c.what;
    EXPECT_NEAR(pen->depth, c.depth, 1e-3f) << c.what;
}

// Over the edge, the core's low end is at (1.15, 0.2) and the nearest box point at (1, 0). The
// offset (0.15, 0.2) is 0.25 long, giving normal (0.6, 0.8) and depth 0.3 - 0.25 = 0.05. With the
// core inside, its low end at -0.3 has to rise to 0.3, so the depth is 0.6.
INSTANTIATE_TEST_SUITE_P(Cases, CapsuleBoxTable,
                         ::testing::Values(CapsuleBoxCase{"resting on top", {0, 0.5f, 0}, true, {0, 1, 0}, 0.0f},
                                           CapsuleBoxCase{"sunk a little", {0, 0.4f, 0}, true, {0, 1, 0}, 0.1f},
                                           CapsuleBoxCase{"well above", {0, 0.6f, 0}, false, {}, 0},
                                           CapsuleBoxCase{"against the side", {1.2f, -0.5f, 0}, true, {1, 0, 0}, 0.1f},
                                           CapsuleBoxCase{"core inside", {0, -0.1f, 0}, true, {0, 1, 0}, 0.6f},
                                           CapsuleBoxCase{
                                               "over the edge", {1.15f, 0.4f, 0}, true, {0.6f, 0.8f, 0}, 0.05f},
                                           CapsuleBoxCase{"clear of the edge", {1.2f, 0.45f, 0}, false, {}, 0}));
