#pragma once
#include "engine/core/input.h"
#include "engine/ui/text_label.h"

namespace vb {
class PrefStore;
}

// The keyboard's bindings as the player left them, saved under "Key.<Action>" as the key's name.
// A saved name that is no key the game can bind, or a key saved for two actions, gives the action
// its default key and is said in one line naming the saved key.
void read_key_bindings(const vb::PrefStore& store, vb::ActionMap& map);
void save_key_binding(vb::PrefStore& store, const vb::ActionMap& map, vb::Action action);
void save_key_bindings(vb::PrefStore& store, const vb::ActionMap& map);

// The catalogue's text of an action's name in the settings ("Walk forward").
vb::TextId action_caption(vb::Action action);
