/*
 * Pins down the signs and order of Euler angles, and how a node's local pose, world pose and place
 * in the tree depend on one another. Rotations are compared by the direction they turn an axis to,
 * or by the angle between two orientations, since different angle triples can mean the same
 * rotation. The node tests set a pose in one space under turned or scaled parents and read it in
 * the other, with numbers that can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"

using namespace vb;

namespace {

void expect_vec_near(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// The product is the rotation that leads from a to b, and its angle in degrees is how far apart
// they are. Normalising first keeps rounding errors in the length out of the result.
float angle_between(const Quat& a, const Quat& b) {
    return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b)));
}

}  // namespace

TEST(Euler, ConventionMatchesTheWorldAxes) {
    // Positive yaw turns right (forward goes toward +x); positive pitch looks down.
    expect_vec_near(euler_to_quat({0, 90, 0}) * kForward, {1, 0, 0});
    expect_vec_near(euler_to_quat({90, 0, 0}) * kForward, {0, -1, 0});
    expect_vec_near(euler_to_quat({0, 0, 90}) * kRight, {0, 1, 0});
    // Roll first, then pitch, then yaw: pitch and yaw together still look down and right.
    const Vec3 f = euler_to_quat({45, 90, 0}) * kForward;
    // The exact direction is x = cos 45 = 0.707 and y = -0.707, so 0.6 leaves room for rounding
    // but not for another order of rotations.
    EXPECT_GT(f.x, 0.6f);
    EXPECT_LT(f.y, -0.6f);
}

TEST(Euler, RoundTripsThroughQuaternions) {
    const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {80, 350, 5}, {300, 45, 270}, {0, 180, 0}, {359, 1, 359}};
    for (const Vec3& e : cases) {
        const Quat q = euler_to_quat(e);
        const Vec3 back = quat_to_euler(q);
        // Compares orientations, as the angles that come back may be another triple for the same
        // rotation.
        EXPECT_LT(angle_between(q, euler_to_quat(back)), 0.01f) << e.x << "," << e.y << "," << e.z;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
    // Away from gimbal lock the angles themselves come back.
    expect_vec_near(quat_to_euler(euler_to_quat({10, 20, 30})), {10, 20, 30}, 1e-3f);
    // Gimbal lock keeps the orientation.
    const Quat locked = euler_to_quat({90, 30, 20});
    // At a pitch of 90 degrees yaw and roll turn about the same line, so the two cannot be told
    // apart and only their joint effect is kept.
    EXPECT_LT(angle_between(locked, euler_to_quat(quat_to_euler(locked))), 0.05f);
}

TEST(Transform, WorldAndLocalRoundTripUnderRotatedScaledParents) {
    World w;
    Node& a = w.create_node("a");
    a.set_local_position({1, 2, 3});
    a.set_local_euler({0, 90, 0});
    a.set_local_scale({2, 2, 2});
    Node& b = a.add_child("b");
    b.set_local_position({1, 0, 0});
    b.set_local_euler({30, 0, 0});
    b.set_local_scale({1, 3, 1});
    Node& c = b.add_child("c");

    // b sits one local unit along a's right, which faces -z after the yaw, times the scale 2.
    expect_vec_near(b.position(), {1, 2, 1});

    const Vec3 target{-4, 5, 6};
    const Quat target_rot = euler_to_quat({20, 200, 10});
    c.set_position(target);
    c.set_rotation(target_rot);
    expect_vec_near(c.position(), target);
    EXPECT_LT(angle_between(c.rotation(), target_rot), 0.01f);
    expect_vec_near(b.inverse_transform_point(b.transform_point({0.3f, -2, 7})), {0.3f, -2, 7});
    // Scales multiply down the tree axis by axis: 2 * 1, 2 * 3 and 2 * 1, with c's own scale left
    // at 1.
    expect_vec_near(c.lossy_scale(), {2, 6, 2});
}

TEST(Transform, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    World w;
    Node& p = w.create_node("p");
    p.set_position({10, 0, 0});
    p.set_euler({0, 90, 0});
    Node& n = w.create_node("n");
    n.set_position({1, 1, 1});
    n.set_euler({0, 45, 0});

    // With true the world pose stays and the local one is recomputed against p; with false, as for
    // m below, the local numbers stay and the node moves in the world.
    n.set_parent(&p, true);
    expect_vec_near(n.position(), {1, 1, 1});
    EXPECT_NEAR(n.euler().y, 45.0f, 1e-3f);
    EXPECT_EQ(n.parent(), &p);
    EXPECT_EQ(p.child(0), &n);

    Node& m = w.create_node("m");
    m.set_local_position({0, 0, 1});
    m.set_parent(&p, false);
    expect_vec_near(m.local_position(), {0, 0, 1});
    expect_vec_near(m.position(), {11, 0, 0});  // p's forward is +x

    n.set_parent(nullptr, true);
    expect_vec_near(n.position(), {1, 1, 1});
    // Only m is left under p, now that n is a root again.
    EXPECT_EQ(p.child_count(), 1u);
    // A node cannot become its own descendant's child.
    p.set_parent(&m, true);
    EXPECT_EQ(p.parent(), nullptr);
}

TEST(Hierarchy, FindsChildrenByPathAndKeepsOrder) {
    World w;
    Node& root = w.create_node("root");
    Node& a = root.add_child("a");
    root.add_child("b");
    Node& c = a.add_child("c");
    EXPECT_EQ(root.find("a/c"), &c);
    // The node c exists, but under a; a path has to match at each level, or the result is null.
    EXPECT_EQ(root.find("b/c"), nullptr);
    EXPECT_EQ(root.child(1)->name(), "b");
    a.set_sibling_index(1);
    EXPECT_EQ(root.child(0)->name(), "b");
    // path() starts with the root's own name, while the paths given to find() start below the node
    // that is asked.
    EXPECT_EQ(c.path(), "root/a/c");
    EXPECT_EQ(w.find_node("c"), &c);
}
