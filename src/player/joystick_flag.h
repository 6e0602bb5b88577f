#pragma once

namespace vb {
class Joystick;
}

// Makes the stick keep GlobalValues::joyStick: true while dragged (from the first touch), false
// once released or hidden. Nothing else writes the flag.
void bind_joystick_flag(vb::Joystick& stick);
