#pragma once
#include <initializer_list>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/ui/text_label.h"

namespace vb {
class ChoiceList;
class Node;
class Slider;
class TextField;
}  // namespace vb

// The few builders every settings tab makes its rows with, so that each tab looks like the others.
namespace vb::game::settings_rows {

inline constexpr float kRowStep = 56.0f;  // one row below the last

// A row `y` below the top of its tab's page, its caption (child "Caption") on the left.
Node& row(World& world, Node& page, std::string name, float y, LabelText caption);

// A switch at the row's right end: one button `op` with an on pill and an off pill; the caller shows
// the one that holds.
void add_switch(World& world, Node& row, const char* op, Ref<Node>& on_field, Ref<Node>& off_field, const char* on_name,
                const char* off_name);

// A slider at the row's right end, with its value (child `name`"Value") shown to its left in
// `decimals` decimals, whoever moves it.
Slider& add_slider(World& world, Node& row, const char* name, float min, float max, float value, int decimals = 1,
                   float width = 230.0f, float right = -40.0f);

// A choice list `x` in from the row's right edge.
ChoiceList& add_choice(World& world, Node& row, const char* name, float x, float width,
                       std::initializer_list<const char*> options);

// A one-line name field at the row's right end.
TextField& add_name_field(World& world, Node& row, const char* name);

}  // namespace vb::game::settings_rows
