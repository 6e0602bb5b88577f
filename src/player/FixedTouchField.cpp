#include "player/FixedTouchField.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/scene3d/camera.h"
#include "engine/ui/joystick.h"
#include "player/cameraFollow.h"
#include "ui/SoundManager.h"

void FixedTouchField::on_created() {
    vb::Camera* main = vb::Camera::main(world());
    cameraFollow* follow = main ? main->node().get<cameraFollow>() : nullptr;
    if (follow && follow->joystick) joyStick = &follow->joystick->node();
}

void FixedTouchField::on_pointer_down(const vb::PointerEvent& event) {
    Pressed = true;
    if (SoundManager::instance) speed = SoundManager::instance->SensitivitySlidercurrentVal;
    PointerId = event.pointer_id;
    PointerOld = event.screen_position;
}

void FixedTouchField::on_pointer_up(const vb::PointerEvent&) { Pressed = false; }

// A hidden area gets no pointer-up, so hiding it ends the press; otherwise the camera would
// follow the bare mouse once the walking controls come back.
void FixedTouchField::on_disabled() { Pressed = false; }

void FixedTouchField::on_frame() {
    const vb::Input& in = world().input();
    if (Pressed) {
        // A finger lifted earlier shifts the list, so an id past its end falls back to the mouse.
        const bool touch = PointerId >= 0 && PointerId < in.touch_count();
        const vb::Vec2 p = touch ? in.touches()[static_cast<std::size_t>(PointerId)].position : in.pointer_position();
        const vb::Vec2 moved = p - PointerOld;
        TouchDist = vb::Vec2(moved.x, -moved.y) * speed;
        PointerOld = p;
        return;
    }
    // With the walking controls hidden the last delta stays, as the paddle game expects.
    vb::Node* stick = joyStick.get();
    if (!stick || stick->active_in_hierarchy()) TouchDist = vb::Vec2(0.0f);
}
