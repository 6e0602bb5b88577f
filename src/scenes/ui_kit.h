#pragma once
// The builders every screen of both scenes lays its UI out with: rectangles, rounded panels,
// labels, pictures, captioned buttons, the desktop's windows and tabs. Positions and sizes are
// canvas units from the anchor point; colours, radii and sizes come from ui_style.h.
#include <functional>
#include <string>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "scenes/ui_style.h"

namespace vb {
class Behaviour;
}  // namespace vb

namespace vb::game::ui_kit {

using style::rgb;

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
Image& picture(World& world, Node& node, const char* name, Vec4 colour = style::kWhite);
// The same that catches pointers: a backdrop or a see-through control.
Image& image(World& world, Node& node, const char* name, Vec4 colour);
// A square `size` wide showing a named picture, letting pointers through.
Image& picture_at(World& world, Node& parent, std::string name, const char* picture, Vec2 anchor, Vec2 position,
                  float size);

TextLabel& label(Node& node, LabelText text, float size, Vec4 colour, TextAlign align = TextAlign::Center,
                 int style = kTextRegular);
// A label that shows its text as it stands, brackets and all.
TextLabel& plain_label(Node& node, LabelText text, float size, Vec4 colour, TextAlign align = TextAlign::Center);
// A label in its own rectangle.
TextLabel& text_at(World& world, Node& parent, std::string name, LabelText text, Vec2 anchor, Vec2 position, Vec2 size,
                   float font, Vec4 colour, TextAlign align = TextAlign::Center, int style = kTextRegular);
// A label over its parent less `inset`.
Node& text_child(World& world, Node& parent, std::string name, LabelText text, float size, Vec4 colour,
                 float inset = style::kTextInset, TextAlign align = TextAlign::Center);

// A rounded button with its caption in a child "Label".
Node& button(World& world, Node& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, Vec4 colour,
             LabelText caption, float caption_size, Vec4 caption_colour, const style::ButtonLook& look);

// A row of a list `y` below the list's top, its caption (child "Caption") on the left in `colour`.
Node& list_row(World& world, Node& list, std::string name, float y, LabelText caption, Vec4 colour,
               const style::RowLook& look);

// A tab on the pill picture: shown white when selected, clear when not, its caption bold.
Node& pill_tab(World& world, Node& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, LabelText caption,
               float font, Vec4 caption_colour, bool selected);

// A desktop window, hidden: its body first (child 0), then the title bar with its icon, title and
// close button ("TitleBar/Close").
Node& window(World& world, Node& parent, std::string name, LabelText title, const char* picture, Vec2 size,
             Vec2 at = {0.0f, style::desktop::kWindowY});
inline Node& body(Node& window) { return *window.child(0); }

// Runs `fn` on a click of the control's button while `owner` lives; no button, nothing happens.
void on_click(Node* control, const Behaviour& owner, std::function<void()> fn);
inline void on_click(Node& control, const Behaviour& owner, std::function<void()> fn) {
    on_click(&control, owner, std::move(fn));
}

}  // namespace vb::game::ui_kit
