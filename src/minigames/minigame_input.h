#pragma once
// What the three arcade games share: how they read the player and where their pieces sit.
#include "engine/core/math.h"

namespace vb {
class Node;
class World;
}  // namespace vb

namespace minigames {

// The primary pointer as the games read it, with the space bar as a second button. A press that
// works a UI control (a panel's close button) is no game press.
bool game_pressed(const vb::World& world);
bool game_held(const vb::World& world);

// Where a node sits in its parent: for a UI node its laid-out pivot plus its own offset, which
// is where both the game and the 2D physics move it.
vb::Vec3 place_in_parent(const vb::Node& node);
void set_place_in_parent(vb::Node& node, const vb::Vec3& place);

}  // namespace minigames
