#include "core/GlobalValues.h"
#include "engine/core/node.h"
#include "engine/scene3d/mesh_renderer.h"
#include "engine/scene3d/physics3d.h"
#include "ui/UITutorialManager.h"
#include "workshop/GameController.h"
#include "workshop/GameManager.h"
#include "workshop/GameManager_detail.h"

using namespace workshop_detail;

namespace {

const vb::Vec4 kScreenOnGlow{0.0f, 0.5f, 0.5f, 1.0f};
const vb::Vec4 kLightsOnGlow{1.0f, 1.0f, 0.0f, 1.0f};

void enable_collider(vb::Node* node, bool on) {
    if (!node) return;
    if (auto* collider = node->get<vb::BoxCollider>()) collider->set_enabled(on);
}

}  // namespace

void GameManager::removeCover() {
    instruct("Click to remove Cover");
    if (vb::BoxCollider* collider = CurrentPCCollider.get()) collider->set_enabled(false);
    if (vb::Node* pc = CurrentPC.get()) enable_collider(pc->child(0), true);
    set_active(Movement, false);
    if (UITutorialManager::Instance) UITutorialManager::Instance->StartSwipeTut();
    if (GameController* router = GC.get()) router->set_enabled(true);
}

void GameManager::_OnClickPCPowerBtn() {
    GlobalValues::useRay = false;
    instruct("Tap on Screen");
    click_sound();
    set_active(userPCBtn, false);
    set_active(ScreenBtn, true);
    _changeEmissonColor(UserPC.get(), 1, kScreenOnGlow);
    _changeEmissonColor(UserPC.get(), 2, kLightsOnGlow);
}

void GameManager::_OnClickScreenBtn() {
    click_sound();
    if (UITutorialManager::Instance) UITutorialManager::Instance->activeNext(0);
    set_active(DesktopApps, true);
}

void GameManager::_CloseScreenBtn() {
    GlobalValues::useRay = true;
    set_active(Movement, true);
    _changeEmissonColor(UserPC.get(), 1, kGreyGlow);
    _changeEmissonColor(UserPC.get(), 2, kGreyGlow);
    set_active(ScreenBtn, false);
}

void GameManager::_changeEmissonColor(vb::Node* Obj, int materialIndex, const vb::Vec4& EmissonColor) {
    if (!Obj || materialIndex < 0) return;
    auto* renderer = Obj->get<vb::MeshRenderer>();
    if (!renderer) return;
    if (vb::Material* material = renderer->material(static_cast<std::size_t>(materialIndex)))
        material->set_emission_color(EmissonColor);
}

void GameManager::_ONClickWindowInsatallBtn() {
    GlobalValues::useRay = false;
    click_sound();
    set_active(windowSoftware, true);
    if (vb::Node* carry = EmptyPC.get()) {
        if (vb::Node* power = carry->child(0)) power->set_active(false);
        enable_collider(carry, true);
    }
}
