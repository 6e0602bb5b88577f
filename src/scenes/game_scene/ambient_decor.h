#pragma once

namespace vb {
class World;
}

namespace vb::game {

// A few decorations with motion of their own: display fans above the far shelves that bob and
// swing, and clouds outside the door that drift by; and the porch outside the door.
void add_ambient_decor(World& world);

}  // namespace vb::game
