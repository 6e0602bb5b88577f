/*
 * Builds world-space boxes from transforms and tests rays and capsules against them. The queries
 * move points into the box's own frame, where the box is just the range from -half to half on each
 * axis, and return points and normals in world space. That conversion uses plain dot products, so
 * it holds only while the axes are unit length and perpendicular, which from_local establishes.
 */
#include "engine/scene3d/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vb {

namespace {

Vec3 to_local(const OrientedBox& box, const Vec3& p) {
    const Vec3 d = p - box.center;
    return {glm::dot(d, box.axis[0]), glm::dot(d, box.axis[1]), glm::dot(d, box.axis[2])};
}

Vec3 to_world(const OrientedBox& box, const Vec3& local) {
    return box.center + box.axis[0] * local.x + box.axis[1] * local.y + box.axis[2] * local.z;
}

}  // namespace

OrientedBox OrientedBox::from_local(const Mat4& m, const Vec3& center, const Vec3& size) {
    OrientedBox box;
    box.center = Vec3(m * Vec4(center, 1.0f));
    for (int i = 0; i < 3; ++i) {
        const Vec3 column(m[i]);
        const float length = glm::length(column);
        // A zero-scaled axis keeps a sensible direction and a flat extent.
        box.axis[i] = length > 1e-12f ? column / length : (i == 0 ? kRight : i == 1 ? kUp : kForward);
        // The column length carries the scale: size 2 under scale 3 gives a half extent of 3.
        box.half[i] = std::abs(size[i]) * length * 0.5f;
    }
    // Re-orthonormalise: shear from non-uniform scale under rotation is dropped.
    box.axis[2] = glm::normalize(box.axis[2]);
    // The z axis keeps its direction, x loses its part along z, and y is rebuilt from the two.
    box.axis[0] = glm::normalize(box.axis[0] - box.axis[2] * glm::dot(box.axis[0], box.axis[2]));
    const Vec3 y = glm::cross(box.axis[2], box.axis[0]);
    // The cross product has a fixed handedness, so the sign test keeps y on the side of its
    // original column under a mirroring transform.
    box.axis[1] = glm::dot(y, box.axis[1]) < 0.0f ? -y : y;
    return box;
}

Vec3 OrientedBox::closest_point(const Vec3& p) const {
    // A point inside the box comes back unchanged, which capsule_box sees as a distance of about
    // zero.
    const Vec3 local = glm::clamp(to_local(*this, p), -half, half);
    return to_world(*this, local);
}

bool OrientedBox::contains(const Vec3& p) const {
    const Vec3 local = glm::abs(to_local(*this, p));
    return local.x <= half.x && local.y <= half.y && local.z <= half.z;
}

std::optional<RayBoxHit> ray_box(const Ray& ray, const OrientedBox& box, float max_distance) {
    const Vec3 o = to_local(box, ray.origin);
    // The comparisons are strict, so a ray starting exactly on a face can still hit it at distance
    // 0.
    if (std::abs(o.x) < box.half.x && std::abs(o.y) < box.half.y && std::abs(o.z) < box.half.z) return std::nullopt;
    float t_enter = -std::numeric_limits<float>::infinity();
    float t_exit = std::numeric_limits<float>::infinity();
    int enter_axis = -1;
    float enter_sign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float d = glm::dot(ray.direction, box.axis[i]);
        if (std::abs(d) < 1e-9f) {
            if (std::abs(o[i]) > box.half[i]) return std::nullopt;  // parallel and outside the slab
            continue;
        }
        // With half 1, origin -3 and d 1 this gives 2 and 4. From origin 3 with d -1 it gives 4
        // and 2, so the swap restores the order and the entry face becomes the positive one.
        float t0 = (-box.half[i] - o[i]) / d;
        float t1 = (box.half[i] - o[i]) / d;
        float sign = -1.0f;  // entering through the negative face
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1.0f;
        }
        // The ray is inside the box only once it is inside every slab, so the latest entry decides
        // both distance and face.
        if (t0 > t_enter) {
            t_enter = t0;
            enter_axis = i;
            enter_sign = sign;
        }
        t_exit = std::min(t_exit, t1);
    }
    // No axis is recorded when the direction is near zero along all three, and a negative entry
    // means the box lies behind the origin.
    if (enter_axis < 0 || t_enter > t_exit || t_enter < 0.0f || t_enter > max_distance) return std::nullopt;
    return RayBoxHit{t_enter, box.axis[enter_axis] * enter_sign};
}

float closest_on_segment(const Vec3& a, const Vec3& b, const Vec3& p) {
    const Vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A capsule whose ends coincide is handled as a sphere around a, without dividing by zero.
    if (len2 < 1e-12f) return 0.0f;
    return glm::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

std::optional<Penetration> capsule_box(const Capsule& capsule, const OrientedBox& box, float margin) {
    // Alternate projections between the segment and the box; for two convex sets this settles
    // on the closest pair within a few rounds.
    float t = closest_on_segment(capsule.a, capsule.b, box.center);
    Vec3 on_segment = glm::mix(capsule.a, capsule.b, t);
    Vec3 on_box = box.closest_point(on_segment);
    for (int i = 0; i < 6; ++i) {
        const float next = closest_on_segment(capsule.a, capsule.b, on_box);
        const Vec3 next_segment = glm::mix(capsule.a, capsule.b, next);
        const Vec3 next_box = box.closest_point(next_segment);
        const bool settled = std::abs(next - t) < 1e-6f;
        t = next;
        on_segment = next_segment;
        on_box = next_box;
        if (settled) break;
    }
    const Vec3 apart = on_segment - on_box;
    const float distance = glm::length(apart);
    if (distance > 1e-6f) {
        // With distance 0.7 and radius 0.5 the gap is 0.2: a margin of 0.3 reports it with depth
        // 0, a margin of 0 returns nothing.
        const float gap = distance - capsule.radius;
        if (gap >= margin) return std::nullopt;
        return Penetration{apart / distance, std::max(0.0f, -gap), gap, on_box};
    }
    // The core segment reaches into the box: leave along the box face nearest to it.
    const Vec3 local = to_local(box, on_segment);
    int best = 0;
    float best_room = box.half[0] - std::abs(local[0]);
    for (int i = 1; i < 3; ++i) {
        const float room = box.half[i] - std::abs(local[i]);
        if (room < best_room) {
            best_room = room;
            best = i;
        }
    }
    const float sign = local[best] < 0.0f ? -1.0f : 1.0f;
    // With half 1, local 0.8 and radius 0.5, the room is 0.2 and the depth 0.7.
    const float depth = best_room + capsule.radius;
    Vec3 on_face = local;
    on_face[best] = box.half[best] * sign;
    return Penetration{box.axis[best] * sign, depth, -depth, to_world(box, on_face)};
}

}  // namespace vb
