#pragma once

namespace vb {
class Node;
class World;
}  // namespace vb

namespace vb::game {

// The sound and settings object with one audio source per cue, each source named after its
// field and playing the game's own clip for its cue. Every scene that can come first builds one; a
// second one removes itself, so the first survives scene loads.
Node& build_sound_manager(World& world);

}  // namespace vb::game
