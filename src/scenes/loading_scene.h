#pragma once

namespace vb {
class World;
}

namespace vb::game {

// The scene the game starts in.
inline constexpr const char* kLoadingScene = "Loading Scene";

// Builds the loading scene: the sound and settings object, the title, the profile panel, the
// welcome text and the loading animation, with Loading wired to them. On a touch screen the
// profile's rows wait for each choice; on the desktop they come in at once.
void build_loading_scene(World& world, bool touch = false);

}  // namespace vb::game
