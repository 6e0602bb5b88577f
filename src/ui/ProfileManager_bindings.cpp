/*
 * Registers ProfileManager by name, without any calls or fields.
 */
#include "ui/ProfileManager.h"

#include "engine/core/bindings.h"

void bind_ProfileManager(vb::Bindings& bindings) { bindings.bind_class<ProfileManager>("ProfileManager"); }
