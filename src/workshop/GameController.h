#pragma once
#include <optional>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/scene3d/geometry.h"
#include "engine/scene3d/physics3d.h"

namespace vb {
class Bindings;
class Camera;
}  // namespace vb
class Dragables;
class GameManager;

// The drag router of the bench, next to the workshop controller on the main camera's node. Each
// frame it turns the primary pointer's press, hold and release into the grab, drag and release
// of the draggable under it. The workshop enables it from the cover step until the repair is done.
class GameController : public vb::Behaviour {
public:
    bool clicked = false;  // a drag is in progress
    float initialDistance = 0.0f;
    vb::Ray ray;
    vb::RayHit hit;  // its pointers are only good in the frame of the press
    vb::Ref<vb::Camera> maincamera;
    vb::Ref<Dragables> dragables;
    vb::Ref<GameManager> GM;

protected:
    void on_created() override;
    void on_frame() override;

private:
    void Click(vb::Camera& camera, vb::Vec2 at);
};

// What scripts may reach of GameController (GameController_bindings.cpp).
void bind_GameController(vb::Bindings& bindings);
