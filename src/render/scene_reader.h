#pragma once
#include "render/frame.h"

namespace vb {
class Node;
class World;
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
    World* world_ = nullptr;
};

}  // namespace vb::render
