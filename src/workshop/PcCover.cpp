/*
 * Lets the base class move the cover, then checks after each drag step whether it has slid far
 * enough. Opening ends the drag, switches on the parts' record and tells the GameManager on the
 * main camera's node.
 */
#include "workshop/PcCover.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/physics3d.h"
#include "engine/tween/tweens.h"
#include "ui/SoundManager.h"
#include "workshop/Components.h"
#include "workshop/GameManager.h"

namespace {

constexpr float kPopScale = 1.2f;
constexpr float kPopTime = 1.0f;

}  // namespace

void PcCover::OnDrag(const vb::Ray& mousePoint, float initialDistance) {
    Dragables::OnDrag(mousePoint, initialDistance);
    // Either direction counts: z = -1.2 opens it just as 1.2 does.
    if (std::abs(node().local_position().z) >= kOpenDistance && !UseReverse) Open();
}

void PcCover::Open() {
    _isDragging = false;
    if (SoundManager::instance) SoundManager::instance->CoverOpenSound();
    vb::Node& cover = node();
    if (auto* collider = cover.get<vb::BoxCollider>()) collider->set_enabled(false);
    if (auto* record = cover.get_in_parents<Components>()) record->set_enabled(true);
    // Held as a Ref so that the callback can tell if the cover has gone before the tween ends.
    vb::Ref<vb::Node> target(&cover);
    world().service<vb::Tweens>().scale(cover, kPopScale, kPopTime).on_complete([target] {
        if (target) target->set_local_scale(vb::Vec3(1.0f));
    });
    if (vb::Camera* camera = vb::Camera::main(world())) {
        if (auto* gm = camera->node().get<GameManager>()) gm->_AfterRemoveCover();
    }
    UseReverse = true;
}
