/*
 * Registers PlayerMovement for scripts with the camera and joystick references; speeds and gravity
 * are not bound.
 */
#include "player/PlayerMovement.h"

#include "engine/core/bindings.h"
#include "engine/ui/joystick.h"

void bind_PlayerMovement(vb::Bindings& bindings) {
    bindings.bind_class<PlayerMovement>("PlayerMovement")
        .field("Camera", &PlayerMovement::Camera)
        .field("joystick", &PlayerMovement::joystick);
}
