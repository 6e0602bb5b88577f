#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/display.h"
#include "engine/core/node.h"
#include "engine/store/pref_store.h"
#include "engine/ui/choice_list.h"
#include "scenes/settings_rows.h"
#include "scenes/settings_tabs.h"
#include "scenes/ui_kit.h"
#include "ui/SoundManager.h"

namespace vb::game {
namespace {

using namespace settings_rows;

constexpr const char* kModeNames[] = {"Windowed", "Fullscreen", "Borderless"};
// The order the list shows them in: a window, then the two ways of filling the screen.
constexpr WindowMode kModeOrder[] = {WindowMode::Windowed, WindowMode::Borderless, WindowMode::Fullscreen};

std::string size_text(WindowSize s) { return std::to_string(s.width) + " x " + std::to_string(s.height); }

std::string cap_text(int cap) { return cap == 0 ? std::string("Off") : std::to_string(cap) + " fps"; }

// The display rows: each change goes to the window at once and is saved under its own key, so
// a mode given on the command line for one run is never written by changing something else.
class DisplayTab final : public Behaviour {
public:
    Ref<ChoiceList> mode, size, cap;
    Ref<Node> vsync_on, vsync_off, counter_on, counter_off;

    void choose_mode(int index) {
        if (index < 0 || index >= int(std::size(kModeOrder))) return;
        change([&](DisplaySettings& s) { s.mode = kModeOrder[index]; },
               [&](PrefStore& p, const DisplaySettings& s) { p.set_int(display_keys::Fullscreen, int(s.mode)); });
    }
    void choose_size(int index) {
        if (index < 0 || index >= int(sizes_.size())) return;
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
        if (ChoiceList* m = mode.get()) {
            for (int i = 0; i < int(std::size(kModeOrder)); ++i) {
                if (kModeOrder[i] == s.mode) m->set_value_without_notify(i);
            }
        }
        if (ChoiceList* l = size.get()) {
            sizes_ = display.window_sizes();
            if (std::find(sizes_.begin(), sizes_.end(), s.size) == sizes_.end()) sizes_.push_back(s.size);
            std::vector<std::string> texts;
            int current = 0;
            for (std::size_t i = 0; i < sizes_.size(); ++i) {
                texts.push_back(size_text(sizes_[i]));
                if (sizes_[i] == s.size) current = int(i);
            }
            l->set_options(std::move(texts));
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
    void on_enabled() override { refresh(); }

private:
    template <class Change, class Save>
    void change(Change&& edit, Save&& save) {
        Display& display = world().service<Display>();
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

    std::vector<WindowSize> sizes_;
};

}  // namespace

void build_display_tab(World& world, Node& page, SoundManager& sound) {
    auto& tab = page.add<DisplayTab>();
    float y = 0.0f;
    auto next = [&y] {
        const float at = y;
        y -= kRowStep;
        return at;
    };
    Node& mode = row(world, page, "DisplayMode", next(), "Display mode");
    ChoiceList& mode_list = add_choice(world, mode, "DisplayModeList", -40.0f, 250.0f, {});
    for (WindowMode m : kModeOrder) mode_list.add_option(kModeNames[int(m)]);
    Node& size = row(world, page, "WindowSize", next(), "Window size");
    ChoiceList& size_list = add_choice(world, size, "WindowSizeList", -40.0f, 250.0f, {});
    Node& vsync = row(world, page, "VSync", next(), "Vertical sync");
    add_switch(world, vsync, "ToggleVSync", tab.vsync_on, tab.vsync_off, "VSyncOn", "VSyncOff");
    Node& cap = row(world, page, "FrameCap", next(), "Frame cap");
    ChoiceList& cap_list = add_choice(world, cap, "FrameCapList", -40.0f, 250.0f, {});
    for (int c : kFrameCaps) cap_list.add_option(cap_text(c));
    Node& glow = row(world, page, "Glow", next(), "Glow");
    add_switch(world, glow, "UpdateGlowStatus", sound.GlowOn, sound.GlowOff, "GlowOn", "GlowOff");
    Node& counter = row(world, page, "FrameCounter", next(), "Frame time");
    add_switch(world, counter, "ToggleFrameCounter", tab.counter_on, tab.counter_off, "FrameCounterOn",
               "FrameCounterOff");
    tab.mode = &mode_list;
    tab.size = &size_list;
    tab.cap = &cap_list;

    SoundManager* s = &sound;
    DisplayTab* t = &tab;
    ui_kit::on_click(*glow.find("UpdateGlowStatus"), sound, [s] { s->_UpdateGlowStatus(); });
    ui_kit::on_click(*vsync.find("ToggleVSync"), tab, [t] { t->toggle_vsync(); });
    ui_kit::on_click(*counter.find("ToggleFrameCounter"), tab, [t] { t->toggle_counter(); });
    mode_list.on_value_changed().add(tab, [t](int i) { t->choose_mode(i); });
    size_list.on_value_changed().add(tab, [t](int i) { t->choose_size(i); });
    cap_list.on_value_changed().add(tab, [t](int i) { t->choose_cap(i); });
}

}  // namespace vb::game
