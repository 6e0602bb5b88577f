/*
 * Creates the nodes, rectangles, images and labels that screens are built from. The larger
 * builders are made of the small ones: element or stretched places a node, panel, image or label
 * gives it something to show, and a Button component makes it clickable. Labels and pictures let
 * the pointer through, so a click on a caption or an icon reaches the control beneath. Builders
 * return what they made, for the caller to adjust or wire.
 */
#include "scenes/ui_kit.h"

#include "engine/core/behaviour.h"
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
    // The border equals the picture's corner radius, so the corners keep their shape while the
    // middle stretches to the node's size.
    img.set_slice_border(float(radius));
    return img;
}

Image& image(World& world, Node& node, const char* name, Vec4 colour) {
    auto& img = node.add<Image>(colour);
    if (name) img.set_picture(world.pictures().find(name));
    return img;
}

Image& picture(World& world, Node& node, const char* name, Vec4 colour) {
    auto& img = image(world, node, name, colour);
    img.set_raycast_target(false);
    return img;
}

Image& picture_at(World& world, Node& parent, std::string name, const char* picture_name, Vec2 anchor, Vec2 position,
                  float size) {
    Node& n = element(world, parent, std::move(name), anchor, position, {size, size});
    return picture(world, n, picture_name);
}

TextLabel& label(Node& node, LabelText text, float size, Vec4 colour, TextAlign align, int style) {
    auto& l = node.add<TextLabel>(std::string(), size);
    // The text goes in through show, not the constructor, so a TextId and a plain string take the
    // same path.
    l.show(text);
    l.set_color(colour);
    l.set_alignment(align);
    l.set_style(style);
    l.set_raycast_target(false);
    return l;
}

TextLabel& plain_label(Node& node, LabelText text, float size, Vec4 colour, TextAlign align) {
    auto& l = label(node, std::move(text), size, colour, align);
    l.set_rich_text(false);
    return l;
}

TextLabel& text_at(World& world, Node& parent, std::string name, LabelText text, Vec2 anchor, Vec2 position, Vec2 size,
                   float font, Vec4 colour, TextAlign align, int style) {
    Node& n = element(world, parent, std::move(name), anchor, position, size);
    return label(n, std::move(text), font, colour, align, style);
}

// The label keeps the regular style; a caller who wants bold sets it on the TextLabel of the
// returned node.
Node& text_child(World& world, Node& parent, std::string name, LabelText text, float size, Vec4 colour, float inset,
                 TextAlign align) {
    Node& n = stretched(world, parent, std::move(name), inset);
    label(n, std::move(text), size, colour, align);
    return n;
}

Node& button(World& world, Node& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, Vec4 colour,
             LabelText caption, float caption_size, Vec4 caption_colour, const style::ButtonLook& look) {
    Node& n = element(world, parent, std::move(name), anchor, position, size);
    // With a radius of 0 the look goes by the short side: a 46 by 46 kRoundButton gets int(46 *
    // 0.3), which is 13.
    panel(world, n, colour, look.radius_of(size));
    n.add<Button>();
    // An empty caption normally ends here without a "Label" child, so code that looks for one must
    // allow for its absence.
    if (caption.empty() && !look.caption_always) return n;
    Node& text = look.caption_fills ? element(world, n, "Label", kCentre, {0.0f, 0.0f}, size)
                                    : stretched(world, n, "Label", style::kCaptionInset);
    label(text, std::move(caption), caption_size, caption_colour, TextAlign::Center, look.caption_style)
        .set_rich_text(look.rich_caption);
    return n;
}

Node& list_row(World& world, Node& list, std::string name, float y, LabelText caption, Vec4 colour,
               const style::RowLook& look) {
    // Canvas y grows upward, so a row below the list's top has a negative y.
    Node& r = element(world, list, std::move(name), kTop, {0.0f, y}, look.size);
    Node& text = element(world, r, "Caption", kLeft, {look.caption_x, 0.0f}, look.caption_size);
    label(text, std::move(caption), look.caption_font, colour, TextAlign::Left);
    return r;
}

Node& pill_tab(World& world, Node& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, LabelText caption,
               float font, Vec4 caption_colour, bool selected) {
    Node& tab = element(world, parent, std::move(name), anchor, position, size);
    // An unselected tab keeps a clear image instead of none, so it still has something to catch
    // the pointer.
    auto& pill = tab.add<Image>(selected ? style::kWhite : style::kClear);
    pill.set_picture(world.pictures().find("MailTabPill"));
    pill.set_slice_border(style::desktop::kTabPillBorder);
    tab.add<Button>();
    Node& text = stretched(world, tab, "Caption", 6.0f);
    label(text, std::move(caption), font, caption_colour, TextAlign::Center, kTextBold);
    return tab;
}

Node& window(World& world, Node& parent, std::string name, LabelText title, const char* picture, Vec2 size, Vec2 at) {
    using namespace style::desktop;
    Node& w = element(world, parent, std::move(name), kCentre, at, size);
    panel(world, w, kWindow, kWindowRadius);
    // Has to be created before the title bar, because body() returns child 0. The height leaves an
    // inset above and below: in an 800 by 600 window the body is 772 by 520, from 14 to 534, and
    // the title bar starts at 548.
    element(world, w, "Body", kBottom, {0.0f, kWindowInset},
            {size.x - 2.0f * kWindowInset, size.y - kTitleHeight - 2.0f * kWindowInset});
    Node& bar = element(world, w, "TitleBar", kTop, {0.0f, 0.0f}, {size.x, kTitleHeight});
    panel(world, bar, kTitleBar, kWindowRadius).set_raycast_target(false);
    picture_at(world, bar, "Icon", picture, kLeft, {14.0f, 0.0f}, 32.0f);
    // Starts 10 past the icon, which ends at 46, and stops 84 short of the bar's right edge, clear
    // of the close button in the last 48.
    text_at(world, bar, "Title", std::move(title), kLeft, {56.0f, 0.0f}, {size.x - 140.0f, 40.0f}, kWindowTitleSize,
            style::kWhite, TextAlign::Left, kTextBold);
    // No listener is attached here, so the caller has to wire the button.
    Node& close = element(world, bar, "Close", kRight, {-12.0f, 0.0f}, {36.0f, 36.0f});
    panel(world, close, kRed, kCloseRadius);
    close.add<Button>();
    picture_at(world, close, "Icon", "CloseIcon", kCentre, {0.0f, 0.0f}, 24.0f);
    w.set_active(false);
    return w;
}

void on_click(Node* control, const Behaviour& owner, std::function<void()> fn) {
    // A failed lookup can be passed straight in. A node without a Button is skipped just as
    // quietly, so a wrong name shows up only as a control that does nothing.
    if (!control) return;
    if (auto* b = control->get<Button>()) b->on_click().add(owner, std::move(fn));
}

}  // namespace vb::game::ui_kit
