/*
 * Registers Movement for scripts by name alone; movementVector is not exposed.
 */
#include "player/Movement.h"

#include "engine/core/bindings.h"

void bind_Movement(vb::Bindings& bindings) { bindings.bind_class<Movement>("Movement"); }
