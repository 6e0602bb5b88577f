/*
 * Builds the settings panel's tab strip and pages and switches between them. build_settings_tabs
 * goes through kTabs, makes a button and a page for each entry, lets the entry's builder fill the
 * page, and ends by showing the Sound tab. Clicks, the Tab key and the pad's shoulders all end in
 * show, which updates pages, pills and captions together. The SettingsTabs component sits on the
 * panel itself, so find reaches it through the live SoundManager.
 */
#include "scenes/settings_tabs.h"

#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/ui/event_system.h"
#include "scenes/ui_kit.h"
#include "ui/SoundManager.h"

namespace vb::game {
namespace {

using namespace ui_kit;
using namespace style;

struct TabEntry {
    const char* name;
    TextId caption;
    void (*build)(World&, Node&, SoundManager&);
};
// Must keep the order of SettingsTab, because an index into this table is cast to that enum. A new
// tab needs its enum value, the count and an entry here together.
constexpr std::array<TabEntry, kSettingsTabCount> kTabs{
    {{"Sound", TextId{"settings.tab_sound"}, build_sound_tab},
     {"Controls", TextId{"settings.tab_controls"}, build_controls_tab},
     {"Display", TextId{"settings.tab_display"}, build_display_tab},
     {"Accessibility", TextId{"settings.tab_accessibility"}, build_accessibility_tab},
     {"Profile", TextId{"settings.tab_profile"}, build_profile_tab}}};

constexpr float kStripWidth = 670.0f;
constexpr float kTabGap = 5.0f;
constexpr float kTabHeight = 46.0f;
constexpr float kPageGap = 12.0f;

bool typing(World& world) {
    const auto* events = world.find_service<EventSystem>();
    return events && events->typing();
}

}  // namespace

SettingsTabs* SettingsTabs::find() {
    SoundManager* sound = SoundManager::instance;
    Node* panel = sound ? sound->SettingPnl.get() : nullptr;
    return panel ? panel->get<SettingsTabs>() : nullptr;
}

void SettingsTabs::show(SettingsTab tab) {
    shown_ = tab;
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const bool on = i == std::size_t(tab);
        if (Node* page = tabs[i].page.get()) page->set_active(on);
        if (Image* pill = tabs[i].pill.get()) pill->set_color(on ? kInk : kSliderTrack);
        if (TextLabel* caption = tabs[i].caption.get()) caption->set_color(on ? kWhite : kInk);
    }
}

void SettingsTabs::step(int by) {
    const int count = int(kSettingsTabCount);
    // The second modulo brings negatives back into range: from Sound (0) by -1, -1 % 5 is -1, and
    // (-1 + 5) % 5 is 4, Profile.
    show(SettingsTab(((int(shown_) + by) % count + count) % count));
}

void SettingsTabs::on_frame() {
    const Input& input = world().input();
    if (input.pad_pressed(PadButton::RightShoulder)) step(1);
    if (input.pad_pressed(PadButton::LeftShoulder)) step(-1);
    // Tab is ignored during typing, so a key pressed in a text field does not leave the page.
    if (input.key_pressed(Key::Tab) && !typing(world())) step(1);
}

void build_settings_tabs(World& world, Node& sheet, SoundManager& sound, float top) {
    auto& tabs = sheet.add<SettingsTabs>();
    Node& strip = element(world, sheet, "SettingsTabStrip", kTop, {0.0f, -top}, {kStripWidth, kTabHeight});
    const float width = (kStripWidth - kTabGap * float(kSettingsTabCount - 1)) / float(kSettingsTabCount);
    const float page_top = top + kTabHeight + kPageGap;
    // The sheet must already have its UiRect. A 700 by 576 sheet with `top` 80 gives a page_top of
    // 138 and pages of 700 by 438.
    const Vec2 page_size = sheet.get<UiRect>()->size_delta() - Vec2(0.0f, page_top);
    for (std::size_t i = 0; i < kTabs.size(); ++i) {
        const TabEntry& entry = kTabs[i];
        // Four gaps of 5 leave 650 of the strip's 670, so a tab is 130 wide and the centres run
        // -270, -135, 0, 135, 270.
        const float x = -kStripWidth * 0.5f + width * 0.5f + float(i) * (width + kTabGap);
        Node& b = element(world, strip, std::string(entry.name) + "Tab", kCentre, {x, 0.0f}, {width, kTabHeight});
        Image& pill = panel(world, b, kSliderTrack, 14);
        b.add<Button>();
        Node& text = stretched(world, b, "Caption", 4.0f);
        TextLabel& caption = label(text, entry.caption, 18.0f, kInk, TextAlign::Center, kTextBold);
        Node& page = element(world, sheet, std::string(entry.name) + "Page", kTop, {0.0f, -page_top}, page_size);
        entry.build(world, page, sound);
        tabs.tabs[i] = {&b, &page, &pill, &caption};
        SettingsTabs* owner = &tabs;
        const auto tab = SettingsTab(i);
        on_click(b, tabs, [owner, tab] {
            if (SoundManager::instance) SoundManager::instance->ClickBtnSound();
            owner->show(tab);
        });
    }
    // The loop hides no page, so this call is what leaves just one active.
    tabs.show(SettingsTab::Sound);
}

}  // namespace vb::game
