#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace vb {

// A range of indices drawn with one material: submesh i takes material slot i.
struct SubMesh {
    std::uint32_t first_index = 0;
    std::uint32_t index_count = 0;
};

// Immutable triangle mesh in local units, centred on the origin. Triangles are wound so that a
// face seen from the side its normal points to is counter-clockwise on screen after the camera's
// view and projection (see camera.h). Built once and shared; `id` lets a renderer cache buffers.
struct Mesh {
    std::uint64_t id = 0;
    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> submeshes;  // at least one
    Vec3 bounds_min{0.0f};
    Vec3 bounds_max{0.0f};

    // Shared, cached by their parameters. Sizes are full extents.
    static std::shared_ptr<const Mesh> box(const Vec3& size = Vec3(1.0f));
    // A box whose six faces are six submeshes: +x, -x, +y, -y, +z, -z (so the +z face, its
    // front, can take its own material).
    static std::shared_ptr<const Mesh> box_faces(const Vec3& size = Vec3(1.0f));
    // Upright along y.
    static std::shared_ptr<const Mesh> cylinder(float diameter = 1.0f, float height = 1.0f, int segments = 24);
    // Horizontal, facing +y.
    static std::shared_ptr<const Mesh> plane(const Vec2& size = Vec2(1.0f));
    // Vertical, facing -z (toward a camera that looks along +z at it).
    static std::shared_ptr<const Mesh> quad(const Vec2& size = Vec2(1.0f));
    static std::shared_ptr<const Mesh> sphere(float diameter = 1.0f, int segments = 16);

    // One mesh from several placed parts; each part becomes one submesh, in order. Not cached.
    struct Part {
        std::shared_ptr<const Mesh> mesh;
        Mat4 transform{1.0f};
    };
    static std::shared_ptr<const Mesh> combine(std::string name, const std::vector<Part>& parts);
};

}  // namespace vb
