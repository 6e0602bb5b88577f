#pragma once

namespace vb {
class Node;
class World;
}  // namespace vb

namespace vb::game {

// The nodes of "Game Scene" that walking and looking live on.
struct PlayerRigNodes {
    Node* player = nullptr;
    Node* camera = nullptr;  // the main camera
    Node* joystick = nullptr;
    Node* look_area = nullptr;
};

// Puts the walking, look and zoom behaviours on those nodes (keeping any already there), wires
// them to each other and sets the scene values of the device profile: `touch` for a touch
// screen, else the desktop. Call it inside the scene's build.
void rig_player(World& world, const PlayerRigNodes& nodes, bool touch);

}  // namespace vb::game
