/*
 * Builds interface nodes in layers: some helpers create a child node with its rectangle, others
 * add an image or text to a node that already exists, and the captioned button is composed from
 * both kinds. Each builder returns a reference to what it made, so the caller can adjust it
 * further.
 */
#include "scenes/game_scene/ui_kit.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "scenes/game_scene/pictures.h"

namespace vb::game::ui_kit {

Node& element(World& world, Node& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    Node& n = world.create_node(std::move(name), &parent);
    n.add<UiRect>().place(anchor, position, size);
    return n;
}

Node& stretched(World& world, Node& parent, std::string name, float inset) {
    Node& n = world.create_node(std::move(name), &parent);
    n.add<UiRect>().stretch(inset);
    return n;
}

Image& panel(World& world, Node& node, Vec4 colour, int radius) {
    auto& img = node.add<Image>(colour);
    img.set_picture(&rounded_corner_picture(world, radius));
    // The slice border equals the corner radius, so stretching the picture to the node's size
    // leaves the rounded corners undistorted.
    img.set_slice_border(float(radius));
    return img;
}

Image& picture(World& world, Node& node, const char* name, Vec4 colour) {
    auto& img = node.add<Image>(colour);
    if (name) img.set_picture(world.pictures().find(name));
    img.set_raycast_target(false);
    return img;
}

TextLabel& label(Node& node, std::string text, float size, Vec4 colour, TextAlign align, int style) {
    auto& l = node.add<TextLabel>(std::move(text), size);
    l.set_color(colour);
    l.set_alignment(align);
    l.set_style(style);
    // Text lets pointers through, so a caption lying over a button doesn't take its clicks.
    l.set_raycast_target(false);
    return l;
}

Node& button(World& world, Node& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, Vec4 colour,
             std::string caption, float caption_size, Vec4 caption_colour) {
    Node& n = element(world, parent, std::move(name), anchor, position, size);
    // The radius is a quarter of the shorter side, rounded down: 200 by 50 gives 12.
    panel(world, n, colour, int(std::min(size.x, size.y) * 0.25f));
    n.add<Button>();
    Node& text = stretched(world, n, "Label", 4.0f);
    label(text, std::move(caption), caption_size, caption_colour, TextAlign::Center, kTextBold);
    return n;
}

void on_click(Node* control, const Behaviour& owner, std::function<void()> fn) {
    // A null control is accepted, so a failed lookup can be passed straight in.
    if (!control) return;
    if (auto* b = control->get<Button>()) b->on_click().add(owner, std::move(fn));
}

}  // namespace vb::game::ui_kit
