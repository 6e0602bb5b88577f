#include "render/geometry.h"

#include <cmath>

namespace vb::render {
namespace {

// One flat face: `origin` is the corner at uv (0,0); u and v span it.
void add_face(Geometry& g, const Vec3& origin, const Vec3& u, const Vec3& v, const Vec3& normal) {
    const auto base = std::uint32_t(g.vertices.size());
    g.vertices.push_back({origin, normal, {0, 0}});
    g.vertices.push_back({origin + u, normal, {1, 0}});
    g.vertices.push_back({origin + u + v, normal, {1, 1}});
    g.vertices.push_back({origin + v, normal, {0, 1}});
    // Wind so that the face is counter-clockwise when seen from the side its normal points to,
    // in a left-handed frame: u x v follows the left-hand rule.
    const bool matches = glm::dot(glm::cross(u, v), normal) > 0.0f;
    if (matches) {
        g.indices.insert(g.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    } else {
        g.indices.insert(g.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

}  // namespace

Geometry make_box(const Vec3& size) {
    Geometry g;
    const Vec3 h = size * 0.5f;
    const Vec3 x{size.x, 0, 0}, y{0, size.y, 0}, z{0, 0, size.z};
    add_face(g, {-h.x, -h.y, -h.z}, x, y, {0, 0, -1});  // back (-z)
    add_face(g, {h.x, -h.y, h.z}, -x, y, {0, 0, 1});    // front (+z)
    add_face(g, {-h.x, -h.y, h.z}, -z, y, {-1, 0, 0});  // left
    add_face(g, {h.x, -h.y, -h.z}, z, y, {1, 0, 0});    // right
    add_face(g, {-h.x, h.y, -h.z}, x, z, {0, 1, 0});    // top
    add_face(g, {-h.x, -h.y, h.z}, x, -z, {0, -1, 0});  // bottom
    return g;
}

Geometry make_plane(const Vec2& size) {
    Geometry g;
    add_face(g, {-size.x * 0.5f, 0, -size.y * 0.5f}, {size.x, 0, 0}, {0, 0, size.y}, {0, 1, 0});
    return g;
}

Geometry make_quad(const Vec2& size) {
    Geometry g;
    add_face(g, {-size.x * 0.5f, -size.y * 0.5f, 0}, {size.x, 0, 0}, {0, size.y, 0}, {0, 0, -1});
    return g;
}

Geometry make_cylinder(float radius, float height, int segments) {
    Geometry g;
    const float h = height * 0.5f;
    const float step = 6.28318530718f / float(segments);
    // Side: a ring of quads with smooth normals.
    for (int i = 0; i <= segments; ++i) {
        const float a = step * float(i);
        const Vec3 n{std::cos(a), 0, std::sin(a)};
        const float u = float(i) / float(segments);
        g.vertices.push_back({n * radius + Vec3{0, -h, 0}, n, {u, 0}});
        g.vertices.push_back({n * radius + Vec3{0, h, 0}, n, {u, 1}});
    }
    for (int i = 0; i < segments; ++i) {
        const auto b = std::uint32_t(i * 2);
        g.indices.insert(g.indices.end(), {b, b + 1, b + 2, b + 2, b + 1, b + 3});
    }
    // Caps: fans around a centre vertex.
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap == 0 ? h : -h;
        const Vec3 n{0, cap == 0 ? 1.0f : -1.0f, 0};
        const auto centre = std::uint32_t(g.vertices.size());
        g.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
        for (int i = 0; i <= segments; ++i) {
            const float a = step * float(i);
            g.vertices.push_back({{std::cos(a) * radius, y, std::sin(a) * radius}, n,
                                  {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
        }
        for (int i = 0; i < segments; ++i) {
            const auto a = centre + 1 + std::uint32_t(i);
            if (cap == 0) {
                g.indices.insert(g.indices.end(), {centre, a + 1, a});
            } else {
                g.indices.insert(g.indices.end(), {centre, a, a + 1});
            }
        }
    }
    return g;
}

}  // namespace vb::render
