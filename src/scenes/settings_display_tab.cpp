/*
 * Builds the Display page: window mode and size, vertical sync, frame cap, glow and the frame
 * counter. DisplayTab turns a list index or a click into an edit of the Display service's
 * settings, and change() applies it, saves it and redraws the rows. refresh() works the other way,
 * from the service to the widgets, and also runs when the page is enabled or the language changes.
 * The glow row is the exception: its nodes and its click belong to SoundManager, and the tab does
 * not touch them.
 */
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/display.h"
#include "engine/core/node.h"
#include "engine/store/pref_store.h"
#include "engine/ui/choice_list.h"
#include "engine/ui/text_catalogue.h"
#include "engine/ui/text_label.h"
#include "scenes/settings_rows.h"
#include "scenes/settings_tabs.h"
#include "scenes/ui_kit.h"
#include "ui/SoundManager.h"

namespace vb::game {
namespace {

using namespace settings_rows;

// Indexed by the numeric value of WindowMode, so the order here must follow the enum and not the
// order of the list. kModeOrder can be rearranged without touching these names.
constexpr const char* kModeNames[] = {"settings.mode_windowed", "settings.mode_fullscreen", "settings.mode_borderless"};
// The order the list shows them in: a window, then the two ways of filling the screen.
constexpr WindowMode kModeOrder[] = {WindowMode::Windowed, WindowMode::Borderless, WindowMode::Fullscreen};

std::string size_text(WindowSize s) { return std::to_string(s.width) + " x " + std::to_string(s.height); }

// A cap of 0 means no limit and gets words of its own; another value, such as 60, is put into the
// frames-per-second text.
std::string cap_text(const World& world, int cap) {
    return cap == 0 ? tr(world, "settings.cap_off") : tr_format(world, "settings.cap_fps", {std::to_string(cap)});
}

// The display rows: each change goes to the window at once and is saved under its own key, so
// a mode given on the command line for one run is never written by changing something else.
class DisplayTab final : public Behaviour {
public:
    Ref<ChoiceList> mode, size, cap;
    Ref<Node> vsync_on, vsync_off, counter_on, counter_off;

    // The index is a place in kModeOrder, while the number saved is the enum's own. Index 1 picks
    // Borderless and saves int(WindowMode::Borderless), so reordering the list does not change
    // what a saved number means.
    void choose_mode(int index) {
        if (index < 0 || index >= int(std::size(kModeOrder))) return;
        change([&](DisplaySettings& s) { s.mode = kModeOrder[index]; },
               [&](PrefStore& p, const DisplaySettings& s) { p.set_int(display_keys::Fullscreen, int(s.mode)); });
    }
    void choose_size(int index) {
        if (index < 0 || index >= int(sizes_.size())) return;
        // Taken by value, because change() ends in refresh(), which fills sizes_ anew. The index
        // refers to sizes_ as the last refresh left it, the same order the list shows.
        const WindowSize picked = sizes_[std::size_t(index)];
        change([&](DisplaySettings& s) { s.size = picked; },
               [&](PrefStore& p, const DisplaySettings& s) {
                   p.set_int(display_keys::WindowWidth, s.size.width);
                   p.set_int(display_keys::WindowHeight, s.size.height);
               });
    }
    void choose_cap(int index) {
        if (index < 0 || index >= int(std::size(kFrameCaps))) return;
        change([&](DisplaySettings& s) { s.frame_cap = kFrameCaps[index]; },
               [&](PrefStore& p, const DisplaySettings& s) { p.set_int(display_keys::FrameCap, s.frame_cap); });
    }
    void toggle_vsync() {
        change([](DisplaySettings& s) { s.vsync = !s.vsync; },
               [](PrefStore& p, const DisplaySettings& s) { p.set_int(display_keys::VSync, s.vsync ? 1 : 0); });
    }
    void toggle_counter() {
        change([](DisplaySettings& s) { s.frame_counter = !s.frame_counter; },
               [](PrefStore& p, const DisplaySettings& s) {
                   p.set_int(display_keys::FrameCounter, s.frame_counter ? 1 : 0);
               });
    }

    // Shows what the window has now: F11 or the command line may have changed it meanwhile.
    void refresh() {
        const Display& display = world().service<Display>();
        const DisplaySettings& s = display.settings();
        // The words go in before the values are selected below, so that each index is set on the
        // new options.
        write_options();
        if (ChoiceList* m = mode.get()) {
            for (int i = 0; i < int(std::size(kModeOrder)); ++i) {
                if (kModeOrder[i] == s.mode) m->set_value_without_notify(i);
            }
        }
        if (ChoiceList* l = size.get()) {
            sizes_ = display.window_sizes();
            // The window may have a size the display does not offer. It is added at the end so
            // that the list can show it: with two sizes offered, a third one in use becomes index
            // 2 and is selected. Since sizes_ gets it too, choose_size() accepts that index.
            if (std::find(sizes_.begin(), sizes_.end(), s.size) == sizes_.end()) sizes_.push_back(s.size);
            std::vector<std::string> texts;
            int current = 0;
            for (std::size_t i = 0; i < sizes_.size(); ++i) {
                texts.push_back(size_text(sizes_[i]));
                if (sizes_[i] == s.size) current = int(i);
            }
            l->set_options(std::move(texts));
            // Set quietly, as a notified value would lead through choose_size() to another apply,
            // save and refresh.
            l->set_value_without_notify(current);
        }
        if (ChoiceList* c = cap.get()) {
            for (int i = 0; i < int(std::size(kFrameCaps)); ++i) {
                if (kFrameCaps[i] == s.frame_cap) c->set_value_without_notify(i);
            }
        }
        show_switch(vsync_on, vsync_off, s.vsync);
        show_switch(counter_on, counter_off, s.frame_counter);
    }

protected:
    void on_created() override {
        // Mode names and cap texts are composed here rather than by the labels, so they have to be
        // written again in the new language.
        if (auto* texts = world().find_service<TextCatalogue>()) texts->changed().add(*this, [this] { refresh(); });
    }
    void on_enabled() override { refresh(); }

private:
    // The options' words, in the language of the moment.
    void write_options() {
        if (ChoiceList* m = mode.get()) {
            std::vector<std::string> names;
            // Walks kModeOrder for the place in the list and uses the mode's value for the name,
            // which keeps entry i in line with kModeOrder[i] in choose_mode().
            for (WindowMode each : kModeOrder) names.push_back(tr(world(), kModeNames[int(each)]));
            m->set_options(std::move(names));
        }
        if (ChoiceList* c = cap.get()) {
            std::vector<std::string> caps;
            for (int each : kFrameCaps) caps.push_back(cap_text(world(), each));
            c->set_options(std::move(caps));
        }
    }

    template <class Change, class Save>
    void change(Change&& edit, Save&& save) {
        Display& display = world().service<Display>();
        // The edit works on a copy of the current settings, so the fields it leaves alone are
        // applied unchanged. The save function gets that same copy, and so writes the value that
        // was chosen, while refresh() shows what the display reports after apply(). Without prefs
        // the change is applied but not saved.
        DisplaySettings s = display.settings();
        edit(s);
        display.apply(s);
        if (world().has_prefs()) save(world().prefs(), s);
        if (SoundManager::instance) SoundManager::instance->ClickBtnSound();
        refresh();
    }
    static void show_switch(Ref<Node>& on, Ref<Node>& off, bool value) {
        if (Node* n = on.get()) n->set_active(value);
        if (Node* n = off.get()) n->set_active(!value);
    }

    // The sizes behind the entries of the size list, in the same order. refresh() must change the
    // two together, or an index would pick another size than the one shown.
    std::vector<WindowSize> sizes_;
};

// A row whose caption is the catalogue's text `id`.
Node& text_row(World& world, Node& page, std::string name, float y, const char* id) {
    Node& r = row(world, page, std::move(name), y, "");
    // A row without such a label is still returned, only without a caption.
    if (Node* caption = r.find("Caption")) {
        if (TextLabel* l = caption->get<TextLabel>()) l->set_text_id(id);
    }
    return r;
}

}  // namespace

void build_display_tab(World& world, Node& page, SoundManager& sound) {
    auto& tab = page.add<DisplayTab>();
    float y = 0.0f;
    // Gives the current height and moves on to the next row: 0 for the mode, -kRowStep for the
    // size, down to -5 * kRowStep for the frame counter. Rows are placed in the order of the
    // calls, so a new one can be put in between without new numbers.
    auto next = [&y] {
        const float at = y;
        y -= kRowStep;
        return at;
    };
    Node& mode = text_row(world, page, "DisplayMode", next(), "settings.display_mode");
    ChoiceList& mode_list = add_choice(world, mode, "DisplayModeList", -40.0f, 250.0f, {});
    Node& size = text_row(world, page, "WindowSize", next(), "settings.window_size");
    ChoiceList& size_list = add_choice(world, size, "WindowSizeList", -40.0f, 250.0f, {});
    Node& vsync = text_row(world, page, "VSync", next(), "settings.vsync");
    add_switch(world, vsync, "ToggleVSync", tab.vsync_on, tab.vsync_off, "VSyncOn", "VSyncOff");
    Node& cap = text_row(world, page, "FrameCap", next(), "settings.frame_cap");
    ChoiceList& cap_list = add_choice(world, cap, "FrameCapList", -40.0f, 250.0f, {});
    Node& glow = text_row(world, page, "Glow", next(), "settings.glow");
    // The on and off nodes go into SoundManager's fields, not the tab's, so refresh() leaves them
    // alone.
    add_switch(world, glow, "UpdateGlowStatus", sound.GlowOn, sound.GlowOff, "GlowOn", "GlowOff");
    Node& counter = text_row(world, page, "FrameCounter", next(), "settings.frame_time");
    add_switch(world, counter, "ToggleFrameCounter", tab.counter_on, tab.counter_off, "FrameCounterOn",
               "FrameCounterOff");
    tab.mode = &mode_list;
    tab.size = &size_list;
    tab.cap = &cap_list;
    // Needs the three lists set just above, as an empty Ref is skipped. It also fills sizes_,
    // without which choose_size() would turn down any index.
    tab.refresh();

    SoundManager* s = &sound;
    DisplayTab* t = &tab;
    ui_kit::on_click(*glow.find("UpdateGlowStatus"), sound, [s] { s->_UpdateGlowStatus(); });
    ui_kit::on_click(*vsync.find("ToggleVSync"), tab, [t] { t->toggle_vsync(); });
    ui_kit::on_click(*counter.find("ToggleFrameCounter"), tab, [t] { t->toggle_counter(); });
    // Attached after the first refresh, so filling the lists is not taken for the player's choice.
    mode_list.on_value_changed().add(tab, [t](int i) { t->choose_mode(i); });
    size_list.on_value_changed().add(tab, [t](int i) { t->choose_size(i); });
    cap_list.on_value_changed().add(tab, [t](int i) { t->choose_cap(i); });
}

}  // namespace vb::game
