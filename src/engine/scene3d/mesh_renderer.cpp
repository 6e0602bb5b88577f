/*
 * Holds a renderer's mesh and material slots, and replaces shared materials with private clones on
 * demand. owned_ runs parallel to slots_, so the two must change together: setters store the
 * pointer as given and clear its flag, and own_all clones what is still unflagged.
 */
#include "engine/scene3d/mesh_renderer.h"

namespace vb {

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, std::vector<std::shared_ptr<Material>> materials)
    : mesh_(std::move(mesh)) {
    set_shared_materials(std::move(materials));
}

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)) {
    set_shared_material(std::move(material));
}

void MeshRenderer::set_shared_materials(std::vector<std::shared_ptr<Material>> materials) {
    slots_ = std::move(materials);
    owned_.assign(slots_.size(), false);
}

std::shared_ptr<Material> MeshRenderer::shared_material() const { return slots_.empty() ? nullptr : slots_.front(); }

void MeshRenderer::set_shared_material(std::shared_ptr<Material> material) {
    if (slots_.empty()) {
        slots_.push_back(std::move(material));
        owned_.push_back(false);
        return;
    }
    slots_.front() = std::move(material);
    owned_.front() = false;
}

void MeshRenderer::own_all() {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        // An empty slot stays null and unflagged.
        if (owned_[i] || !slots_[i]) continue;
        slots_[i] = slots_[i]->clone();
        owned_[i] = true;
    }
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
    own_all();
    return slots_;
}

Material* MeshRenderer::material(std::size_t index) {
    // Checked first, so a bad index clones nothing, while a valid one makes every filled slot this
    // renderer's own.
    if (index >= slots_.size()) return nullptr;
    own_all();
    return slots_[index].get();
}

}  // namespace vb
