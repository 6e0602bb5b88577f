#include "shop/Shop_Inventory.h"

#include "core/ComponentCatalogue.h"
#include "core/GlobalValues.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/scene3d/camera.h"
#include "engine/tween/tweens.h"
#include "ui/SoundManager.h"
#include "workshop/GameManager.h"

namespace {

constexpr float kToggleTime = 0.3f;
constexpr float kClosedScale = 0.2f;

}  // namespace

void Shop_Inventory::on_enabled() {
    if (set_up_) return;
    set_up_ = true;
    SetUp();
}

void Shop_Inventory::SetUp() {
    if (vb::Camera* camera = vb::Camera::main(world())) GM = camera->node().get<GameManager>();
    if (vb::Node* tabs = node().child(0)) {
        ShopBtn = tabs->child(0);
        InvetoryBtn = tabs->child(1);
    }
    // Every player starts with one each of the first three items of every category.
    SeedComponentStock(GlobalValues::Store());
}

void Shop_Inventory::OnClickDollarBar() {
    if (SoundManager::instance) SoundManager::instance->ClickBtnSound();
    vb::Node& window = node();
    vb::Tweens& tweens = world().service<vb::Tweens>();
    vb::Ref<vb::Node> target(&window);
    if (window.active_self()) {
        tweens.scale(window, kClosedScale, kToggleTime).ease(vb::Ease::Linear).on_complete([target] {
            if (target) target->set_active(false);
        });
    } else {
        tweens.scale(window, 1.0f, kToggleTime).ease(vb::Ease::Linear).on_start([target] {
            if (target) target->set_active(true);
        });
    }
}
