#pragma once

namespace vb {
class World;
}

namespace vb::game {

// Builds every node of "Game Scene" into the world.
void build_game_scene(World& world, bool touch);

// Adds every picture the game scene shows to the world's pictures, undrawn: what a scene that
// leads to it (the loading scene) calls so that its frames draw and upload them ahead, and the
// game scene's build then finds them made.
void add_game_scene_pictures(World& world);

}  // namespace vb::game
