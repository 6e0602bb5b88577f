#pragma once

namespace vb {
class World;
}

namespace vb::game {

// Builds every node of "Game Scene" into the world.
void build_game_scene(World& world, bool touch);

}  // namespace vb::game
