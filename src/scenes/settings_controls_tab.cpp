/*
 * Builds the Controls page: key buttons for the actions, look and walking settings, a reset button
 * and a sheet that explains the gamepad. A click on a key button starts a wait in KeyBindingRows,
 * which registers with KeyCapture and gets its answer through key_chosen() or
 * listening_cancelled(). The bindings themselves live in the input system's ActionMap, from which
 * refresh() redraws the buttons. The sliders and the invert switch are stored in SoundManager,
 * whose methods receive their changes.
 */
#include <array>
#include <optional>
#include <string>

#include "core/GlobalValues.h"
#include "engine/core/node.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_catalogue.h"
#include "scenes/key_capture.h"
#include "scenes/settings_rows.h"
#include "scenes/settings_tabs.h"
#include "scenes/ui_kit.h"
#include "ui/SoundManager.h"
#include "ui/key_bindings.h"

namespace vb::game {
namespace {

using namespace settings_rows;
using namespace ui_kit;
using namespace style;

constexpr std::size_t kBindingRows = 5;  // walking and interact on the left, the rest on the right
constexpr float kBindingStep = 42.0f;
constexpr Vec2 kBindingCell{320.0f, 38.0f};
constexpr Vec2 kKeyButton{120.0f, 34.0f};
constexpr float kSliderRowStep = 50.0f;

// The key buttons of the Controls tab: a click waits for a key, and the key pressed is bound
// unless another action has it; the line under them says what happened.
class KeyBindingRows final : public KeyListener {
public:
    // Both arrays are indexed by the number of the Action; add_binding() fills them and refresh()
    // relies on the same index.
    std::array<Ref<TextLabel>, kActionCount> shown;
    std::array<Ref<Image>, kActionCount> plates;
    Ref<TextLabel> message;
    // How to play with the keys as bound, shown while there is nothing to say.
    Ref<TextLabel> help;

    void start_listening(Action action) {
        auto& capture = KeyCapture::install(world());
        // Set before listen(), since key_chosen() and listening_cancelled() do nothing while no
        // action is waiting.
        waiting_ = action;
        capture.listen(*this);
        say(tr_format(world(), "settings.key_wait", {caption(action)}));
        refresh();
    }

    void key_chosen(Key key) override {
        if (!waiting_) return;
        const Action action = *waiting_;
        // Cleared before the refresh at the end, which would otherwise still draw this button as
        // waiting.
        waiting_.reset();
        ActionMap& map = world().input().actions();
        // An empty result means the key was bound. Otherwise it holds an action: the one being
        // bound itself marks a reserved key, a different one is the action that already has the
        // key. Choosing a key for Interact that WalkLeft holds gives WalkLeft, and the message
        // names it.
        const auto refused = map.bind(action, key);
        if (!refused) {
            // Reached only when bind() took the key; both refusals leave the store as it was.
            save_key_binding(GlobalValues::Store(), map, action);
            say(tr_format(world(), "settings.key_bound", {caption(action), key_label(key)}));
        } else if (*refused == action) {
            say(tr_format(world(), "settings.key_reserved", {key_label(key)}));
        } else {
            say(tr_format(world(), "settings.key_taken", {key_label(key), caption(*refused)}));
        }
        refresh();
    }

    void listening_cancelled() override {
        if (!waiting_) return;
        const Action action = *waiting_;
        waiting_.reset();
        // Nothing was bound during the wait, so the map still gives the key to name here.
        say(tr_format(world(), "settings.key_kept",
                      {caption(action), key_label(world().input().actions().key(action))}));
        refresh();
    }

    void refresh() {
        const ActionMap& map = world().input().actions();
        for (std::size_t i = 0; i < kActionCount; ++i) {
            // One button at most matches, as waiting_ holds a single action. It shows dots on an
            // accent plate; the others show their key from the map.
            const bool waiting = waiting_ && std::size_t(*waiting_) == i;
            if (TextLabel* l = shown[i].get()) l->set_text(waiting ? "..." : key_label(map.key(Action(i))));
            if (Image* plate = plates[i].get()) plate->set_color(waiting ? kAccent : kSliderTrack);
        }
        // The message and the help share one place under the keys, so the help is active only
        // while the message is empty. Callers therefore say() first and refresh() after; the other
        // way round, the help would be judged by the old message.
        if (TextLabel* h = help.get()) {
            const bool quiet = !message || message->text().empty();
            h->node().set_active(quiet);
            if (quiet) h->set_text(help_line(map));
        }
    }

    // Does not bring the help line back by itself; the reset handler calls refresh() next for
    // that.
    void reset_message() { say(""); }

protected:
    void on_created() override {
        // What it composes is composed again in the new language; the line about the last key
        // chosen goes, as it was said in the old one.
        if (auto* texts = world().find_service<TextCatalogue>()) {
            texts->changed().add(*this, [this] {
                say("");
                refresh();
            });
        }
    }
    void on_enabled() override { refresh(); }
    // Switching tabs or closing the panel gives up the wait.
    void on_disabled() override {
        if (!waiting_) return;
        // Cancelled while waiting_ is still set, so that a listening_cancelled() arriving from
        // this call still has an action to name. The reset below then ends the wait even when
        // there is no KeyCapture service. The buttons are drawn again by on_enabled().
        if (auto* capture = world().find_service<KeyCapture>()) capture->cancel();
        waiting_.reset();
    }

private:
    void say(const std::string& text) {
        if (TextLabel* l = message.get()) l->set_text(text);
    }

    std::string help_line(const ActionMap& map) const {
        return tr_format(world(), "settings.controls_help",
                         {key_label(map.key(Action::WalkForward)), key_label(map.key(Action::WalkLeft)),
                          key_label(map.key(Action::WalkBack)), key_label(map.key(Action::WalkRight)),
                          key_label(map.key(Action::Interact))});
    }

    std::string_view caption(Action action) const { return tr(world(), action_caption(action).id); }

    // The action whose button waits for a key, or empty. Set by start_listening() and cleared when
    // a key arrives, the wait is cancelled or the page is disabled.
    std::optional<Action> waiting_;
};

void add_binding(World& world, Node& page, KeyBindingRows& rows, Action action) {
    const auto i = std::size_t(action);
    // The first five actions fill the left column, the next five the right. Action 7 goes to x 170
    // and, as 7 % 5 is 2, to y -84. The grid has room for ten: an action 10 would land on the cell
    // of action 5.
    const float x = i < kBindingRows ? -170.0f : 170.0f;
    const float y = -kBindingStep * float(i % kBindingRows);
    Node& cell = element(world, page, action_name(action), kTop, {x, y}, kBindingCell);
    text_at(world, cell, "Caption", action_caption(action), kLeft, {0.0f, 0.0f}, {190.0f, 36.0f}, 21.0f, kInk,
            TextAlign::Left);
    Node& b = element(world, cell, std::string("Bind") + action_name(action), kRight, {0.0f, 0.0f}, kKeyButton);
    rows.plates[i] = &panel(world, b, kSliderTrack, 10);
    b.add<Button>();
    Node& text = stretched(world, b, "Label", 4.0f);
    // Starts with the default key; refresh() replaces it with the one in the map.
    rows.shown[i] = &label(text, key_label(ActionMap::default_key(action)), 21.0f, kInk, TextAlign::Center, kTextBold);
    KeyBindingRows* owner = &rows;
    on_click(b, rows, [owner, action] {
        if (SoundManager::instance) SoundManager::instance->ClickBtnSound();
        owner->start_listening(action);
    });
}

struct PadLine {
    const char* name;
    TextId button;
    TextId does;
};
// Fixed texts, not read from the ActionMap, so a change in what the pad does has to be made here
// as well. The first field names the row's node; the two ids are what the player reads.
constexpr PadLine kPadLayout[] = {
    {"LeftStick", TextId{"settings.pad_left_stick"}, TextId{"settings.pad_left_stick_does"}},
    {"RightStick", TextId{"settings.pad_right_stick"}, TextId{"settings.pad_right_stick_does"}},
    {"South", TextId{"settings.pad_south"}, TextId{"settings.pad_south_does"}},
    {"East", TextId{"settings.pad_east"}, TextId{"settings.pad_east_does"}},
    {"Dpad", TextId{"settings.pad_dpad"}, TextId{"settings.pad_dpad_does"}},
    {"Shoulders", TextId{"settings.pad_shoulders"}, TextId{"settings.pad_shoulders_does"}},
    {"Triggers", TextId{"settings.pad_triggers"}, TextId{"settings.pad_triggers_does"}},
    {"Start", TextId{"settings.pad_start"}, TextId{"settings.pad_start_does"}},
};

// The pad's buttons and what each does, over the Controls tab until closed.
void add_pad_layout(World& world, Node& page, SoundManager& sound) {
    Node& sheet = stretched(world, page, "PadLayoutPnl");
    panel(world, sheet, kPaper, 16);  // catches the clicks meant for the rows below
    text_at(world, sheet, "Heading", TextId{"settings.pad_heading"}, kTop, {0.0f, -6.0f}, {600.0f, 40.0f}, 26.0f, kInk,
            TextAlign::Center, kTextBold);
    // Rows are 38 high and 40 apart, so the eight lines run from -52 down to -332. A longer list
    // needs room above the Close button.
    float y = -52.0f;
    for (const PadLine& line : kPadLayout) {
        Node& r = element(world, sheet, line.name, kTop, {0.0f, y}, {600.0f, 38.0f});
        text_at(world, r, "Button", line.button, kLeft, {10.0f, 0.0f}, {170.0f, 36.0f}, 21.0f, kInk, TextAlign::Left,
                kTextBold);
        text_at(world, r, "Does", line.does, kLeft, {190.0f, 0.0f}, {410.0f, 36.0f}, 21.0f, kHelpText, TextAlign::Left);
        y -= 40.0f;
    }
    Node& close = button(world, sheet, "PadLayoutClose", kBottom, {0.0f, 10.0f}, {200.0f, 40.0f}, kInk,
                         TextId{"settings.close"}, 22.0f, kWhite, kBoldButton);
    Ref<Node> shown(&sheet);
    on_click(close, sound, [shown] {
        if (SoundManager::instance) SoundManager::instance->ClickBtnSound();
        if (shown) shown->set_active(false);
    });
    // Built hidden; the PadLayout button of the tab makes it active.
    sheet.set_active(false);
}

}  // namespace

void build_controls_tab(World& world, Node& page, SoundManager& sound) {
    auto& rows = page.add<KeyBindingRows>();
    for (std::size_t i = 0; i < kActionCount; ++i) add_binding(world, page, rows, Action(i));
    // Five rows of 42 put the message and help at -210. They are 30 high, and the 32 taken off
    // below starts the sliders' rows at -242, then -292 and -342.
    const float below_keys = -kBindingStep * float(kBindingRows);
    rows.message = &text_at(world, page, "BindingMessage", "", kTop, {0.0f, below_keys}, {660.0f, 30.0f}, 19.0f,
                            kHelpText, TextAlign::Center);
    rows.help = &text_at(world, page, "ControlsHelp", "", kTop, {0.0f, below_keys}, {660.0f, 30.0f}, 19.0f, kHelpText,
                         TextAlign::Center);

    float y = below_keys - 32.0f;
    Node& look = row(world, page, "Sensitivity", y, TextId{"settings.look_sensitivity"});
    sound.SensitivitySlider = &add_slider(world, look, "SensitivitySlider", 0.25f, 2.5f, 1.0f);
    y -= kSliderRowStep;
    Node& invert = row(world, page, "Invert", y, TextId{"settings.invert_look"});
    add_switch(world, invert, "ToggleInvertLook", sound.InvertLookOn, sound.InvertLookOff, "InvertLookOn",
               "InvertLookOff");
    // add_switch() has just filled both fields. The pair starts as off, with exactly one of the
    // two nodes active.
    sound.InvertLookOn->set_active(false);
    sound.InvertLookOff->set_active(true);
    y -= kSliderRowStep;
    Node& walk = row(world, page, "Speed", y, TextId{"settings.walking_speed"});
    sound.SpeedSlider = &add_slider(world, walk, "SpeedSlider", 2.0f, 10.0f, 5.0f);

    Node& reset = button(world, page, "ResetControls", kBottom, {-150.0f, 4.0f}, {260.0f, 40.0f}, kInk,
                         TextId{"settings.reset_controls"}, 22.0f, kWhite, kBoldButton);
    Node& pad = button(world, page, "PadLayout", kBottom, {150.0f, 4.0f}, {260.0f, 40.0f}, kInk,
                       TextId{"settings.pad_layout"}, 22.0f, kWhite, kBoldButton);
    // Has to come before the find() below, which looks the sheet up by its name.
    add_pad_layout(world, page, sound);

    SoundManager* s = &sound;
    KeyBindingRows* r = &rows;
    sound.SensitivitySlider->on_value_changed().add(sound, [s](float v) { s->updateGesturevalue(v); });
    sound.SpeedSlider->on_value_changed().add(sound, [s](float v) { s->updateSpeedvalue(v); });
    on_click(*invert.find("ToggleInvertLook"), sound, [s] { s->ToggleInvertLook(); });
    // The order matters: the controls are reset first so that refresh() draws the keys as they are
    // afterwards, and the message is emptied before it so that the help line returns.
    on_click(reset, rows, [s, r] {
        s->ResetControls();
        r->reset_message();
        r->refresh();
    });
    Ref<Node> layout(page.find("PadLayoutPnl"));
    on_click(pad, rows, [layout] {
        if (SoundManager::instance) SoundManager::instance->ClickBtnSound();
        if (layout) layout->set_active(true);
    });
}

}  // namespace vb::game
