/*
 * Flattens the world's active nodes into a SceneFrame. read() clears the frame, takes the view and
 * bloom settings from the main camera, then walks the node tree depth first through visit(), which
 * appends mesh draws and live particles. Whether a submesh closes up is costly to work out, so
 * solid_winding() runs when a mesh id first turns up and the answers stay in shapes_ until the
 * mesh goes unused. read() has to set world_ before the walk, as visit() looks pictures up through
 * it.
 */
#include "render/scene_reader.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/world.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/mesh_renderer.h"
#include "engine/scene3d/particle_marker.h"
#include "engine/scene3d/post_processing.h"
#include "render/gpu_cache.h"

namespace vb::render {

// Welds corners by position, then makes two tests over the triangles: directed edges must pair off
// with their reverses, and the sign of the summed volume tells which way the faces look. Empty
// input, an index count that is not a multiple of three, or an index out of range gives 0.
int solid_winding(std::span<const Vec3> positions, std::span<const std::uint32_t> indices) {
    if (indices.empty() || indices.size() % 3 != 0) return 0;
    for (std::uint32_t i : indices) {
        if (i >= positions.size()) return 0;
    }
    // Corners that share a position are one corner: faces carry their own vertices for their
    // normals, so indices alone would show every box as six loose squares.
    using Key = std::tuple<long long, long long, long long>;
    // Rounds to a ten-thousandth of a unit, so 0.5 and 0.50001 both become 5000 and weld. Integer
    // keys also give the sort below an exact order.
    auto key = [&](std::uint32_t i) {
        const Vec3 p = positions[i] * 1e4f;
        return Key{std::llround(p.x), std::llround(p.y), std::llround(p.z)};
    };
    std::vector<std::pair<Key, std::uint32_t>> corners;
    corners.reserve(positions.size());
    for (std::uint32_t i = 0; i < positions.size(); ++i) corners.emplace_back(key(i), i);
    std::sort(corners.begin(), corners.end());
    std::vector<std::uint32_t> corner_of(positions.size());
    std::uint32_t id = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // Sorting has put equal keys side by side, so the id goes up only where the key changes: a
        // box with 24 vertices gets ids 0 to 7.
        if (i > 0 && corners[i].first != corners[i - 1].first) ++id;
        corner_of[corners[i].second] = id;
    }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> edges;
    edges.reserve(indices.size());
    double volume = 0.0;
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        const std::uint32_t a = corner_of[indices[t]], b = corner_of[indices[t + 1]], c = corner_of[indices[t + 2]];
        if (a == b || b == c || c == a) continue;  // a sliver adds no surface
        edges.insert(edges.end(), {{a, b}, {b, c}, {c, a}});
        const Vec3& p0 = positions[indices[t]];
        const Vec3& p1 = positions[indices[t + 1]];
        const Vec3& p2 = positions[indices[t + 2]];
        // Six times the signed volume of the tetrahedron from the origin to this triangle. Over a
        // closed surface the parts outside cancel, wherever the origin lies, and only the sign of
        // the sum is used.
        volume += double(glm::dot(p0, glm::cross(p1, p2)));
    }
    if (edges.empty() || volume == 0.0) return 0;
    std::sort(edges.begin(), edges.end());
    // Each edge as often one way round as the other.
    for (std::size_t i = 0; i < edges.size();) {
        // Edges i to j are one run of equal pairs. If (2,5) occurs twice, (5,2) must too; the rim
        // of an open sheet has no reverse and ends the search with 0.
        std::size_t j = i;
        while (j < edges.size() && edges[j] == edges[i]) ++j;
        const std::pair<std::uint32_t, std::uint32_t> back{edges[i].second, edges[i].first};
        const auto [lo, hi] = std::equal_range(edges.begin(), edges.end(), back);
        if (std::size_t(hi - lo) != j - i) return 0;
        i = j;
    }
    return volume > 0.0 ? 1 : -1;
}

// The reference stays good while other meshes are added, since unordered_map does not move its
// entries; read() erases entries only after the walk.
const std::vector<std::int8_t>& SceneReader::solid_submeshes(const Mesh& mesh) {
    auto [it, added] = shapes_.try_emplace(mesh.id);
    MeshShape& shape = it->second;
    shape.last_used = frame_;
    if (added) {
        for (const SubMesh& sub : mesh.submeshes) {
            // Clamped so that the subspan stays inside the index list: with 36 indices, a submesh
            // at 30 asking for 12 gets 6.
            const std::size_t first = std::min<std::size_t>(sub.first_index, mesh.indices.size());
            const std::size_t count = std::min<std::size_t>(sub.index_count, mesh.indices.size() - first);
            shape.solid.push_back(
                std::int8_t(solid_winding(mesh.positions, std::span(mesh.indices).subspan(first, count))));
        }
    }
    return shape.solid;
}

void SceneReader::read(World& world, MeshCache& meshes, TextureCache& textures, SceneFrame& out) {
    out.clear();
    world_ = &world;
    if (Camera* camera = Camera::main(world)) {
        out.has_camera = true;
        out.view = camera->view_matrix();
        out.projection = camera->projection_matrix();
        out.camera_position = camera->node().position();
        if (auto* pp = camera->node().get<PostProcessing>(); pp && pp->enabled()) {
            out.bloom = pp->bloom_enabled() && pp->bloom_intensity() > 0.0f;
            out.bloom_intensity = pp->bloom_intensity();
            out.bloom_threshold = pp->bloom_threshold();
        }
    }
    for (const auto& root : world.roots()) {
        if (root->active_in_hierarchy()) visit(*root, meshes, textures, out);
    }
    // Meshes not drawn for a while (a finished job's PC) are forgotten.
    if (++frame_ % 600 == 0) {
        // An entry last used at frame 100 survives the sweep at 600, being 500 frames old, and
        // goes at 1200.
        std::erase_if(shapes_, [&](const auto& entry) { return frame_ - entry.second.last_used > 600; });
    }
}

void SceneReader::visit(Node& node, MeshCache& meshes, TextureCache& textures, SceneFrame& out) {
    for (const auto& b : node.behaviours()) {
        if (!b->enabled() || b->destroy_pending()) continue;
        if (auto* r = dynamic_cast<MeshRenderer*>(b.get())) {
            const auto& mesh = r->mesh();
            const auto& slots = r->shared_materials();
            // The check for empty slots also keeps slots.size() - 1 below from wrapping round.
            if (!mesh || mesh->indices.empty() || slots.empty()) continue;
            const std::uint32_t handle = meshes.get(*mesh);
            const Mat4 model = node.local_to_world();
            const std::size_t submeshes = meshes.submesh_count(handle);
            const std::vector<std::int8_t>& solid = solid_submeshes(*mesh);
            for (std::size_t i = 0; i < submeshes; ++i) {
                // Submeshes beyond the last slot share its material: three submeshes with two
                // slots use 0, 1, 1.
                const Material* m = slots[std::min(i, slots.size() - 1)].get();
                if (!m) continue;
                SceneDraw d;
                d.mesh = handle;
                d.submesh = std::uint32_t(i);
                d.model = model;
                d.colour = m->color();
                d.transparent = m->see_through();
                // An opaque material ignores its colour's alpha, so a low value there neither
                // fades the draw nor drops it.
                if (!d.transparent) d.colour.a = 1.0f;
                if (d.transparent && d.colour.a <= 0.0f) continue;
                d.emission = Vec3(m->emission_color());
                d.unlit = !m->lit();
                d.solid = i < solid.size() ? solid[i] : 0;
                if (!m->picture().empty()) {
                    if (const Picture* p = world_->pictures().find(m->picture())) d.texture = textures.get(*p);
                }
                out.draws.push_back(d);
            }
        } else if (auto* marker = dynamic_cast<ParticleMarker*>(b.get())) {
            const Vec3 origin = node.position();
            for (const auto& p : marker->particles()) {
                if (!p.alive) continue;
                Vec4 c = marker->color;
                // Fading scales the marker's own alpha: 0.5 at a fade of 0.5 gives 0.25.
                c.a *= p.fade();
                out.particles.push_back({origin + p.offset, marker->size, c});
            }
        }
    }
    for (std::size_t i = 0; i < node.child_count(); ++i) {
        Node* c = node.child(i);
        if (c->active_in_hierarchy()) visit(*c, meshes, textures, out);
    }
}

}  // namespace vb::render
