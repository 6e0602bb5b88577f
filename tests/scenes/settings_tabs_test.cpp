// The settings panel's tabs: one page at a time, reached by pointer, keyboard and pad.
#include <gtest/gtest.h>

#include "../workshop/game_fixture.h"
#include "engine/core/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/choice_list.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_field.h"
#include "scenes/pad_controls.h"
#include "scenes/settings_tabs.h"
#include "scenes/sound_manager_node.h"
#include "ui/SoundManager.h"

namespace vb::game {
namespace {

// Builds the settings panel alone in a world, without the game's scenes, and drives it through
// scripted keys, pad and clicks.
class SettingsTabsTest : public ::testing::Test {
protected:
    // The services and the pad controls are in place before the panel is built. A failed ASSERT
    // here keeps the test body from running, so the tests can use the tabs without checking for
    // null.
    void SetUp() override {
        world.service<Tweens>();
        world.service<EventSystem>();
        world.scripted_input().set_screen_size({1280.0f, 720.0f});
        PadControls::install(world);
        root = &build_sound_manager(world);
        sound = root->get<SoundManager>();
        tabs = sound->SettingPnl->get<SettingsTabs>();
        ASSERT_NE(tabs, nullptr);
        g.frames(1);
    }

    // The call is a toggle, so it is made only while the panel is closed; opening an open panel
    // leaves it open. The 0.6 s let the panel's movement finish.
    void open() {
        if (sound->i == 0) sound->settingPnlStatus();
        g.seconds(0.6);
    }
    void close() {
        if (sound->i == 1) sound->settingPnlStatus();
        g.seconds(0.6);
    }
    void tap_key(Key key) {
        world.scripted_input().key(key, true);
        g.frames(1);
        world.scripted_input().key(key, false);
        g.frames(1);
    }
    // The pad is sent as a whole state, so the member keeps it between calls; once used, it stays
    // connected for the rest of the test.
    void tap_pad(PadButton button) {
        pad.connected = true;
        pad.buttons[std::size_t(button)] = true;
        world.scripted_input().pad(pad);
        g.frames(1);
        pad.buttons[std::size_t(button)] = false;
        world.scripted_input().pad(pad);
        g.frames(1);
    }
    // The one page shown, or -1 when it is not exactly one.
    int page_shown() const {
        int shown = -1, count = 0;
        for (std::size_t i = 0; i < kSettingsTabCount; ++i) {
            if (tabs->tabs[i].page->active_self()) {
                // Two pages shown at once would leave the later index here but a count of 2, which
                // gives -1; no page shown gives -1 too.
                shown = int(i);
                ++count;
            }
        }
        return count == 1 ? shown : -1;
    }

    // Declared before the reference below, which is bound to this object's world when the fixture
    // is built.
    test::GameWorld g;
    World& world = *g.world;
    PadState pad;
    Node* root = nullptr;
    SoundManager* sound = nullptr;
    SettingsTabs* tabs = nullptr;
};

TEST_F(SettingsTabsTest, EachTabShowsItsOwnPageAloneAndIsMarked) {
    open();
    EXPECT_EQ(page_shown(), int(SettingsTab::Sound)) << "the first tab at the start";
    // Starting from page 0, no pick is next to the one before, even round the ends, so a click
    // that merely stepped to a neighbour would fail.
    for (int pick : {3, 1, 4, 2, 0}) {
        tabs->tabs[std::size_t(pick)].button->get<Button>()->click();
        g.frames(1);
        EXPECT_EQ(page_shown(), pick);
        EXPECT_EQ(tabs->shown(), SettingsTab(pick));
        const Vec4 marked = tabs->tabs[std::size_t(pick)].pill->color();
        for (std::size_t other = 0; other < kSettingsTabCount; ++other) {
            if (int(other) == pick) continue;
            EXPECT_NE(tabs->tabs[other].pill->color(), marked) << other;
        }
    }
    // Every row the panel had before sits on one of the pages.
    for (Node* control : {sound->MusicOn.get(), sound->SoundOn.get(), sound->GlowOn.get(),
                          &sound->SensitivitySlider->node(), &sound->SpeedSlider->node(), &sound->PicDropDown->node(),
                          &sound->GenderDropDown->node(), &sound->NameTxt->node()}) {
        // Climbs from the control to the root and counts the pages met on the way: 0 means the
        // control was left off the tabs, 2 that one page sits inside another.
        int on_pages = 0;
        for (const auto& tab : tabs->tabs) {
            for (Node* n = control; n; n = n->parent()) on_pages += n == tab.page.get();
        }
        EXPECT_EQ(on_pages, 1) << control->name();
    }
}

TEST_F(SettingsTabsTest, TabAndTheShouldersStepThroughTheTabsRoundTheEnds) {
    open();
    tap_key(Key::Tab);
    EXPECT_EQ(page_shown(), int(SettingsTab::Controls));
    // Three more steps from index 1 reach index 4, the last of the five tabs.
    for (int i = 0; i < 3; ++i) tap_key(Key::Tab);
    EXPECT_EQ(page_shown(), int(SettingsTab::Profile));
    tap_key(Key::Tab);
    EXPECT_EQ(page_shown(), int(SettingsTab::Sound)) << "past the last, the first";
    tap_pad(PadButton::LeftShoulder);
    EXPECT_EQ(page_shown(), int(SettingsTab::Profile)) << "before the first, the last";
    // Twice to the right from the last tab goes round to index 0 and on to 1, so the wrap is
    // checked for the pad in both directions.
    tap_pad(PadButton::RightShoulder);
    tap_pad(PadButton::RightShoulder);
    EXPECT_EQ(page_shown(), int(SettingsTab::Controls));
}

TEST_F(SettingsTabsTest, TheStepKeysLeaveTheTabsAloneWhileClosedOrTyping) {
    open();
    tabs->show(SettingsTab::Profile);
    // Selecting the name field stands for a player typing in it, with the panel open and its last
    // tab shown.
    world.service<EventSystem>().set_selected(&sound->NameTxt->node());
    tap_key(Key::Tab);
    EXPECT_EQ(page_shown(), int(SettingsTab::Profile)) << "Tab in the name field is not a step";
    // The selection is cleared so that in the next part only the closed panel can hold the steps
    // back.
    world.service<EventSystem>().set_selected(nullptr);

    close();
    // Both steps go forward: if either got through, the panel would open on Sound, and if both
    // did, on Controls, so neither leak can hide the other.
    tap_key(Key::Tab);
    tap_pad(PadButton::RightShoulder);
    open();
    EXPECT_EQ(page_shown(), int(SettingsTab::Profile)) << "opens where it was left, untouched while closed";
}

}  // namespace
}  // namespace vb::game
