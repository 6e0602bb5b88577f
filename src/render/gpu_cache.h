#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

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
    // The box around the uploaded mesh's positions (both corners zero for an unknown one).
    void bounds(std::uint32_t handle, Vec3& low, Vec3& high) const;
    // The uploaded vertices (position, normal, uv: 8 floats each) and the submesh's indices, read
    // back from the GPU, for tools that write a frame's triangles out. False for an unknown one.
    bool read_back(std::uint32_t handle, std::size_t submesh, std::vector<float>& vertices,
                   std::vector<std::uint32_t>& indices) const;

private:
    struct Range {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };
    struct GpuMesh {
        std::uint32_t vao = 0, vbo = 0, ibo = 0;
        std::uint32_t vertices = 0;
        Vec3 low{0.0f}, high{0.0f};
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
    // Uploads pictures of the library that are to be uploaded ahead and are not up to date, in
    // the library's order, until `texels` texels have gone up (at least one picture, so a big one is not left behind).
    // A drawn picture is painted ahead on a worker thread first, so that the frame only makes its mipmaps and uploads
    // it. True when none is left: a frame that shows any of them then waits for nothing.
    bool upload_some(const PictureLibrary& pictures, std::size_t texels);
    // Whether the worker has pictures to paint or is painting one.
    bool painting() const;
    bool uploaded(const Picture& picture) const;
    void clear();
    std::size_t uploads() const { return uploads_; }
    // Whether every pixel of the uploaded picture is fully opaque.
    bool opaque(const Picture& picture) const;
    // Whether every pixel between the uploaded picture's slice borders is fully opaque (false for
    // a picture with no borders): the middle of a sliced panel then hides what is under it.
    bool centre_opaque(const Picture& picture) const;
    // The one colour of every pixel between the uploaded picture's slice borders, as the texture
    // gives it back, if they are all the same: the middle of a sliced panel drawn at its size or
    // larger is then a plain rectangle of that colour, with no picture to read at each pixel.
    std::optional<Vec4> centre_colour(const Picture& picture) const;

private:
    struct Entry {
        std::uint32_t texture = 0;
        std::uint32_t version = 0;
        int width = 0, height = 0;
        bool opaque = false;
        bool centre_opaque = false;
        std::optional<Vec4> centre_colour;
        bool failed = false;  // too few pixels for its size
        bool mask = false;    // grey: its grey and alpha alone are kept
    };
    std::unordered_map<const Picture*, Entry> entries_;
    std::size_t uploads_ = 0;

    // Painting ahead: the worker runs a copy of a picture's painter into a buffer of its own and
    // never touches the picture; the frame hands the pixels to the picture and uploads it.
    struct Job {
        const Picture* picture = nullptr;  // a key only, for the frame that takes the result
        std::uint32_t version = 0;
        std::uint64_t generation = 0;  // results of a cleared cache are thrown away
        int width = 0, height = 0;
        std::function<void(std::vector<std::uint8_t>&, int, int)> painter;
        std::vector<std::uint8_t> rgba;
    };
    void paint_ahead();
    std::thread worker_;
    mutable std::mutex jobs_mutex_;
    std::condition_variable jobs_ready_;
    std::deque<Job> to_paint_, painted_;
    std::vector<Job> taken_;  // painted jobs being handed over, kept between frames
    std::unordered_map<const Picture*, std::uint32_t> in_flight_;  // picture -> version sent
    std::uint64_t generation_ = 0;
    bool stop_ = false;
    bool busy_ = false;                        // the worker is painting
    std::vector<std::uint8_t> mip_a_, mip_b_;  // the levels being made, kept while pictures go up
    std::vector<std::uint8_t> grey_;           // a grey picture's level, two bytes a texel
};

}  // namespace vb::render
