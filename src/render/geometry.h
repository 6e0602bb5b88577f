#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace vb::render {

// Interleaved triangle geometry ready for upload: position, normal, uv.
struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

struct Geometry {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

// Procedural shapes centred on the origin. Triangles wind counter-clockwise seen from outside
// in our left-handed world (y up, +z forward).
Geometry make_box(const Vec3& size);
Geometry make_cylinder(float radius, float height, int segments = 24);
Geometry make_plane(const Vec2& size);  // in the xz plane, facing +y
Geometry make_quad(const Vec2& size);   // in the xy plane, facing -z (towards a default camera)

}  // namespace vb::render
