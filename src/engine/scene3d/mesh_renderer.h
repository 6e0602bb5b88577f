#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/scene3d/material.h"
#include "engine/scene3d/mesh.h"

namespace vb {

// Draws a mesh with an ordered list of material slots; submesh i uses slot i (the last slot
// serves any submesh beyond the list). The renderer draws what shared_materials() holds.
class MeshRenderer : public Behaviour {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::vector<std::shared_ptr<Material>> materials);
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material);

    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    void set_mesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

    // The slots as they are: materials possibly shared with other renderers. Changing one of
    // these changes every renderer that holds it.
    const std::vector<std::shared_ptr<Material>>& shared_materials() const { return slots_; }
    void set_shared_materials(std::vector<std::shared_ptr<Material>> materials);
    std::shared_ptr<Material> shared_material() const;  // slot 0, null when empty
    void set_shared_material(std::shared_ptr<Material> material);
    // Same as set_shared_material: slot 0 takes `material` as given, no copy.
    void set_material(std::shared_ptr<Material> material) { set_shared_material(std::move(material)); }

    // This renderer's own instances: on first access every slot not yet owned is replaced by a
    // clone of its shared material, so changes stay on this renderer. Later calls clone nothing.
    const std::vector<std::shared_ptr<Material>>& materials();
    // Own instance of one slot; null when the slot does not exist.
    Material* material(std::size_t index);
    std::size_t material_count() const { return slots_.size(); }

private:
    void own_all();
    std::shared_ptr<const Mesh> mesh_;
    std::vector<std::shared_ptr<Material>> slots_;
    std::vector<bool> owned_;
};

}  // namespace vb
