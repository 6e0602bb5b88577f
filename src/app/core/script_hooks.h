#pragma once

namespace vb::app {

class Registry;

// The front-end hooks a script run needs from the game: how `aim` leaves the player, and the
// sound cues `expect-sound` counts. The game's own operations and fields are bound by its classes.
void install_script_hooks(Registry& registry);

}  // namespace vb::app
