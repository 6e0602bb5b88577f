#pragma once
#include <optional>

#include "engine/core/math.h"

namespace vb {

// A ray with a unit direction, in world units.
struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
    Vec3 point_at(float distance) const { return origin + direction * distance; }
};

// A box with unit axes; half extents are in world units along each axis.
struct OrientedBox {
    Vec3 center{0.0f};
    Vec3 axis[3] = {kRight, kUp, kForward};
    Vec3 half{0.5f};

    // Builds the world box of a centre/size box given in the local space of `local_to_world`.
    // Shear from non-uniform scale under rotation is dropped; negative scale is taken by size.
    static OrientedBox from_local(const Mat4& local_to_world, const Vec3& center, const Vec3& size);
    Vec3 closest_point(const Vec3& p) const;
    bool contains(const Vec3& p) const;
};

struct RayBoxHit {
    float distance = 0.0f;
    Vec3 normal{0.0f};  // outward normal of the face the ray enters
};

// Entry hit of a ray (unit direction) within [0, max_distance]. A ray that starts inside the
// box does not hit it, so a camera standing in a collider still sees past it.
std::optional<RayBoxHit> ray_box(const Ray& ray, const OrientedBox& box, float max_distance);

// A vertical-or-not segment swept by a radius.
struct Capsule {
    Vec3 a{0.0f};  // centre of one end sphere
    Vec3 b{0.0f};  // centre of the other
    float radius = 0.5f;
};

struct Penetration {
    Vec3 normal{0.0f};   // unit, from the box toward the capsule
    float depth = 0.0f;  // how far the capsule must move along normal to just touch
    float gap = 0.0f;    // signed surface distance: negative when overlapping
    Vec3 point{0.0f};    // the box's point nearest the capsule's core
};

// Capsule against box by alternating closest-point projection. Returns a result when the
// surfaces are closer than `margin` (overlap or near touch), nothing otherwise.
std::optional<Penetration> capsule_box(const Capsule& capsule, const OrientedBox& box, float margin = 0.0f);

// Closest point to p on segment ab, as the parameter in [0, 1].
float closest_on_segment(const Vec3& a, const Vec3& b, const Vec3& p);

}  // namespace vb
