#include "workshop/GameController.h"

#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/scene3d/camera.h"
#include "workshop/Dragables.h"
#include "workshop/GameManager.h"

namespace {

// The first finger on the screen, else the mouse: the same pointer the UI treats as primary,
// so a swipe works the same with a finger as with the mouse.
struct PrimaryPointer {
    bool pressed = false;
    bool held = false;
    bool released = false;
    vb::Vec2 position{0.0f};
};

PrimaryPointer primary_pointer(const vb::Input& input) {
    PrimaryPointer p;
    if (!input.touches().empty()) {
        const vb::Touch& t = input.touches().front();
        p.released = t.phase == vb::TouchPhase::Ended || t.phase == vb::TouchPhase::Canceled;
        p.pressed = t.phase == vb::TouchPhase::Began;
        p.held = !p.released;
        p.position = t.position;
        return p;
    }
    p.pressed = input.pointer_pressed();
    p.held = input.pointer_held();
    p.released = input.pointer_released();
    p.position = input.pointer_position();
    return p;
}

}  // namespace

void GameController::on_created() {
    maincamera = node().get<vb::Camera>();
    GM = node().get<GameManager>();
}

void GameController::on_frame() {
    if (!GM) GM = node().get<GameManager>();
    vb::Camera* camera = maincamera.get();
    if (!camera) return;
    const vb::Input& input = world().input();
    const PrimaryPointer pointer = primary_pointer(input);

    // A press on a control of the screen is the control's, not the object's behind it.
    if (pointer.pressed && !input.pointer_over_ui()) Click(*camera, pointer.position);

    if (clicked && pointer.held) {
        ray = camera->screen_ray(pointer.position);
        if (Dragables* dragged = dragables.get()) dragged->OnDrag(ray, initialDistance);
    }

    if (clicked && pointer.released) {
        if (Dragables* dragged = dragables.get()) dragged->OnReleaseObject();
        clicked = false;
    }
}

void GameController::Click(vb::Camera& camera, vb::Vec2 at) {
    auto* physics = world().find_service<vb::Physics3D>();
    if (!physics) return;
    ray = camera.screen_ray(at);
    const std::optional<vb::RayHit> found = physics->raycast(ray, vb::kUnlimitedReach, vb::kDefaultRaycastLayers);
    if (!found) return;
    Dragables* object = found->node->get<Dragables>();
    if (!object) return;
    hit = *found;
    clicked = true;
    dragables = object;
    object->OnTabObject();
    initialDistance = glm::distance(object->node().position(), camera.node().position());
}
