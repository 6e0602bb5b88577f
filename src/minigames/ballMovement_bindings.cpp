/*
 * Registers ballMovement for scripts by name alone, exposing no fields.
 */
#include "minigames/ballMovement.h"

#include "engine/core/bindings.h"

void bind_ballMovement(vb::Bindings& bindings) { bindings.bind_class<ballMovement>("ballMovement"); }
