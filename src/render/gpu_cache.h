#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vb {
struct Mesh;
struct Picture;
class PictureLibrary;
}  // namespace vb

namespace vb::render {

// Meshes uploaded once, keyed by their id; the handle indexes the uploaded list.
class MeshCache {
public:
    ~MeshCache();
    std::uint32_t get(const Mesh& mesh);
    std::size_t submesh_count(std::uint32_t handle) const;
    // Draws `count` instances whose records (a mat4 then two vec4, `stride` bytes apart) start at
    // `offset` in `instance_buffer`; attribute locations 3 to 8.
    void draw_instanced(std::uint32_t handle, std::size_t submesh, std::uint32_t instance_buffer, std::size_t offset,
                        std::size_t stride, int count) const;
    std::size_t size() const { return meshes_.size(); }

private:
    struct Range {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };
    struct GpuMesh {
        std::uint32_t vao = 0, vbo = 0, ibo = 0;
        std::vector<Range> ranges;
    };
    std::uint32_t upload(const Mesh& mesh);
    std::unordered_map<std::uint64_t, std::uint32_t> by_id_;
    std::vector<GpuMesh> meshes_;
    std::vector<float> scratch_;
};

// Pictures as GL textures with their mipmaps, re-uploaded when the picture's version changes; a
// grey picture (most often a white mask tinted where it is drawn) as grey and alpha, half the
// memory.
// A picture still to be drawn is drawn on its first upload; a drawn picture then lets go of its
// pixels, the texture being the copy that counts (a new upload draws them again). Entries are
// keyed by the picture's address, which its world's library keeps for the world's life: clear()
// before drawing another world.
class TextureCache {
public:
    ~TextureCache();
    // The picture's texture, uploaded now if it is not up to date.
    std::uint32_t get(const Picture& picture);
    // Uploads pictures of the library that are not up to date, in the library's order, until
    // `texels` texels have gone up (at least one picture, so a big one is not left behind).
    // True when none is left: a frame that shows any of them then waits for nothing.
    bool upload_some(const PictureLibrary& pictures, std::size_t texels);
    // Every picture of the library not uploaded yet.
    void upload_all(const PictureLibrary& pictures);
    bool uploaded(const Picture& picture) const;
    void clear();
    std::size_t uploads() const { return uploads_; }
    // Whether every pixel of the uploaded picture is fully opaque.
    bool opaque(const Picture& picture) const;

private:
    struct Entry {
        std::uint32_t texture = 0;
        std::uint32_t version = 0;
        int width = 0, height = 0;
        bool opaque = false;
        bool failed = false;  // too few pixels for its size
        bool mask = false;    // grey: its grey and alpha alone are kept
    };
    std::unordered_map<const Picture*, Entry> entries_;
    std::size_t uploads_ = 0;
    std::vector<std::uint8_t> mip_a_, mip_b_;  // the levels being made, kept between uploads
    std::vector<std::uint8_t> grey_;           // a grey picture's level, two bytes a texel
};

}  // namespace vb::render
