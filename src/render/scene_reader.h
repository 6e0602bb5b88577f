#pragma once
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "render/frame.h"

namespace vb {
class Node;
class World;
struct Mesh;
}  // namespace vb

namespace vb::render {

class MeshCache;
class TextureCache;

// Turns the world's 3D content into a SceneFrame each frame: the main camera and its
// post-processing, every active mesh renderer slot, every live particle marker.
class SceneReader {
public:
    void read(World& world, MeshCache& meshes, TextureCache& textures, SceneFrame& out);

private:
    void visit(Node& node, MeshCache& meshes, TextureCache& textures, SceneFrame& out);
    // How each submesh of the mesh is closed (see SceneDraw::solid), worked out once a mesh.
    const std::vector<std::int8_t>& solid_submeshes(const Mesh& mesh);

    struct MeshShape {
        std::vector<std::int8_t> solid;
        std::uint64_t last_used = 0;
    };
    World* world_ = nullptr;
    std::unordered_map<std::uint64_t, MeshShape> shapes_;  // by mesh id
    std::uint64_t frame_ = 0;
};

// Whether the triangles (`indices` into `positions`) close up into a solid: every edge is shared
// with a triangle that runs it the other way round. 1 when they are wound counter-clockwise seen
// from outside in right-handed coordinates (the volume they enclose comes out positive), -1 when
// clockwise, 0 when they do not close up.
int solid_winding(std::span<const Vec3> positions, std::span<const std::uint32_t> indices);

}  // namespace vb::render
