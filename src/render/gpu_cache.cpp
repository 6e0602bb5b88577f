#include "render/gpu_cache.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <system_error>

#include "engine/core/mipmaps.h"
#include "engine/core/picture.h"
#include "engine/scene3d/mesh.h"

namespace vb::render {

MeshCache::~MeshCache() {
    for (auto& m : meshes_) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        glDeleteVertexArrays(1, &m.vao);
    }
}

std::uint32_t MeshCache::get(const Mesh& mesh) {
    if (auto it = by_id_.find(mesh.id); it != by_id_.end()) return it->second;
    const std::uint32_t handle = upload(mesh);
    by_id_.emplace(mesh.id, handle);
    return handle;
}

std::uint32_t MeshCache::upload(const Mesh& mesh) {
    // Interleaved position, normal, uv; missing normals or uvs read zero.
    constexpr int kFloats = 8;
    const std::size_t n = mesh.positions.size();
    scratch_.assign(n * kFloats, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        float* v = &scratch_[i * kFloats];
        v[0] = mesh.positions[i].x;
        v[1] = mesh.positions[i].y;
        v[2] = mesh.positions[i].z;
        if (i < mesh.normals.size()) {
            v[3] = mesh.normals[i].x;
            v[4] = mesh.normals[i].y;
            v[5] = mesh.normals[i].z;
        }
        if (i < mesh.uvs.size()) {
            v[6] = mesh.uvs[i].x;
            v[7] = mesh.uvs[i].y;
        }
    }
    GpuMesh m;
    m.vertices = std::uint32_t(n);
    for (std::size_t i = 0; i < n; ++i) {
        m.low = i == 0 ? mesh.positions[i] : glm::min(m.low, mesh.positions[i]);
        m.high = i == 0 ? mesh.positions[i] : glm::max(m.high, mesh.positions[i]);
    }
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(scratch_.size() * sizeof(float)), scratch_.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &m.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = kFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    const auto total = std::uint32_t(mesh.indices.size());
    for (const SubMesh& s : mesh.submeshes) {
        const std::uint32_t first = std::min(s.first_index, total);
        m.ranges.push_back({first, std::min(s.index_count, total - first)});
    }
    if (m.ranges.empty()) m.ranges.push_back({0, total});
    const auto handle = std::uint32_t(meshes_.size());
    meshes_.push_back(std::move(m));
    return handle;
}

bool MeshCache::read_back(std::uint32_t handle, std::size_t submesh, std::vector<float>& vertices,
                          std::vector<std::uint32_t>& indices) const {
    if (handle >= meshes_.size() || submesh >= meshes_[handle].ranges.size()) return false;
    const GpuMesh& m = meshes_[handle];
    const Range r = m.ranges[submesh];
    vertices.resize(std::size_t(m.vertices) * 8);
    indices.resize(r.count);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data());
    glBindBuffer(GL_COPY_READ_BUFFER, m.ibo);
    glGetBufferSubData(GL_COPY_READ_BUFFER, GLintptr(std::size_t(r.first) * sizeof(std::uint32_t)),
                       GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data());
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    for (std::uint32_t i : indices) {
        if (i >= m.vertices) return false;
    }
    return true;
}

void MeshCache::bounds(std::uint32_t handle, Vec3& low, Vec3& high) const {
    low = high = Vec3(0.0f);
    if (handle >= meshes_.size()) return;
    low = meshes_[handle].low;
    high = meshes_[handle].high;
}

std::size_t MeshCache::submesh_count(std::uint32_t handle) const {
    return handle < meshes_.size() ? meshes_[handle].ranges.size() : 0;
}

void MeshCache::draw_instanced(std::uint32_t handle, std::size_t submesh, std::uint32_t instance_buffer,
                               std::size_t offset, std::size_t stride, int count) const {
    if (handle >= meshes_.size() || count <= 0) return;
    const GpuMesh& m = meshes_[handle];
    if (submesh >= m.ranges.size()) return;
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instance_buffer);
    for (GLuint i = 0; i < 6; ++i) {
        glEnableVertexAttribArray(3 + i);
        glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, GLsizei(stride),
                              reinterpret_cast<void*>(offset + i * 4 * sizeof(float)));
        glVertexAttribDivisor(3 + i, 1);
    }
    const Range r = m.ranges[submesh];
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(r.count), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(std::size_t(r.first) * sizeof(std::uint32_t)), count);
}

TextureCache::~TextureCache() {
    if (worker_.joinable()) {
        {
            std::lock_guard lock(jobs_mutex_);
            stop_ = true;
        }
        jobs_ready_.notify_all();
        worker_.join();
    }
    clear();
}

void TextureCache::clear() {
    for (auto& [picture, e] : entries_) glDeleteTextures(1, &e.texture);
    entries_.clear();
    std::lock_guard lock(jobs_mutex_);
    ++generation_;
    to_paint_.clear();
    painted_.clear();
    in_flight_.clear();
}

bool TextureCache::painting() const {
    std::lock_guard lock(jobs_mutex_);
    return !to_paint_.empty() || busy_;
}

void TextureCache::paint_ahead() {
    std::unique_lock lock(jobs_mutex_);
    for (;;) {
        jobs_ready_.wait(lock, [this] { return stop_ || !to_paint_.empty(); });
        if (stop_) return;
        Job job = std::move(to_paint_.front());
        to_paint_.pop_front();
        busy_ = true;
        lock.unlock();
        job.rgba.assign(std::size_t(job.width) * std::size_t(job.height) * 4, 0);
        job.painter(job.rgba, job.width, job.height);
        job.painter = nullptr;
        lock.lock();
        busy_ = false;
        if (job.generation == generation_) painted_.push_back(std::move(job));
    }
}

namespace {

int mip_levels(int w, int h) {
    int levels = 1;
    while (w > 1 || h > 1) {
        w = mip_size(w);
        h = mip_size(h);
        ++levels;
    }
    return levels;
}

// Storage for every level at once, to be filled by glTexSubImage2D.
void allocate_levels(int levels, int w, int h, bool grey) {
    static const bool storage = epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_texture_storage");
    const GLenum format = grey ? GL_RG8 : GL_RGBA8;
    if (storage) {
        glTexStorage2D(GL_TEXTURE_2D, levels, format, w, h);
        return;
    }
    for (int level = 0; level < levels; ++level) {
        glTexImage2D(GL_TEXTURE_2D, level, GLint(format), w, h, 0, grey ? GL_RG : GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        w = mip_size(w);
        h = mip_size(h);
    }
}

// Whether every texel is a grey, whatever its alpha: most often a white mask on clear black,
// tinted where it is drawn (the rounded corners, round icons), which two bytes a texel hold
// exactly.
bool grey(const std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        if (rgba[i] != rgba[i + 1] || rgba[i] != rgba[i + 2]) return false;
    }
    return true;
}

}  // namespace

bool TextureCache::uploaded(const Picture& picture) const {
    const auto it = entries_.find(&picture);
    return it != entries_.end() && it->second.version == picture.version && (it->second.texture || it->second.failed);
}

std::uint32_t TextureCache::get(const Picture& picture) {
    if (picture.width <= 0 || picture.height <= 0) return 0;
    Entry& e = entries_[&picture];
    if ((e.texture || e.failed) && e.version == picture.version) return e.texture;
    const std::vector<std::uint8_t>& rgba = picture.pixels();
    if (rgba.size() < std::size_t(picture.width) * std::size_t(picture.height) * 4) {
        // Too few pixels for its size: nothing to draw, and not asked for again until it changes.
        if (e.texture) glDeleteTextures(1, &e.texture);
        e = Entry{};
        e.version = picture.version;
        e.failed = true;
        return 0;
    }
    // A texture's storage is made once, every level at once, and only filled afterwards: the
    // driver then holds one block for the picture and its mipmaps, never a copy per level given.
    // A grey picture keeps its grey and its alpha, read back as that grey in all three colours.
    const bool mask = grey(rgba);
    if (e.texture && (e.width != picture.width || e.height != picture.height || e.mask != mask)) {
        glDeleteTextures(1, &e.texture);
        e.texture = 0;
    }
    const bool fresh = !e.texture;
    if (fresh) glGenTextures(1, &e.texture);
    glBindTexture(GL_TEXTURE_2D, e.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, mask ? 2 : 4);
    int w = picture.width, h = picture.height, level = 0;
    const int levels = mip_levels(w, h);
    if (fresh) allocate_levels(levels, w, h, mask);
    // Mipmaps keep a floor or a wall picture seen from afar from shimmering. They are made here
    // rather than by the driver, which on a software renderer compiles code for every picture.
    const std::uint8_t* pixels = rgba.data();
    for (;;) {
        const std::size_t texels = std::size_t(w) * std::size_t(h);
        if (mask) {
            grey_.resize(texels * 2);
            for (std::size_t i = 0; i < texels; ++i) {
                grey_[i * 2] = pixels[i * 4];
                grey_[i * 2 + 1] = pixels[i * 4 + 3];
            }
            glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, w, h, GL_RG, GL_UNSIGNED_BYTE, grey_.data());
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        }
        if (level + 1 == levels) break;
        std::vector<std::uint8_t>& next = level % 2 == 0 ? mip_a_ : mip_b_;
        next_mip_level({pixels, texels * 4}, w, h, next);
        w = mip_size(w);
        h = mip_size(h);
        pixels = next.data();
        ++level;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (fresh) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if (mask) {
            const GLint grey_with_alpha[4] = {GL_RED, GL_RED, GL_RED, GL_GREEN};
            glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, grey_with_alpha);
        }
    }
    e.version = picture.version;
    e.failed = false;
    e.mask = mask;
    e.width = picture.width;
    e.height = picture.height;
    e.opaque = true;
    for (std::size_t i = 3; i < rgba.size() && e.opaque; i += 4) e.opaque = rgba[i] == 255;
    // The middle between the slice borders, in one pass: whether all of it is solid, and whether
    // all of it is one colour.
    const int b = picture.slice_border;
    const bool sliced = b > 0 && picture.width > 2 * b && picture.height > 2 * b;
    e.centre_opaque = sliced;
    e.centre_colour.reset();
    if (sliced) {
        const std::uint8_t* first = &rgba[(std::size_t(b) * std::size_t(picture.width) + std::size_t(b)) * 4];
        bool uniform = true;
        for (int y = b; y < picture.height - b && (uniform || e.centre_opaque); ++y) {
            const std::size_t row = std::size_t(y) * std::size_t(picture.width);
            for (int x = b; x < picture.width - b; ++x) {
                const std::uint8_t* px = &rgba[(row + std::size_t(x)) * 4];
                e.centre_opaque = e.centre_opaque && px[3] == 255;
                uniform = uniform && std::equal(first, first + 4, px);
            }
        }
        // A grey picture keeps its grey and alpha: the texture gives its grey back in all three.
        if (uniform) {
            const float grey = float(first[0]) / 255.0f;
            e.centre_colour = mask ? Vec4(grey, grey, grey, float(first[3]) / 255.0f)
                                   : Vec4(float(first[0]), float(first[1]), float(first[2]), float(first[3])) / 255.0f;
        }
    }
    ++uploads_;
    // The texture is the copy that counts now; a drawn picture's painter can make the pixels
    // again for another upload.
    picture.drop_pixels();
    return e.texture;
}

bool TextureCache::opaque(const Picture& picture) const {
    const auto it = entries_.find(&picture);
    return it != entries_.end() && it->second.texture && it->second.opaque;
}

bool TextureCache::centre_opaque(const Picture& picture) const {
    const auto it = entries_.find(&picture);
    return it != entries_.end() && it->second.texture && it->second.centre_opaque;
}

std::optional<Vec4> TextureCache::centre_colour(const Picture& picture) const {
    const auto it = entries_.find(&picture);
    if (it == entries_.end() || !it->second.texture) return std::nullopt;
    return it->second.centre_colour;
}

bool TextureCache::upload_some(const PictureLibrary& pictures, std::size_t texels) {
    // What the worker has painted goes to its picture, unless the picture changed since.
    {
        std::lock_guard lock(jobs_mutex_);
        while (!painted_.empty()) {
            taken_.push_back(std::move(painted_.front()));
            painted_.pop_front();
        }
    }
    for (Job& job : taken_) {
        const auto it = in_flight_.find(job.picture);
        if (it == in_flight_.end() || it->second != job.version) continue;
        in_flight_.erase(it);
        if (job.picture->version == job.version && !uploaded(*job.picture))
            job.picture->take_painted(std::move(job.rgba));
    }
    taken_.clear();
    // Then, in the library's order: a picture that holds its pixels goes up within the frame's
    // share; one still to be drawn is sent to the worker, a few at a time.
    constexpr std::size_t kInFlight = 4;
    struct State {
        std::size_t left;
        bool done;
    } state{texels, true};
    pictures.each([this, &state](const Picture& p) {
        if (!p.upload_ahead || uploaded(p) || p.width <= 0 || p.height <= 0) return;
        state.done = false;
        const bool to_draw = p.painter && (p.paints == 0 || p.dropped);
        if (!to_draw) {
            if (state.left == 0) return;
            get(p);
            const std::size_t size = std::size_t(p.width) * std::size_t(p.height);
            state.left = size >= state.left ? 0 : state.left - size;
            return;
        }
        const auto it = in_flight_.find(&p);
        if (it != in_flight_.end() && it->second == p.version) return;
        if (in_flight_.size() >= kInFlight) return;
        Job job;
        job.picture = &p;
        job.version = p.version;
        job.width = p.width;
        job.height = p.height;
        job.painter = p.painter;
        in_flight_[&p] = p.version;
        std::lock_guard lock(jobs_mutex_);
        job.generation = generation_;
        to_paint_.push_back(std::move(job));
        jobs_ready_.notify_one();
    });
    if (!in_flight_.empty() && !worker_.joinable()) {
        try {
            worker_ = std::thread([this] { paint_ahead(); });
        } catch (const std::system_error&) {
            // No thread to be had: the frames paint them, within their share.
            std::lock_guard lock(jobs_mutex_);
            to_paint_.clear();
            in_flight_.clear();
            pictures.each([this, &state](const Picture& p) {
                if (!p.upload_ahead || uploaded(p) || state.left == 0 || p.width <= 0 || p.height <= 0) return;
                get(p);
                const std::size_t size = std::size_t(p.width) * std::size_t(p.height);
                state.left = size >= state.left ? 0 : state.left - size;
            });
        }
    }
    // With every picture up, the levels' scratch room goes: it is as big as the biggest picture's
    // next level, and a picture made later (one shown only when chosen) is a rare upload that
    // can make its own.
    if (state.done && in_flight_.empty()) {
        std::vector<std::uint8_t>().swap(mip_a_);
        std::vector<std::uint8_t>().swap(mip_b_);
        std::vector<std::uint8_t>().swap(grey_);
    }
    return state.done;
}

}  // namespace vb::render
