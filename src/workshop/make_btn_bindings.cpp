/*
 * Registers make_btn with the script bindings under its own name.
 */
#include "workshop/make_btn.h"

#include "engine/core/bindings.h"

void bind_make_btn(vb::Bindings& bindings) { bindings.bind_class<make_btn>("make_btn"); }
