// The Controls tab's keys: waiting for a key, what gives the wait up, and the settings and pause
// keys as bound.
#include <gtest/gtest.h>

#include "../workshop/game_fixture.h"
#include "core/SavedKeys.h"
#include "engine/core/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "scenes/key_capture.h"
#include "scenes/pad_controls.h"
#include "scenes/pause_menu.h"
#include "scenes/settings_tabs.h"
#include "scenes/sound_manager_node.h"
#include "ui/SoundManager.h"

namespace vb::game {
namespace {

// Each test begins with the settings panel open on the Controls tab, in a world that has the
// settings object and the pad and pause controls but no game scene.
class SettingsControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.service<Tweens>();
        world.service<EventSystem>();
        world.scripted_input().set_screen_size({1280.0f, 720.0f});
        PadControls::install(world);
        PauseControls::install(world);
        root = &build_sound_manager(world);
        sound = root->get<SoundManager>();
        g.frames(1);
        sound->settingPnlStatus();
        // Gives the panel time to finish opening before the tab is chosen, so that no opening step
        // is still running when a test starts.
        g.seconds(0.6);
        SettingsTabs::find()->show(SettingsTab::Controls);
        g.frames(1);
    }

    // Searches below the settings object only, so a node of the same name elsewhere in the world
    // is not found.
    Node& named(const std::string& name) {
        Node* found = root->find_deep(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    std::string shown(const std::string& name) { return named(name).find_deep("Label")->get<TextLabel>()->text(); }
    std::string message() { return named("BindingMessage").get<TextLabel>()->text(); }
    void bind_click(const char* action) { named(std::string("Bind") + action).get<Button>()->click(); }
    // Down and up get a frame each, so that tapping the same key twice gives two separate presses.
    void tap(Key key) {
        world.scripted_input().key(key, true);
        g.frames(1);
        world.scripted_input().key(key, false);
        g.frames(1);
    }
    void tap_pad(PadButton button) {
        pad.connected = true;
        pad.buttons[std::size_t(button)] = true;
        world.scripted_input().pad(pad);
        g.frames(1);
        pad.buttons[std::size_t(button)] = false;
        world.scripted_input().pad(pad);
        g.frames(1);
    }
    bool waiting() { return world.service<KeyCapture>().listening(); }
    ActionMap& keys() { return world.input().actions(); }

    test::GameWorld g;
    // Refers into `g`, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    World& world = *g.world;
    PadState pad;
    Node* root = nullptr;
    SoundManager* sound = nullptr;
};

TEST_F(SettingsControlsTest, AKeyPressedWhileWaitingIsBoundShownAndSaved) {
    bind_click("ZoomIn");
    EXPECT_TRUE(waiting());
    // The button shows the dots in place of its key for as long as the wait lasts.
    EXPECT_EQ(shown("BindZoomIn"), "...");
    tap(Key::PageUp);
    EXPECT_FALSE(waiting());
    EXPECT_EQ(keys().key(Action::ZoomIn), Key::PageUp);
    EXPECT_EQ(shown("BindZoomIn"), "Page Up");
    // The saved form and the shown form differ: the store gets "PageUp" while the button and the
    // message say "Page Up".
    EXPECT_EQ(g.store.get_text(SavedKeys::KeyBinding("ZoomIn")), "PageUp");
    EXPECT_EQ(message(), "Zoom in is now Page Up.");
    EXPECT_FALSE(named("ControlsHelp").active_self()) << "the line says what happened instead";
}

// Each of these gives the wait up and leaves every key, and the settings, as they were.
TEST_F(SettingsControlsTest, EscapeThePadOrLeavingTheTabGiveUpTheWait) {
    struct Case {
        const char* what;
        // Run later, from the loop in the test body, so each case acts on a wait that the loop has
        // just started.
        std::function<void()> give_up;
    };
    const Case cases[] = {
        {"Escape", [&] { tap(Key::Escape); }},
        {"the pad's start", [&] { tap_pad(PadButton::Start); }},
        {"the pad's east", [&] { tap_pad(PadButton::East); }},
        {"another tab", [&] { SettingsTabs::find()->show(SettingsTab::Sound); }},
    };
    for (const Case& c : cases) {
        // The last way out leaves another tab showing, and the bind buttons are wanted again, so
        // every pass returns to the Controls tab first.
        SettingsTabs::find()->show(SettingsTab::Controls);
        g.frames(1);
        bind_click("Interact");
        ASSERT_TRUE(waiting()) << c.what;
        c.give_up();
        g.frames(1);
        EXPECT_FALSE(waiting()) << c.what;
        EXPECT_EQ(sound->i, 1) << c.what << ": the settings stay open";
        EXPECT_TRUE(sound->SettingPnl->active_self()) << c.what;
        EXPECT_FALSE(world.service<PauseControls>().is_open()) << c.what;
        // F would be a valid key for the action, so tapping it shows that the wait has really
        // ended and is not merely hidden.
        tap(Key::F);
        EXPECT_EQ(keys().key(Action::Interact), Key::E) << c.what << ": a later key binds nothing";
        EXPECT_TRUE(keys().is_default()) << c.what;
    }
    // Giving up must not write the old key either: the store has no entry at all for the action.
    EXPECT_FALSE(g.store.has_key(SavedKeys::KeyBinding("Interact")));
}

TEST_F(SettingsControlsTest, NoKeyOfTheWaitReachesTheGame) {
    bind_click("Settings");
    // The settings key itself, while waiting, is a key to bind: it neither closes the settings
    // nor is refused.
    tap(Key::O);
    EXPECT_EQ(sound->i, 1);
    EXPECT_EQ(message(), "Settings is now O.");
    bind_click("Pause");
    // K becomes the pause key by this very press. The press must be used up by the wait, or the
    // pause controls would see their new key go down and close the settings.
    tap(Key::K);
    EXPECT_EQ(keys().key(Action::Pause), Key::K);
    EXPECT_EQ(sound->i, 1) << "the new pause key did not back out of the settings as it was bound";
}

TEST_F(SettingsControlsTest, TheSettingsAndPauseKeysAreTheBoundOnes) {
    bind_click("Settings");
    tap(Key::K);
    ASSERT_EQ(keys().key(Action::Settings), Key::K);
    // The first tap of K was spent on the binding; this one is the first to act as the settings
    // key.
    tap(Key::K);
    g.seconds(0.6);
    EXPECT_EQ(sound->i, 0) << "K closes the settings";
    tap(Key::O);
    g.seconds(0.6);
    EXPECT_EQ(sound->i, 0) << "O does nothing now";
    tap(Key::K);
    g.seconds(0.6);
    EXPECT_EQ(sound->i, 1) << "and K opens them";
    // Bound straight in the action map and not through the tab, so the pause controls must look
    // the key up there at each press. The result is false when the key was free.
    ASSERT_FALSE(keys().bind(Action::Pause, Key::P));
    tap(Key::P);
    g.seconds(0.6);
    EXPECT_EQ(sound->i, 0) << "the pause key backs out of the settings";
    tap(Key::K);
    g.seconds(0.6);
    // Escape is tried while Pause is bound to P, so it works beside the bound key and not through
    // it.
    tap(Key::Escape);
    g.seconds(0.6);
    EXPECT_EQ(sound->i, 0) << "and Escape still does";
}

TEST_F(SettingsControlsTest, ResetPutsEveryControlBackAndSavesIt) {
    bind_click("WalkForward");
    tap(Key::I);
    // The key, both sliders and the inverted look are all moved off their defaults first, so that
    // each check below can fail if reset leaves one out.
    sound->SensitivitySlider->set_value(2.25f);
    sound->SpeedSlider->set_value(9.0f);
    sound->ToggleInvertLook();
    ASSERT_TRUE(sound->InvertLook);
    named("ResetControls").get<Button>()->click();
    EXPECT_TRUE(keys().is_default());
    EXPECT_EQ(shown("BindWalkForward"), "W");
    // Reset writes the default key to the store and does not just remove the entry.
    EXPECT_EQ(g.store.get_text(SavedKeys::KeyBinding("WalkForward")), "W");
    EXPECT_FLOAT_EQ(sound->SensitivitySlider->value(), 1.0f);
    EXPECT_FLOAT_EQ(sound->SensitivitySlidercurrentVal, 1.0f);
    EXPECT_FLOAT_EQ(sound->SpeedSlider->value(), 5.0f);
    // The default speed of 5.0 in hundredths.
    EXPECT_EQ(g.store.get_int(SavedKeys::Speed), 500);
    EXPECT_FALSE(sound->InvertLook);
    EXPECT_TRUE(sound->InvertLookOff->active_self());
    EXPECT_EQ(g.store.get_int(SavedKeys::InvertLook), 0);
    // Binding a key had put its message in place of the help line; reset brings the help back,
    // with the default keys in its text.
    EXPECT_TRUE(named("ControlsHelp").active_self());
    EXPECT_EQ(named("ControlsHelp").get<TextLabel>()->text(),
              "W A S D or arrows walk, drag to look, E interacts, the wheel zooms");
}

}  // namespace
}  // namespace vb::game
