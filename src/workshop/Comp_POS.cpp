/*
 * Runs one replacement part through pick-up and drop: assignPositionsInList gathers its damaged
 * slots, holding it shows them in the transparent material, and a release near enough fills the
 * closest. A filled slot leaves both this part's list and the shared repair list, and the last one
 * triggers GameManager's check of the category.
 */
#include "workshop/Comp_POS.h"

#include <algorithm>
#include <string_view>

#include "core/GlobalValues.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/mesh_renderer.h"
#include "ui/SoundManager.h"
#include "workshop/GameManager.h"

namespace {

void give_material(vb::Node* slot, const std::shared_ptr<vb::Material>& material) {
    if (!slot) return;
    if (auto* renderer = slot->get<vb::MeshRenderer>()) renderer->set_material(material);
}

}  // namespace

void Comp_POS::on_first_frame() {
    if (vb::Camera* camera = vb::Camera::main(world())) GM = camera->node().get<GameManager>();
}

void Comp_POS::assignPositionsInList() {
    const std::string& category = node().name();
    for (const vb::Ref<vb::Node>& part : GlobalValues::CompListForRepir111) {
        vb::Node* n = part.get();
        // A prefix match: a part named Fan would take slots Fan1 and Fan2. Slots are appended,
        // with nothing cleared first.
        if (n && std::string_view(n->name()).starts_with(category)) DamageCompList.emplace_back(n);
    }
}

void Comp_POS::OnTabObject() {
    Dragables::OnTabObject();
    TransparentMatrial();
}

void Comp_POS::TransparentMatrial() {
    for (const vb::Ref<vb::Node>& slot : DamageCompList) give_material(slot.get(), TransparentTexture);
}

void Comp_POS::HideMatrial() {
    for (const vb::Ref<vb::Node>& slot : DamageCompList) give_material(slot.get(), FullTransparentTexture);
}

std::pair<float, int> Comp_POS::FindMinDis() const {
    float best = kNoSlot;
    int index = 0;
    const vb::Vec3 here = node().position();
    for (std::size_t i = 0; i < DamageCompList.size(); ++i) {
        const vb::Node* slot = DamageCompList[i].get();
        if (!slot) continue;
        const float d = glm::distance(here, slot->position());
        // Strictly less, so the first of two equally near slots wins.
        if (d < best) {
            best = d;
            index = static_cast<int>(i);
        }
    }
    return {best, index};
}

void Comp_POS::OnReleaseObject() {
    const auto [best, index] = FindMinDis();
    // With no slots left best is 999, so Distance must not exceed that for the drop to miss.
    if (best < Distance) {
        ActualMatrial(index);
        node().set_active(false);
        if (GameManager* gm = GM.get()) gm->ActiveComponentBtn();
    }
    Dragables::OnReleaseObject();
    // A slot just filled has already left DamageCompList, so this hides only the remaining ones
    // and the filled one keeps its actual material.
    HideMatrial();
}

void Comp_POS::ActualMatrial(int i) {
    if (i < 0 || i >= static_cast<int>(DamageCompList.size())) return;
    if (SoundManager::instance) SoundManager::instance->_LvlCompleteSound();
    const vb::Ref<vb::Node> slot = DamageCompList[static_cast<std::size_t>(i)];
    give_material(slot.get(), ActualTexture);
    std::erase(GlobalValues::CompListForRepir111, slot);
    // Later slots move down by one, so an index from FindMinDis is good for one call only.
    DamageCompList.erase(DamageCompList.begin() + i);
    if (DamageCompList.empty()) {
        if (GameManager* gm = GM.get()) gm->CheckCompListStatus(node().name());
    }
}
