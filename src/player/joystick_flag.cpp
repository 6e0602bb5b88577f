/*
 * Captureless handlers on the stick's events write one global, so every stick bound here shares
 * the same flag.
 */
#include "player/joystick_flag.h"

#include "core/GlobalValues.h"
#include "engine/ui/joystick.h"

void bind_joystick_flag(vb::Joystick& stick) {
    stick.on_drag().add_static([] { GlobalValues::joyStick = true; });
    stick.on_release().add_static([] { GlobalValues::joyStick = false; });
    stick.on_disable().add_static([] { GlobalValues::joyStick = false; });
}
