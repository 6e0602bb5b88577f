/*
 * Builds box, cylinder, plane, quad and sphere geometry in code and joins placed meshes into one.
 * The shape functions turn their parameters into a text key, and a build lambda runs only when
 * that key has no mesh yet. Builders append vertices and indices without caring which way a
 * triangle turns, then the winding pass swaps corners by comparing against the normals, so normals
 * must be in place first. A last step fills in submeshes, bounds and id, after which the mesh is
 * shared as const. Combined meshes skip the cache and are new on every call.
 */
#include "engine/scene3d/mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>

#include <glm/gtc/constants.hpp>

namespace vb {

namespace {

// Counts from 1, so 0 remains the id of a mesh that was not finished. The counter is atomic
// because combine() gets here without holding a cache lock.
std::uint64_t next_id() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

// The camera mirrors z (camera.h), so in world terms a front face must turn the other way
// round from the usual right-handed rule: cross(b - a, c - a) points away from its normal.
void fix_winding(Mesh& m, std::size_t first_index) {
    // The three corner normals are summed, so smooth shapes are judged by their average direction.
    // A triangle with no area has a zero cross product and is left as it is.
    for (std::size_t i = first_index; i + 2 < m.indices.size(); i += 3) {
        const Vec3& a = m.positions[m.indices[i]];
        const Vec3& b = m.positions[m.indices[i + 1]];
        const Vec3& c = m.positions[m.indices[i + 2]];
        const Vec3 n = m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
        if (glm::dot(glm::cross(b - a, c - a), n) > 0.0f) std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
}

// Must run after the last vertex and index are added, since the fallback submesh spans all indices
// present now. Bounds start from the first vertex rather than zero, which would wrongly pull the
// origin into an off-centre mesh; an empty mesh keeps zero bounds.
void finish(Mesh& m) {
    if (m.submeshes.empty()) m.submeshes.push_back({0, static_cast<std::uint32_t>(m.indices.size())});
    if (!m.positions.empty()) {
        m.bounds_min = m.bounds_max = m.positions.front();
        for (const Vec3& p : m.positions) {
            m.bounds_min = glm::min(m.bounds_min, p);
            m.bounds_max = glm::max(m.bounds_max, p);
        }
    }
    m.id = next_id();
}

// Grows the three arrays together, so one index addresses position, normal and uv alike.
std::uint32_t vertex(Mesh& m, const Vec3& p, const Vec3& n, const Vec2& uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    return static_cast<std::uint32_t>(m.positions.size() - 1);
}

// u and v are half edges: corners lie at center ± u ± v, so a face 2 wide takes a u of length 1.
void quad_face(Mesh& m, const Vec3& center, const Vec3& u, const Vec3& v, const Vec3& normal) {
    const std::size_t first = m.indices.size();
    const std::uint32_t i0 = vertex(m, center - u - v, normal, {0.0f, 0.0f});
    const std::uint32_t i1 = vertex(m, center + u - v, normal, {1.0f, 0.0f});
    const std::uint32_t i2 = vertex(m, center + u + v, normal, {1.0f, 1.0f});
    const std::uint32_t i3 = vertex(m, center - u + v, normal, {0.0f, 1.0f});
    m.indices.insert(m.indices.end(), {i0, i1, i2, i0, i2, i3});
    fix_winding(m, first);
}

// Faces share no vertices, because each corner needs a different normal and uv per face: 24
// vertices and 36 indices in all.
Mesh make_box(const Vec3& size, bool face_submeshes) {
    Mesh m;
    const Vec3 h = size * 0.5f;
    struct Face {
        Vec3 normal, u, v;
    };
    // +x, -x, +y, -y, +z, -z; u runs along the picture's width, v up its height.
    const Face faces[6] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& f : faces) {
        const std::uint32_t first = static_cast<std::uint32_t>(m.indices.size());
        // Multiplying by h componentwise picks the half extent of each axis. Size (2, 4, 6) gives
        // h = (1, 2, 3), so the +x face is centred at (1, 0, 0) with u = (0, 0, 3) and v = (0, 2,
        // 0).
        quad_face(m, f.normal * h, f.u * h, f.v * h, f.normal);
        if (face_submeshes) m.submeshes.push_back({first, 6});
    }
    return m;
}

// The statics exist once per Build type, so every calling lambda has its own map and lock.
// Building happens under the lock, so two threads asking for the same key get one mesh. Entries
// are never removed. If build throws, the slot stays null and the next call tries again.
template <class Build>
std::shared_ptr<const Mesh> cached(const std::string& key, Build build) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const Mesh>> cache;
    std::lock_guard lock(mutex);
    auto& slot = cache[key];
    if (!slot) {
        Mesh m = build();
        m.name = key;
        finish(m);
        slot = std::make_shared<const Mesh>(std::move(m));
    }
    return slot;
}

// Unused parameters stay in the key as zeros: a 1 by 2 by 3 box is "box 1 2 3 0". Sizes that print
// alike under %g share a mesh.
std::string key_of(const char* kind, float a, float b = 0.0f, float c = 0.0f, int n = 0) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%s %g %g %g %d", kind, a, b, c, n);
    return buffer;
}

}  // namespace

std::shared_ptr<const Mesh> Mesh::box(const Vec3& size) {
    return cached(key_of("box", size.x, size.y, size.z), [&] { return make_box(size, false); });
}

std::shared_ptr<const Mesh> Mesh::box_faces(const Vec3& size) {
    return cached(key_of("box_faces", size.x, size.y, size.z), [&] { return make_box(size, true); });
}

std::shared_ptr<const Mesh> Mesh::cylinder(float diameter, float height, int segments) {
    // Clamped before the key is made, so 0 and 3 segments find the same entry.
    segments = std::max(segments, 3);
    return cached(key_of("cylinder", diameter, height, 0.0f, segments), [&] {
        Mesh m;
        const float r = diameter * 0.5f;
        const float hh = height * 0.5f;
        const float step = glm::two_pi<float>() / static_cast<float>(segments);
        // Runs one past the last segment: the seam column is doubled so that u can be 0 on one
        // side and 1 on the other. 24 segments give 25 columns.
        for (int i = 0; i <= segments; ++i) {
            const float a = step * static_cast<float>(i);
            const Vec3 n(std::sin(a), 0.0f, std::cos(a));
            const float u = static_cast<float>(i) / static_cast<float>(segments);
            vertex(m, n * r + Vec3(0, -hh, 0), n, {u, 0.0f});
            vertex(m, n * r + Vec3(0, hh, 0), n, {u, 1.0f});
        }
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
            const std::uint32_t b0 = i * 2, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
            m.indices.insert(m.indices.end(), {b0, b1, t1, b0, t1, t0});
        }
        // The caps repeat the rim vertices because their normals point along y, not outward.
        for (float side : {1.0f, -1.0f}) {
            const Vec3 n(0.0f, side, 0.0f);
            const std::uint32_t centre = vertex(m, Vec3(0.0f, side * hh, 0.0f), n, {0.5f, 0.5f});
            for (int i = 0; i <= segments; ++i) {
                const float a = step * static_cast<float>(i);
                vertex(m, Vec3(std::sin(a) * r, side * hh, std::cos(a) * r), n,
                       {0.5f + std::sin(a) * 0.5f, 0.5f + std::cos(a) * 0.5f});
            }
            for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
                // Both caps use the same index order, which suits only one of them; fix_winding()
                // below turns the other.
                m.indices.insert(m.indices.end(), {centre, centre + 1 + i, centre + 2 + i});
            }
        }
        fix_winding(m, 0);
        return m;
    });
}

std::shared_ptr<const Mesh> Mesh::plane(const Vec2& size) {
    return cached(key_of("plane", size.x, size.y), [&] {
        Mesh m;
        quad_face(m, Vec3(0.0f), Vec3(size.x * 0.5f, 0, 0), Vec3(0, 0, size.y * 0.5f), kUp);
        return m;
    });
}

std::shared_ptr<const Mesh> Mesh::quad(const Vec2& size) {
    return cached(key_of("quad", size.x, size.y), [&] {
        Mesh m;
        quad_face(m, Vec3(0.0f), Vec3(size.x * 0.5f, 0, 0), Vec3(0, size.y * 0.5f, 0), -kForward);
        return m;
    });
}

std::shared_ptr<const Mesh> Mesh::sphere(float diameter, int segments) {
    // Four segments is the least that gives two rings, and so a row of vertices between the poles.
    segments = std::max(segments, 4);
    return cached(key_of("sphere", diameter, 0.0f, 0.0f, segments), [&] {
        Mesh m;
        const float r = diameter * 0.5f;
        const int rings = segments / 2;
        for (int y = 0; y <= rings; ++y) {
            const float v = static_cast<float>(y) / static_cast<float>(rings);
            const float polar = v * glm::pi<float>();
            for (int x = 0; x <= segments; ++x) {
                const float u = static_cast<float>(x) / static_cast<float>(segments);
                const float a = u * glm::two_pi<float>();
                // polar starts at the bottom pole, so v rises with y.
                const Vec3 n(std::sin(polar) * std::sin(a), -std::cos(polar), std::sin(polar) * std::cos(a));
                vertex(m, n * r, n, {u, v});
            }
        }
        const std::uint32_t row = static_cast<std::uint32_t>(segments + 1);
        for (std::uint32_t y = 0; y < static_cast<std::uint32_t>(rings); ++y) {
            for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(segments); ++x) {
                const std::uint32_t a = y * row + x, b = a + 1, c = a + row, d = c + 1;
                // At a pole a whole row falls on one point, so one triangle of each cell there
                // would have no area and is left out. 16 segments and 8 rings give 16 * (2 * 8 -
                // 2) = 224 triangles.
                if (y != 0) m.indices.insert(m.indices.end(), {a, b, d});
                if (y + 1 != static_cast<std::uint32_t>(rings)) m.indices.insert(m.indices.end(), {a, d, c});
            }
        }
        fix_winding(m, 0);
        return m;
    });
}

std::shared_ptr<const Mesh> Mesh::combine(std::string name, const std::vector<Part>& parts) {
    Mesh m;
    m.name = std::move(name);
    for (const Part& part : parts) {
        // A part without a mesh adds no submesh, so later parts move down one material slot.
        if (!part.mesh) continue;
        const std::uint32_t base = static_cast<std::uint32_t>(m.positions.size());
        const std::uint32_t first = static_cast<std::uint32_t>(m.indices.size());
        // The inverse transpose keeps normals perpendicular to their surface under uneven scale;
        // it needs a transform that can be inverted, so no axis may be scaled to zero.
        const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
        for (std::size_t i = 0; i < part.mesh->positions.size(); ++i) {
            m.positions.push_back(Vec3(part.transform * Vec4(part.mesh->positions[i], 1.0f)));
            m.normals.push_back(glm::normalize(normal_matrix * part.mesh->normals[i]));
            m.uvs.push_back(part.mesh->uvs[i]);
        }
        for (std::uint32_t index : part.mesh->indices) m.indices.push_back(base + index);
        fix_winding(m, first);  // a mirroring transform turns faces round
        // Covers the whole part, so any submeshes within its source mesh merge into one.
        m.submeshes.push_back({first, static_cast<std::uint32_t>(m.indices.size()) - first});
    }
    finish(m);
    return std::make_shared<const Mesh>(std::move(m));
}

}  // namespace vb
