/*
 * Turns a few arguments into ready UI nodes. element and stretched create a node under a parent
 * and give it a rectangle; panel and label then add something visible to a node that exists
 * already. text_child and button combine these steps, and on_click connects a button to a
 * function.
 */
#pragma once
// Small helpers for laying out screen UI in code, shared by the loading scene, the settings
// panel and the screen tutorial. Positions are canvas units from the anchor point.
#include <algorithm>
#include <string>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "scenes/game_scene/pictures.h"

namespace vb::game::ui_build {

// Channels run from 0 to 255, alpha from 0 to 1.
inline Vec4 rgb(int r, int g, int b, float a = 1.0f) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

// Anchors are fractions of the parent's rectangle with y pointing up, so the top is 1 and a child
// hung from it moves down with a negative y.
inline constexpr Vec2 kCentre{0.5f, 0.5f};
inline constexpr Vec2 kTop{0.5f, 1.0f};
inline constexpr Vec2 kBottom{0.5f, 0.0f};
inline constexpr Vec2 kLeft{0.0f, 0.5f};
inline constexpr Vec2 kRight{1.0f, 0.5f};
inline constexpr Vec2 kTopRight{1.0f, 1.0f};

inline Node& element(World& world, Node& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    Node& n = world.create_node(std::move(name), &parent);
    n.add<UiRect>().place(anchor, position, size);
    return n;
}

// Fills the parent's rectangle, less the inset, and so follows the parent's size, unlike element
// with its fixed one.
inline Node& stretched(World& world, Node& parent, std::string name, float inset = 0.0f) {
    Node& n = world.create_node(std::move(name), &parent);
    n.add<UiRect>().stretch(inset);
    return n;
}

// A rounded panel over the node's rectangle, whatever its size.
inline Image& panel(World& world, Node& node, Vec4 colour, int radius = 16) {
    auto& img = node.add<Image>(colour);
    img.set_picture(&rounded_corner_picture(world, radius));
    // The border equals the corner radius, so the corners keep their shape while the middle
    // stretches.
    img.set_slice_border(float(radius));
    return img;
}

inline TextLabel& label(Node& node, std::string text, float size, Vec4 colour, TextAlign align = TextAlign::Center) {
    auto& l = node.add<TextLabel>(std::move(text), size);
    l.set_color(colour);
    l.set_alignment(align);
    // Text does not take presses, so a label on top of a control leaves the control clickable.
    l.set_raycast_target(false);
    return l;
}

inline Node& text_child(World& world, Node& parent, std::string name, std::string text, float size, Vec4 colour,
                        float inset = 8.0f, TextAlign align = TextAlign::Center) {
    Node& n = stretched(world, parent, std::move(name), inset);
    label(n, std::move(text), size, colour, align);
    return n;
}

// A rounded button with a caption.
inline Node& button(World& world, Node& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, Vec4 colour,
                    std::string caption, float caption_size, Vec4 caption_colour) {
    Node& n = element(world, parent, std::move(name), anchor, position, size);
    // The radius is 30 per cent of the shorter side, cut to a whole number: 300 by 76 gives 22.8,
    // so 22.
    panel(world, n, colour, int(std::min(size.x, size.y) * 0.3f));
    n.add<Button>();
    if (!caption.empty()) text_child(world, n, "Label", std::move(caption), caption_size, caption_colour, 4.0f);
    return n;
}

template <class Owner, class Fn>
void on_click(Node& control, const Owner& owner, Fn fn) {
    // A node without a Button is passed over silently, and fn is then dropped.
    if (auto* b = control.get<Button>()) b->on_click().add(owner, std::move(fn));
}

}  // namespace vb::game::ui_build
