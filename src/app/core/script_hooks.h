#pragma once

namespace vb::app {

class Registry;

// The front-end hooks a script run needs from the game: how `aim` leaves the player, the sound
// cues `expect-sound` counts, and the game's values and helper commands (install_game_helpers).
// The game's own operations and fields are bound by its classes.
void install_script_hooks(Registry& registry);

// Only the game's values (expect-global, print-global) and helper commands (fit-parts), as the
// scenes list them.
void install_game_helpers(Registry& registry);

}  // namespace vb::app
