/*
 * Registers CustomPC for scripts under its class name, adding no calls.
 */
#include "workshop/CustomPC.h"

#include "engine/core/bindings.h"

void bind_CustomPC(vb::Bindings& bindings) { bindings.bind_class<CustomPC>("CustomPC"); }
