/*
 * Registers the sunRotation class with the script bindings under that name.
 */
#include "player/sunRotation.h"

#include "engine/core/bindings.h"

void bind_sunRotation(vb::Bindings& bindings) { bindings.bind_class<sunRotation>("sunRotation"); }
