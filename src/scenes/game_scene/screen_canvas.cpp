// The game scene's screen canvas: tap to play, walking controls, the interact button, the
// dollar bar, the user PC's overlays, the desktop (desktop_screen.cpp), the bill, the guidance panels.
#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "scenes/game_scene/desktop_screen.h"
#include "scenes/game_scene/game_scene.h"
#include "scenes/game_scene/pictures.h"
#include "scenes/ui_kit.h"
#include "ui/SaveMark.h"

namespace vb::game {
namespace {

using namespace ui_kit;
using namespace style;

constexpr int kSaveMarkSortingOrder = 50;  // over the screen canvas and the desktop on it

// The words of a hint that names a gesture, in the active profile's terms.
struct Gestures {
    TextId tap_to_play;
    TextId tap_screen;
    TextId cover;
    TextId parts_and_zoom;
    TextId interact;
};
constexpr Gestures kTouchWords{TextId{"hint.tap_to_play_touch"}, TextId{"hint.tap_screen_touch"},
                               TextId{"hint.cover_touch"}, TextId{"hint.parts_zoom_touch"},
                               TextId{"hint.interact_touch"}};
constexpr Gestures kDesktopWords{TextId{"hint.tap_to_play"}, TextId{"hint.tap_screen"}, TextId{"hint.cover"},
                                 TextId{"hint.parts_zoom"}, TextId{"hint.interact"}};

void build_tap_to_play(World& world, Node& canvas, ScreenCanvas& out, const Gestures& words) {
    Node& overlay = stretched(world, canvas, "TapToPlayObj");
    image(world, overlay, nullptr, kDim);
    overlay.add<Button>();
    Node& card = element(world, overlay, "Card", kCentre, {0.0f, 0.0f}, {560.0f, 260.0f});
    panel(world, card, kPaper, kPanelRadius).set_raycast_target(false);
    Node& stripe = element(world, card, "Stripe", kTop, {0.0f, -30.0f}, {500.0f, 6.0f});
    image(world, stripe, nullptr, kAccent).set_raycast_target(false);
    Node& title = element(world, card, "Title", kCentre, {0.0f, 44.0f}, {520.0f, 70.0f});
    label(title, "VOLTBENCH", 56.0f, kInk).set_style(kTextBold);
    Node& sub = element(world, card, "Subtitle", kCentre, {0.0f, -8.0f}, {520.0f, 36.0f});
    label(sub, TextId{"title.subtitle"}, 26.0f, kGrey);
    Node& tap = element(world, card, "Tap", kCentre, {0.0f, -76.0f}, {520.0f, 44.0f});
    label(tap, words.tap_to_play, 32.0f, kCallToAction).set_style(kTextBold);
    out.tap_to_play = &overlay;
}

void build_walking_controls(World& world, Node& canvas, ScreenCanvas& out) {
    Node& movement = stretched(world, canvas, "Movement");
    // 0: the joystick, bottom left.
    Node& stick = element(world, movement, "Joystick", kBottomLeft, {190.0f, 190.0f}, {220.0f, 220.0f});
    image(world, stick, "JoystickBase", Vec4(1.0f));
    Node& handle = element(world, stick, "Handle", kCentre, {0.0f, 0.0f}, {96.0f, 96.0f});
    image(world, handle, "JoystickHandle", Vec4(1.0f)).set_raycast_target(false);
    // 1: the look area, the right half of the screen.
    Node& look = world.create_node("LookArea", &movement);
    auto& look_rect = look.add<UiRect>();
    look_rect.set_anchors({0.5f, 0.0f}, {1.0f, 1.0f});
    look_rect.set_size_delta({0.0f, 0.0f});
    image(world, look, nullptr, Vec4(1.0f, 1.0f, 1.0f, 0.0f));
    // 2: the centre dot the interaction ray aims with.
    Node& dot = element(world, movement, "CenterPoint", kCentre, {0.0f, 0.0f}, {14.0f, 14.0f});
    image(world, dot, "CenterDot", kAimDot).set_raycast_target(false);
    movement.set_active(false);
    out.movement = &movement;
    out.joystick = &stick;
    out.look_area = &look;
}

// The interact button belongs to the walking controls: whenever the player stands at a fixed
// view (the user PC's screen, the bench) it goes with them, so it cannot act on a stale name.
void build_interactor(World& world, ScreenCanvas& out, const Gestures& words) {
    Node& interact = element(world, *out.movement, "Interactor", kBottomRight, {-150.0f, 250.0f}, {130.0f, 130.0f});
    image(world, interact, "InteractIcon", Vec4(1.0f));
    interact.add<Button>();
    Node& caption = element(world, interact, "Caption", kBottom, {0.0f, -22.0f}, {200.0f, 30.0f});
    label(caption, words.interact, 22.0f, Vec4(1.0f)).set_style(kTextBold);
    interact.set_active(false);
    out.interactor = &interact;
}

void build_dollar_bar(World& world, Node& canvas, ScreenCanvas& out) {
    Node& bar = element(world, canvas, "OnClickDollarBar", kTopLeft, {24.0f, -24.0f}, {230.0f, 62.0f});
    panel(world, bar, kNight, 31);
    bar.add<Button>();
    // Pivoted at its middle: the payment's coins land on this point.
    Node& coin = element(world, bar, "Coin", {0.0f, 0.5f}, {33.0f, 0.0f}, {46.0f, 46.0f});
    coin.get<UiRect>()->set_pivot(kCentre);
    image(world, coin, "Coin", Vec4(1.0f)).set_raycast_target(false);
    Node& txt = element(world, bar, "DollarTxt", {0.0f, 0.5f}, {68.0f, 0.0f}, {150.0f, 50.0f});
    label(txt, "0", 32.0f, kMoney, TextAlign::Left).set_style(kTextBold);
    out.dollar_bar = &bar;
    out.dollar_txt = &txt;
}

void build_instruction_panel(World& world, Node& canvas, ScreenCanvas& out) {
    // Hangs from the top edge: shown at anchored y 35, hidden at 200.
    Node& panel = world.create_node("InstructionPnl", &canvas);
    panel.add<UiRect>().place(kTop, {0.0f, 200.0f}, {760.0f, 170.0f});
    ui_kit::panel(world, panel, kPaper, 20);
    // 0: the text, below the part hidden above the edge.
    Node& txt = element(world, panel, "InstructionTxt", kBottom, {-40.0f, 18.0f}, {600.0f, 96.0f});
    label(txt, "", kBodySize, kInk);
    // 1: OK.
    button(world, panel, "Okbtn", kBottomRight, {-24.0f, 44.0f}, {76.0f, 44.0f}, kAccent, TextId{"instruction.ok"},
           22.0f, kInk, kRoundButton);
    // 2: the on/off tab that stays in view while the panel is up.
    Node& tab = button(world, panel, "OnOffbtn", kBottom, {0.0f, -70.0f}, {56.0f, 56.0f}, kNight, "?", 30.0f, kWhite,
                       kRoundButton);
    (void)tab;
    Node& accent = element(world, panel, "Accent", kBottom, {0.0f, 8.0f}, {720.0f, 6.0f});
    image(world, accent, nullptr, kAccent).set_raycast_target(false);
    out.instruction_pnl = &panel;
}

void build_toast(World& world, Node& canvas, ScreenCanvas& out) {
    Node& toast = element(world, canvas, "ToastPnl", kCentre, {0.0f, -200.0f}, {620.0f, 90.0f});
    panel(world, toast, kWhite, kPanelRadius).set_raycast_target(false);  // it only tells; presses go through
    text_child(world, toast, "ToastTxt", "", kBodySize, kInk, 14.0f);
    toast.set_active(false);
    out.toast_pnl = &toast;
}

// Over the desktop and the shop window too, where purchases are made; under the house ads.
void build_save_mark(World& world, Node& canvas) {
    Node& layer = stretched(world, canvas, "SaveMarkCanvas");
    layer.add<Canvas>().set_sorting_order(kSaveMarkSortingOrder);
    Node& mark = element(world, layer, "MarkPnl", kTopLeft, {24.0f, -100.0f}, {150.0f, 44.0f});
    panel(world, mark, kNight, kPanelRadius).set_raycast_target(false);  // it only tells; presses go through
    Node& text = text_child(world, mark, "MarkTxt", TextId{SaveMark::kSaved}, 24.0f, kMoney, 8.0f);
    text.get<TextLabel>()->set_style(kTextBold);
    mark.set_active(false);
    auto& behaviour = layer.add<SaveMark>();
    behaviour.MarkPnl = &mark;
    behaviour.MarkTxt = text.get<TextLabel>();
}

void build_user_pc_overlays(World& world, Node& canvas, ScreenCanvas& out, const Gestures& words) {
    Node& power = button(world, canvas, "userPCBtn", kBottom, {0.0f, 110.0f}, {260.0f, 70.0f}, kGo,
                         TextId{"pc.power_on"}, 28.0f, kWhite, kRoundButton);
    power.set_active(false);
    out.user_pc_btn = &power;
    // The screen itself: a see-through button over where the monitor sits from camera point 1.
    Node& screen = element(world, canvas, "ScreenBtn", kCentre, {0.0f, 40.0f}, {640.0f, 380.0f});
    image(world, screen, nullptr, Vec4(1.0f, 1.0f, 1.0f, 0.0f));
    screen.add<Button>();
    Node& hint = element(world, screen, "Hint", kBottom, {0.0f, 30.0f}, {400.0f, 40.0f});
    label(hint, words.tap_screen, kHintSize, Vec4(1.0f, 1.0f, 1.0f, 0.85f));
    screen.set_active(false);
    out.screen_btn = &screen;
}

void build_bill(World& world, Node& canvas, ScreenCanvas& out) {
    // Heading, four line rows, the total under a rule, then the pay button: the largest bill has
    // four lines, and nothing of it may hide under the button.
    constexpr float kRowPitch = 50.0f;
    constexpr float kTotalGap = 14.0f;
    // Between the instruction strip at the top and the house banner at the bottom.
    Node& bill = element(world, canvas, "BillPnl", kCentre, {0.0f, -20.0f}, {460.0f, 500.0f});
    panel(world, bill, kPaper, 18);
    Node& list = element(world, bill, "BillList", kTop, {0.0f, -76.0f}, {400.0f, 5 * kRowPitch + kTotalGap});
    for (int row = 0; row < 5; ++row) {
        const bool total = row == 4;
        const float y = -26.0f - row * kRowPitch - (total ? kTotalGap : 0.0f);
        Node& r = element(world, list, total ? "Total" : std::to_string(row), kTop, {0.0f, y}, {400.0f, 44.0f});
        Node& name = element(world, r, "Name", {0.0f, 0.5f}, {120.0f, 0.0f}, {220.0f, 40.0f});
        label(name, total ? LabelText(TextId{"bill.total"}) : LabelText(""), kBodySize, kInk, TextAlign::Left)
            .set_style(total ? kTextBold : kTextRegular);
        Node& amount = element(world, r, "Amount", {1.0f, 0.5f}, {-80.0f, 0.0f}, {140.0f, 40.0f});
        label(amount, "", kBodySize, kInk, TextAlign::Right).set_style(total ? kTextBold : kTextRegular);
        if (total) {
            Node& rule = element(world, r, "Rule", kTop, {0.0f, 6.0f}, {400.0f, 2.0f});
            image(world, rule, nullptr, kRule);
        }
        r.set_active(false);
    }
    text_child(world, bill, "Heading", TextId{"bill.heading"}, kHeadingSize, kInk, kHeadingInset, TextAlign::Top);
    Node& pay = button(world, bill, "PayBillBtn", kBottom, {0.0f, 56.0f}, {240.0f, 64.0f}, kGo, TextId{"bill.paid"},
                       30.0f, kWhite, kRoundButton);
    pay.get<Button>()->set_interactable(false);
    // The rubber stamp: a wooden handle over a red pad that reads PAID.
    Node& stamp = element(world, bill, "stempObj", kCentre, {40.0f, -40.0f}, {220.0f, 110.0f});
    panel(world, stamp, stamp::kPad, 20);
    Node& neck = element(world, stamp, "Neck", kTop, {0.0f, 46.0f}, {60.0f, 50.0f});
    panel(world, neck, stamp::kNeck, 10).set_raycast_target(false);
    Node& knob = element(world, stamp, "Knob", kTop, {0.0f, 110.0f}, {120.0f, 70.0f});
    panel(world, knob, stamp::kKnob, 34).set_raycast_target(false);
    text_child(world, stamp, "Label", TextId{"bill.paid"}, 48.0f, Vec4(1.0f));
    stamp.set_active(false);
    // The mark it leaves: red ink in a frame, a little askew.
    Node& mark = element(world, bill, "stempImg", kCentre, {40.0f, -40.0f}, {210.0f, 100.0f});
    panel(world, mark, stamp::kMark, 20);
    Node& inside = stretched(world, mark, "Inside", 6.0f);
    panel(world, inside, stamp::kMarkPaper, 14);
    text_child(world, mark, "Label", TextId{"bill.paid"}, 50.0f, stamp::kMarkText)
        .get<TextLabel>()
        ->set_style(kTextBold);
    mark.set_local_euler({0.0f, 0.0f, 12.0f});
    mark.set_active(false);
    bill.set_active(false);
    out.bill_pnl = &bill;
    out.pay_bill_btn = &pay;
}

void build_hints(World& world, Node& canvas, ScreenCanvas& out, const Gestures& words) {
    Node& swipe = element(world, canvas, "Swipe", kBottom, {0.0f, 170.0f}, {520.0f, 64.0f});
    panel(world, swipe, kNight, kPanelRadius).set_raycast_target(false);
    text_child(world, swipe, "Label", words.cover, kHintSize, kWhite);
    swipe.set_active(false);
    Node& zoom = element(world, canvas, "Zoom", kBottom, {0.0f, 170.0f}, {560.0f, 84.0f});
    panel(world, zoom, kNight, kPanelRadius).set_raycast_target(false);
    text_child(world, zoom, "Label", words.parts_and_zoom, kHintSize, kWhite);
    zoom.set_active(false);
    // The screen tutorial's overlay; its steps go over the desktop (screen_tutorial.cpp).
    Node& tut = stretched(world, canvas, "ScreenTut");
    tut.set_active(false);
    out.swipe = &swipe;
    out.zoom = &zoom;
    out.screen_tut = &tut;
}

}  // namespace

ScreenCanvas build_screen_canvas(World& world, bool touch) {
    ScreenCanvas out;
    Node& canvas = world.create_node("Canvas");
    canvas.add<Canvas>();
    out.canvas = &canvas;
    // Draw order is child order: the world controls first, the panels over them.
    const Gestures& words = touch ? kTouchWords : kDesktopWords;
    build_walking_controls(world, canvas, out);
    build_interactor(world, out, words);
    build_dollar_bar(world, canvas, out);
    build_user_pc_overlays(world, canvas, out, words);
    build_desktop_screen(world, canvas, out);
    build_bill(world, canvas, out);
    build_hints(world, canvas, out, words);
    build_instruction_panel(world, canvas, out);
    build_toast(world, canvas, out);
    build_save_mark(world, canvas);
    build_tap_to_play(world, canvas, out, words);
    return out;
}

}  // namespace vb::game
