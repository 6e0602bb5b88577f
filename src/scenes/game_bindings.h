#pragma once

namespace vb {
class Bindings;
}

namespace vb::game {

// Every game class binds what scripts may reach of it; this is the one list that calls them.
// A new class adds its bind_CLASS here.
void bind_game_classes(Bindings& bindings);

}  // namespace vb::game
