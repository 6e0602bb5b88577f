/*
 * Registers the BaloonAnimation class with the script bindings under that same name.
 */
#include "minigames/BaloonAnimation.h"

#include "engine/core/bindings.h"

void bind_BaloonAnimation(vb::Bindings& bindings) { bindings.bind_class<BaloonAnimation>("BaloonAnimation"); }
