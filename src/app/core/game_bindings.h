#pragma once

namespace vb::app {

class Registry;

// Fills the registry with what scripts may reach of the game: operations, node fields, cues.
void register_game_bindings(Registry& registry);

}  // namespace vb::app
