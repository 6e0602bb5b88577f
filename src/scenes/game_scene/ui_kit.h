#pragma once
// Small pieces the screen builders of the game scene lay their panels out with: a rectangle, a
// rounded panel, a label, a captioned button. Positions and sizes are canvas units.
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/ui/text_label.h"

namespace vb {
class Behaviour;
class Image;
class Node;
class World;
}  // namespace vb

namespace vb::game::ui_kit {

inline Vec4 rgb(int r, int g, int b, float a = 1.0f) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

// Anchor presets as (x, y) fractions of the parent.
inline constexpr Vec2 kCentre{0.5f, 0.5f};
inline constexpr Vec2 kTop{0.5f, 1.0f};
inline constexpr Vec2 kTopLeft{0.0f, 1.0f};
inline constexpr Vec2 kTopRight{1.0f, 1.0f};
inline constexpr Vec2 kLeft{0.0f, 0.5f};
inline constexpr Vec2 kRight{1.0f, 0.5f};
inline constexpr Vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr Vec2 kBottom{0.5f, 0.0f};
inline constexpr Vec2 kBottomRight{1.0f, 0.0f};

// A rectangle anchored and pivoted at `anchor`, its pivot `position` from there.
Node& element(World& world, Node& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size);
// A rectangle that fills its parent less `inset` on every side.
Node& stretched(World& world, Node& parent, std::string name, float inset = 0.0f);
// A rounded panel over the node's rectangle, whatever its size; it catches pointers.
Image& panel(World& world, Node& node, Vec4 colour, int radius);
// A flat image of a named picture (or plain colour without one) that lets pointers through.
Image& picture(World& world, Node& node, const char* name, Vec4 colour = Vec4(1.0f));
TextLabel& label(Node& node, std::string text, float size, Vec4 colour, TextAlign align = TextAlign::Center,
                 int style = kTextRegular);
// A rounded button with a caption in a child "Label".
Node& button(World& world, Node& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, Vec4 colour,
             std::string caption, float caption_size, Vec4 caption_colour);
// Runs `fn` on a click of the control's button while `owner` lives; no button, nothing happens.
void on_click(Node* control, const Behaviour& owner, std::function<void()> fn);

}  // namespace vb::game::ui_kit
