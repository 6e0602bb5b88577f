#pragma once
#include "engine/core/world.h"

namespace vb {
class ChoiceList;
class Node;
}  // namespace vb

namespace vb::game {

// The language row of the settings: a list of the languages the game ships, each in its own
// words, on a row `y` below the top of `page`. Choosing one saves it and shows it at once.
ChoiceList& add_language_row(World& world, Node& page, float y);

}  // namespace vb::game
