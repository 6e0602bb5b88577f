/*
 * Registers cameraFollow under its own name and exposes its touchfield, joystick and player fields
 * through member pointers.
 */
#include "player/cameraFollow.h"

#include "engine/core/bindings.h"
#include "engine/ui/joystick.h"
#include "player/FixedTouchField.h"

void bind_cameraFollow(vb::Bindings& bindings) {
    bindings.bind_class<cameraFollow>("cameraFollow")
        .field("touchfield", &cameraFollow::touchfield)
        .field("joystick", &cameraFollow::joystick)
        .field("player", &cameraFollow::player);
}
