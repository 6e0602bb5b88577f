#pragma once

namespace vb {
class World;
}

namespace vb::game {

// The scene the game starts in.
inline constexpr const char* kLoadingScene = "Loading Scene";

// Builds the loading scene: the sound and settings object, the title, the profile panel, the
// welcome text and the loading animation, with Loading wired to them.
void build_loading_scene(World& world);

}  // namespace vb::game
