#pragma once
#include "engine/core/behaviour.h"

namespace vb {
class Bindings;
}

// Sits on the profile panel of the loading scene. The profile itself is kept by Loading (on the
// first run) and by the settings panel of SoundManager; this behaviour has nothing of its own
// to do.
class ProfileManager : public vb::Behaviour {};

// What scripts may reach of ProfileManager (ProfileManager_bindings.cpp): nothing but its name.
void bind_ProfileManager(vb::Bindings& bindings);
