#pragma once

namespace vb {
class Node;
class World;
}  // namespace vb

namespace vb::game {

// Fills the screen tutorial's overlay: eight step nodes, each a cut-out over the desktop control
// to press next with its hint, then the background holder with the darkened background of each
// step. `desktop` is where the controls are looked up by name.
void build_screen_tutorial(World& world, Node& screen_tut, Node& desktop);

}  // namespace vb::game
