#pragma once
#include "engine/core/behaviour.h"

namespace vb {
class Bindings;
}

// The drag router of the bench: lets a finger slide the PC cover and carry replacement parts.
// The workshop enables it from the cover step until the repair is done; the dragging itself
// arrives with the bench.
class GameController : public vb::Behaviour {};

// What scripts may reach of GameController (GameController_bindings.cpp).
void bind_GameController(vb::Bindings& bindings);
