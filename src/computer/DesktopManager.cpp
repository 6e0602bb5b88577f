#include "computer/DesktopManager.h"

#include <string>

#include "core/GlobalValues.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/scene3d/camera.h"
#include "engine/tween/tweens.h"
#include "ui/SoundManager.h"
#include "workshop/GameManager.h"

DesktopManager* DesktopManager::instance = nullptr;

namespace {

constexpr float kToggleTime = 0.3f;
constexpr float kClosedScale = 0.2f;

void click_sound() {
    if (SoundManager::instance) SoundManager::instance->ClickBtnSound();
}

}  // namespace

void DesktopManager::on_enabled() {
    if (instance == this) return;
    instance = this;
    if (vb::Camera* camera = vb::Camera::main(world())) GM = camera->node().get<GameManager>();
}

void DesktopManager::on_destroyed() {
    if (instance == this) instance = nullptr;
}

void DesktopManager::_Scale(vb::Node* panel) {
    if (!panel) return;
    click_sound();
    vb::Tweens& tweens = world().service<vb::Tweens>();
    vb::Ref<vb::Node> target(panel);
    if (panel->active_self()) {
        tweens.scale(*panel, kClosedScale, kToggleTime).ease(vb::Ease::Linear).on_complete([target] {
            if (target) target->set_active(false);
        });
    } else {
        tweens.scale(*panel, 1.0f, kToggleTime).ease(vb::Ease::Linear).on_start([target] {
            if (target) target->set_active(true);
        });
    }
}

void DesktopManager::_ScaleY(vb::Node* panel) {
    if (!panel) return;
    click_sound();
    vb::Tweens& tweens = world().service<vb::Tweens>();
    vb::Ref<vb::Node> target(panel);
    if (panel->active_self()) {
        tweens.scale_y(*panel, 0.0f, kToggleTime).ease(vb::Ease::InOutBounce).on_complete([target] {
            if (target) target->set_active(false);
        });
    } else {
        tweens.scale_y(*panel, 1.0f, kToggleTime).ease(vb::Ease::InOutBounce).on_start([target] {
            if (target) target->set_active(true);
        });
    }
}

void DesktopManager::_OnClickShutDownBtn() {
    GlobalValues::useRay = true;
    if (vb::Node* menu = startBtnPnl.get()) _ScaleY(menu);
    if (GameManager* gm = GM.get()) gm->_OFFuserPc();
}

void DesktopManager::_SelectGame(int Indx) {
    const int index = Indx == -1 ? PrvIndx : Indx;
    PrvIndx = index;
    vb::Node* games = MiniGame.get();
    if (!games) return;
    games->set_active(!games->active_self());
    if (index < 0 || std::size_t(index) >= games->child_count()) {
        vb::log::warn("desktop: there is no mini-game number " + std::to_string(index));
        return;
    }
    vb::Node* game = games->child(std::size_t(index));
    game->set_active(!game->active_self());
}
