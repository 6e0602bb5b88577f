#include "render/scene_reader.h"

#include "engine/core/world.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/mesh_renderer.h"
#include "engine/scene3d/particle_marker.h"
#include "engine/scene3d/post_processing.h"
#include "render/gpu_cache.h"

namespace vb::render {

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
}

void SceneReader::visit(Node& node, MeshCache& meshes, TextureCache& textures, SceneFrame& out) {
    for (const auto& b : node.behaviours()) {
        if (!b->enabled() || b->destroy_pending()) continue;
        if (auto* r = dynamic_cast<MeshRenderer*>(b.get())) {
            const auto& mesh = r->mesh();
            const auto& slots = r->shared_materials();
            if (!mesh || mesh->indices.empty() || slots.empty()) continue;
            const std::uint32_t handle = meshes.get(*mesh);
            const Mat4 model = node.local_to_world();
            const std::size_t submeshes = meshes.submesh_count(handle);
            for (std::size_t i = 0; i < submeshes; ++i) {
                const Material* m = slots[std::min(i, slots.size() - 1)].get();
                if (!m) continue;
                SceneDraw d;
                d.mesh = handle;
                d.submesh = std::uint32_t(i);
                d.model = model;
                d.colour = m->color();
                d.transparent = m->see_through();
                if (!d.transparent) d.colour.a = 1.0f;
                if (d.transparent && d.colour.a <= 0.0f) continue;
                d.emission = Vec3(m->emission_color());
                d.unlit = !m->lit();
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
