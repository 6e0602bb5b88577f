#pragma once

namespace vb {
class World;
}

namespace vb::game {

// Registers every scene of the game with the world: "Loading Scene", where the game starts, and
// "Game Scene". `touch` selects the touch-screen control
// profile.
void register_scenes(World& world, bool touch);

}  // namespace vb::game
