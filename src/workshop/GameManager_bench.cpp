/*
 * Runs the bench stage of a repair job, then the power-up and screen steps. Removing the cover
 * opens two panels filtered by the damaged parts in GlobalValues::CompListForRepir111; a click on
 * a component spends one from the store and brings out its spare, and once that list is empty the
 * done button can appear. Finishing swaps the opened PC for the carry PC and moves that in front
 * of the camera. GlobalValues::useRay, shared with the shop floor, gates the interaction ray, so
 * steps here switch it as the player turns to a screen or back.
 */
#include <string_view>

#include "computer/DesktopManager.h"
#include "core/ComponentCatalogue.h"
#include "core/GlobalValues.h"
#include "engine/ads/ad_service.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/material_tween.h"
#include "engine/scene3d/mesh_renderer.h"
#include "engine/scene3d/physics3d.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "player/CameraZoom.h"
#include "ui/TutorialManager.h"
#include "ui/UITutorialManager.h"
#include "workshop/Comp_POS.h"
#include "workshop/GameController.h"
#include "workshop/GameManager.h"
#include "workshop/GameManager_detail.h"

using namespace workshop_detail;

namespace {

const vb::Vec4 kScreenOnGlow{0.0f, 0.5f, 0.5f, 1.0f};
const vb::Vec4 kLightsOnGlow{1.0f, 1.0f, 0.0f, 1.0f};
const vb::Vec4 kRepairedBlink{1.0f, 0.0f, 0.0f, 1.0f};
constexpr float kBlinkTime = 1.0f;
constexpr int kBlinkLoops = 15;
// Where the repaired PC stands to be powered up, in front of camera point 4.
const vb::Vec3 kPowerUpSpot{1.0f, -0.4f, 13.0f};
const vb::Vec3 kPowerUpFacing{0.0f, -180.0f, 0.0f};
constexpr float kPowerUpMoveTime = 1.0f;
constexpr int kCameraIntoPc = 2;
constexpr int kCameraPowerUp = 4;

// The part's name has to begin with the prefix, not the reverse: a child named RAM matches a part
// named RAM 1. An empty prefix matches any part still present.
bool repair_list_has_prefix(std::string_view prefix) {
    for (const vb::Ref<vb::Node>& part : GlobalValues::CompListForRepir111) {
        const vb::Node* n = part.get();
        if (n && std::string_view(n->name()).starts_with(prefix)) return true;
    }
    return false;
}

// Shows each child of `panel` whose name begins some damaged part's name, hides the others.
void show_children_for_repair_list(vb::Node& panel) {
    for (std::size_t i = 0; i < panel.child_count(); ++i) {
        vb::Node* child = panel.child(i);
        child->set_active(repair_list_has_prefix(child->name()));
    }
}

void enable_collider(vb::Node* node, bool on) {
    if (!node) return;
    if (auto* collider = node->get<vb::BoxCollider>()) collider->set_enabled(on);
}

}  // namespace

void GameManager::removeCover() {
    instruct("instruction.remove_cover");
    // GameController grabs what its ray hits, so the PC's own box goes off and that of child 0,
    // the cover, goes on; left on, the outer box could take the press meant for the cover.
    if (vb::BoxCollider* collider = CurrentPCCollider.get()) collider->set_enabled(false);
    if (vb::Node* pc = CurrentPC.get()) enable_collider(pc->child(0), true);
    set_active(Movement, false);
    if (UITutorialManager::Instance) UITutorialManager::Instance->StartSwipeTut();
    if (GameController* router = GC.get()) router->set_enabled(true);
}

void GameManager::_AfterRemoveCover() {
    UITutorialManager* screen_tutorial = UITutorialManager::Instance;
    if (screen_tutorial) screen_tutorial->CloseSwipeTut();
    if (CameraZoom* zoom = camZoomScript.get()) zoom->set_enabled(true);
    if (screen_tutorial) screen_tutorial->StartZoomTut();
    if (TutorialManager::Instance) TutorialManager::Instance->ActiveNext(3);
    _CamMove(kCameraIntoPc);
    // Both panels read the repair list, which Components fills on its first frame after
    // _ActiveCurrentPc shows the PC; before that there would be no damaged parts to show.
    ActiveComponentBtn();
    ActiveCompList(true);
}

void GameManager::ActiveComponentBtn() {
    if (GlobalValues::CompListForRepir111.empty()) return;
    vb::Node* panel = ComponentPnl.get();
    if (!panel) return;
    panel->set_active(true);
    show_children_for_repair_list(*panel);
}

void GameManager::ActiveCompList(bool status) {
    vb::Node* list = ComponentListPnl.get();
    if (!list) return;
    list->set_active(status);
    show_children_for_repair_list(*list);
}

void GameManager::CheckCompListStatus(const std::string& str) {
    if (vb::Node* list = ComponentListPnl.get()) {
        for (std::size_t i = 0; i < list->child_count(); ++i) {
            vb::Node* row = list->child(i);
            // Here the row's name has to begin with str, the opposite way round from
            // repair_list_has_prefix.
            if (!std::string_view(row->name()).starts_with(str)) continue;
            vb::Node* tick = row->child(0);
            if (auto* image = tick ? tick->get<vb::Image>() : nullptr) image->set_picture(doneIcon);
        }
    }
    // Nothing is taken out of the list here, so a filled part has to be removed before this call
    // for the last repair to bring up the done button.
    if (GlobalValues::CompListForRepir111.empty()) set_active(RepairingDoneBtn, true);
}

void GameManager::_OnClickComponentBtn(int indx) {
    click_sound();
    const ComponentCategory* category = CategoryByIndex(indx);
    // indx counts categories from 0 and also picks the child of SpwanComponet, while the store
    // goes by the category's own number. An index without a category leaves flag false and leads
    // to the shop.
    flag = category && ConsumeComponent(GlobalValues::Store(), category->number);
    if (flag) {
        vb::Node* spares = SpwanComponet.get();
        vb::Node* spare = spares ? spares->child(static_cast<std::size_t>(indx)) : nullptr;
        if (spare) {
            spare->set_active(true);
            // A spare that still has slots to fill keeps its list.
            if (auto* part = spare->get<Comp_POS>(); part && part->DamageCompList.empty())
                part->assignPositionsInList();
        }
        set_active(ComponentPnl, false);
    } else if (DesktopManager* desktop = DesktopManager::instance) {
        desktop->_Scale(desktop->shopPanl.get());
    }
}

void GameManager::_ONClickRepaingDoneBtn() {
    if (vb::Node* carry = EmptyPC.get()) {
        auto* renderer = carry->get<vb::MeshRenderer>();
        if (vb::Material* screen = renderer ? renderer->material(1) : nullptr) {
            vb::tween_color(world().service<vb::Tweens>(), *screen, kRepairedBlink, kBlinkTime)
                .loops(kBlinkLoops, vb::LoopType::Yoyo);
        }
    }
    instruct("instruction.install_window");
    if (SoundManager::instance) SoundManager::instance->_LvlCompleteSound();
    vb::ad_service(world()).show_interstitial();
    if (CameraZoom* zoom = camZoomScript.get()) zoom->set_enabled(false);
    if (vb::Camera* camera = vb::Camera::main(world())) camera->set_field_of_view(kPowerUpFieldOfView);
    set_active(RepairingDoneBtn, false);
    if (GameController* router = GC.get()) router->set_enabled(false);
    AfterPlaceComp();
    GlobalValues::useRay = true;
}

void GameManager::AfterPlaceComp() {
    _CamMove(kCameraPowerUp);
    SwichPc();
    set_active(ComponentListPnl, false);
    vb::Node* carry = EmptyPC.get();
    if (!carry) return;
    vb::Tweens& tweens = world().service<vb::Tweens>();
    tweens.move(*carry, kPowerUpSpot, kPowerUpMoveTime);
    // The callback runs a second later, so it holds a Ref and checks that the carry PC still
    // exists. Move and turn take equally long, so the end of the turn also marks the arrival, when
    // the power button appears.
    vb::Ref<vb::Node> pc(carry);
    tweens.rotate(*carry, kPowerUpFacing, kPowerUpMoveTime).on_complete([pc] {
        if (!pc) return;
        if (vb::Node* power = pc->child(0)) power->set_active(true);
    });
}

void GameManager::_OnClickPCPowerBtn() {
    GlobalValues::useRay = false;
    instruct("instruction.tap_screen");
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

// Reverses the glow, ray and ScreenBtn changes of _OnClickPCPowerBtn, but leaves userPCBtn to
// HandleUserPC. GeneratePC also gets here, through _OFFuserPc.
void GameManager::_CloseScreenBtn() {
    GlobalValues::useRay = true;
    set_active(Movement, true);
    _changeEmissonColor(UserPC.get(), 1, kGreyGlow);
    _changeEmissonColor(UserPC.get(), 2, kGreyGlow);
    set_active(ScreenBtn, false);
}

void GameManager::_changeEmissonColor(vb::Node* Obj, int materialIndex, const vb::Vec4& EmissonColor) {
    // The index is checked before the cast, since -1 would become a huge size_t.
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
        // RepairPC switches off the box of the PC it picks up; with it on again, the interaction
        // ray can find the carry PC once useRay is back on.
        enable_collider(carry, true);
    }
}
