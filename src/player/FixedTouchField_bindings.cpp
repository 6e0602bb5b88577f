/*
 * Registers FixedTouchField for scripts by name alone, exposing no fields.
 */
#include "player/FixedTouchField.h"

#include "engine/core/bindings.h"

void bind_FixedTouchField(vb::Bindings& bindings) { bindings.bind_class<FixedTouchField>("FixedTouchField"); }
