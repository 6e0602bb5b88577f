// The UI kit's builders: each button look gives the corners and caption it names, and the desktop
// window has the parts its wiring looks up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "scenes/ui_kit.h"
#include "scenes/ui_style.h"

namespace vb::game {
namespace {

// Builds buttons, a desktop window and a list row through ui_kit, then reads back the nodes,
// components and geometry that come out. A test makes a World of its own and a parent with a
// UiRect before it calls a builder, so nothing carries over from one test or table row to the
// next. The button looks run through a table in which the look handed to the builder also supplies
// the expected caption style and fill. The click test ties a handler to a separate behaviour to
// show that the handler's life follows that behaviour and not the button.
class Owner : public Behaviour {};

// One table row: the builder's inputs, plus the two results that the look alone does not tell,
// since they also depend on the size and on the caption being empty.
struct LookCase {
    const char* name;
    style::ButtonLook look;
    Vec2 size;
    const char* caption;
    int radius;        // the corners the panel must get
    bool has_caption;  // whether a "Label" child is made
};

// The expected corner is the short side times the look's fraction, cut to a whole number by int():
// the 320 by 80 button is scaled from 80, the 40 by 90 one from 40. A radius set with
// with_radius() is expected as it stands, whatever the size.
TEST(UiKitButton, EachLookGivesItsCornersAndCaption) {
    const std::vector<LookCase> cases = {
        // Corners are a fraction of the short side, whichever side that is.
        {"round, wide", style::kRoundButton, {320.0f, 80.0f}, "GO", int(80.0f * style::kRoundButton.corner), true},
        {"round, tall", style::kRoundButton, {40.0f, 90.0f}, "GO", int(40.0f * style::kRoundButton.corner), true},
        {"desktop", style::kDesktopButton, {150.0f, 40.0f}, "Connect", int(40.0f * style::kDesktopButton.corner), true},
        {"bold", style::kBoldButton, {240.0f, 60.0f}, "Install", int(60.0f * style::kBoldButton.corner), true},
        // A set radius wins over the fraction.
        {"shop", style::kShopButton.with_radius(23), {46.0f, 46.0f}, "X", 23, true},
        {"round, set radius", style::kRoundButton.with_radius(5), {320.0f, 80.0f}, "GO", 5, true},
        // An empty caption makes no label unless the look lays out its own inside.
        {"round, no caption", style::kRoundButton, {56.0f, 56.0f}, "", int(56.0f * style::kRoundButton.corner), false},
        {"desktop, no caption",
         style::kDesktopButton,
         {56.0f, 56.0f},
         "",
         int(56.0f * style::kDesktopButton.corner),
         false},
        {"bold, no caption", style::kBoldButton, {56.0f, 56.0f}, "", int(56.0f * style::kBoldButton.corner), true},
        {"shop, no caption", style::kShopButton.with_radius(20), {240.0f, 120.0f}, "", 20, true},
    };
    for (const LookCase& c : cases) {
        // Puts the row's name into a failure message, as the rows share the same checks.
        SCOPED_TRACE(c.name);
        World world;
        Node& root = world.create_node("Root");
        root.add<UiRect>().place(ui_kit::kCentre, {0.0f, 0.0f}, {1280.0f, 720.0f});
        Node& b = ui_kit::button(world, root, "B", ui_kit::kCentre, {0.0f, 0.0f}, c.size, style::kAccent, c.caption,
                                 22.0f, style::kInk, c.look);
        // Pointers are checked with ASSERT before use, because an EXPECT would go on and
        // dereference null.
        ASSERT_NE(b.get<Button>(), nullptr);
        const Image* panel = b.get<Image>();
        ASSERT_NE(panel, nullptr);
        // The radius is a whole number, so its float form is exact and can be compared without a
        // tolerance.
        EXPECT_EQ(panel->slice_border(), float(c.radius));
        EXPECT_EQ(panel->color(), style::kAccent);
        Node* label_node = b.find("Label");
        // Fails both on a missing label and on an unwanted one, so the continue below skips just
        // the rows that expect none.
        ASSERT_EQ(label_node != nullptr, c.has_caption);
        if (!label_node) continue;
        const TextLabel* label = label_node->get<TextLabel>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), c.caption);
        EXPECT_EQ(label->style(), c.look.caption_style);
        EXPECT_EQ(label->rich_text(), c.look.rich_caption);
        EXPECT_EQ(label->color(), style::kInk);
        // The caption covers the button itself or the button less the inset on each side.
        const UiRect* rect = label_node->get<UiRect>();
        ASSERT_NE(rect, nullptr);
        // A Vec2 made from one number sets both axes, so width and height lose the same amount.
        const Vec2 expected = c.look.caption_fills ? c.size : c.size - Vec2(2.0f * style::kCaptionInset);
        EXPECT_EQ(rect->size(), expected);
    }
}

// The count goes from 0 to 1 with the owner alive and stays at 1 after it is gone.
TEST(UiKitButton, ClickRunsTheHandlerOnlyWhileTheOwnerLives) {
    World world;
    Node& root = world.create_node("Root");
    root.add<UiRect>().place(ui_kit::kCentre, {0.0f, 0.0f}, {1280.0f, 720.0f});
    Node& b = ui_kit::button(world, root, "B", ui_kit::kCentre, {0.0f, 0.0f}, {100.0f, 40.0f}, style::kAccent, "Go",
                             20.0f, style::kInk, style::kRoundButton);
    // The owner sits on a node apart from the button, so that destroying it leaves a button that
    // can still be clicked.
    Node& holder = world.create_node("Holder");
    auto& owner = holder.add<Owner>();
    int clicks = 0;
    ui_kit::on_click(b, owner, [&clicks] { ++clicks; });
    // A node without a button, or none at all, takes no handler and does not fail.
    ui_kit::on_click(root, owner, [&clicks] { clicks += 100; });
    // The handlers that must not be attached add 100 rather than 1, so a stray call would stand
    // out from a handler that ran twice.
    ui_kit::on_click(nullptr, owner, [&clicks] { clicks += 100; });
    b.get<Button>()->click();
    EXPECT_EQ(clicks, 1);
    world.destroy(holder);
    // A frame runs between the destroy and the second click, so the check holds whether the
    // removal is immediate or left to the step.
    world.step(1.0 / 60.0);
    b.get<Button>()->click();
    EXPECT_EQ(clicks, 1);
}

TEST(UiKitWindow, HasItsBodyFirstAndACloseButtonInTheTitleBar) {
    World world;
    Node& root = world.create_node("Root");
    root.add<UiRect>().place(ui_kit::kCentre, {0.0f, 0.0f}, {1280.0f, 720.0f});
    const Vec2 size{820.0f, 400.0f};
    Node& w = ui_kit::window(world, root, "Win", "Title", "NoSuchIcon", size);
    // The window is built hidden, and whoever built it has to activate it.
    EXPECT_FALSE(w.active_self());
    Node& body = ui_kit::body(w);
    EXPECT_EQ(body.name(), "Body");
    using namespace style::desktop;
    // The width gives up the inset on the left and right; the height gives up the title bar once
    // as well as the inset above and below. Changing any of these style constants must move the
    // body with it.
    EXPECT_EQ(body.get<UiRect>()->size(),
              Vec2(size.x - 2.0f * kWindowInset, size.y - kTitleHeight - 2.0f * kWindowInset));
    // find() takes a path from the window down, so the node names in it are part of what the
    // builder promises: renaming one breaks the lookup.
    Node* close = w.find("TitleBar/Close");
    ASSERT_NE(close, nullptr);
    EXPECT_NE(close->get<Button>(), nullptr);
    const Node* title = w.find("TitleBar/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->get<TextLabel>()->text(), "Title");
    EXPECT_EQ(title->get<TextLabel>()->style(), kTextBold);
    // The title bar only shows; presses on it reach the window under it.
    EXPECT_FALSE(w.find("TitleBar")->get<Image>()->raycast_target());
}

// The row is anchored to the list's top, so its y is an offset from that edge and -88 lies below
// it, whatever the list's height.
TEST(UiKitRow, HangsFromTheListTopWithItsCaptionOnTheLeft) {
    World world;
    Node& list = world.create_node("List");
    list.add<UiRect>().place(ui_kit::kCentre, {0.0f, 0.0f}, {700.0f, 500.0f});
    const style::RowLook& look = style::kSettingsRow;
    Node& row = ui_kit::list_row(world, list, "Music", -88.0f, "Music", style::kInk, look);
    const UiRect* rect = row.get<UiRect>();
    EXPECT_EQ(rect->anchor_min(), ui_kit::kTop);
    EXPECT_EQ(rect->anchored_position(), Vec2(0.0f, -88.0f));
    EXPECT_EQ(rect->size(), look.size);
    const Node* caption = row.find("Caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->get<UiRect>()->anchor_min(), ui_kit::kLeft);
    // Just x is compared with the look; the caption's y is left open here.
    EXPECT_EQ(caption->get<UiRect>()->anchored_position().x, look.caption_x);
    const TextLabel* label = caption->get<TextLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Music");
    EXPECT_EQ(label->font_size(), look.caption_font);
    EXPECT_EQ(label->alignment(), TextAlign::Left);
}

}  // namespace
}  // namespace vb::game
