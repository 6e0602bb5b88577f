#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "render/geometry.h"

namespace vb {
struct Picture;
}

namespace vb::render {

// Meshes uploaded once per distinct shape; the handle indexes the uploaded list.
class MeshCache {
public:
    ~MeshCache();
    // The handle of the mesh with this key, calling make() and uploading only the first time.
    template <class Make>
    std::uint32_t get(std::uint64_t key, Make&& make) {
        if (auto it = by_key_.find(key); it != by_key_.end()) return it->second;
        return insert(key, make());
    }
    void draw(std::uint32_t handle) const;
    std::size_t size() const { return meshes_.size(); }

private:
    struct GpuMesh {
        std::uint32_t vao = 0, vbo = 0, ibo = 0;
        int count = 0;
    };
    std::uint32_t insert(std::uint64_t key, const Geometry& g);
    std::unordered_map<std::uint64_t, std::uint32_t> by_key_;
    std::vector<GpuMesh> meshes_;
};

// Pictures as GL textures, re-uploaded when the picture's version changes.
class TextureCache {
public:
    ~TextureCache();
    std::uint32_t get(const Picture& picture);
    std::size_t uploads() const { return uploads_; }

private:
    struct Entry {
        std::uint32_t texture = 0;
        std::uint32_t version = 0;
        int width = 0, height = 0;
    };
    std::unordered_map<const Picture*, Entry> entries_;
    std::size_t uploads_ = 0;
};

// Mixes a float into a running 64-bit key (for shape keys).
inline std::uint64_t key_mix(std::uint64_t h, float f) {
    std::uint32_t bits;
    static_assert(sizeof bits == sizeof f);
    __builtin_memcpy(&bits, &f, sizeof bits);
    return (h ^ bits) * 0x100000001B3ull;
}

}  // namespace vb::render
