#pragma once

namespace vb {
class Node;
class World;
}  // namespace vb

namespace vb::game {

// A touch screen has no Escape: a pause button in the top-right corner, under the settings gear,
// opens the pause menu. It belongs to the walking controls, so it shows on the shop floor only.
void add_pause_button(World& world, Node& movement);

}  // namespace vb::game
