// Everything set on the settings' tabs is in the save file at once and back at the next start;
// a saved value the game cannot use takes its default, and one line names its key.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "../engine/store/scratch_dir.h"
#include "core/GameStateOwner.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/scene3d/physics3d.h"
#include "engine/store/sqlite_pref_store.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "scenes/loading_scene.h"
#include "scenes/scenes.h"
#include "scenes/settings_tabs.h"
#include "ui/SoundManager.h"

namespace vb::game {
namespace {

using testing_support::ScratchDir;

// One launch of the game on the save file: from the title, as a player starts it.
struct Launch {
    // The world is given a bare pointer to this store, so the store has to outlive it.
    std::unique_ptr<SqlitePrefStore> store;
    std::unique_ptr<World> world;

    // The store is opened first because the world's config needs its pointer, and the scenes are
    // registered before the loading scene is asked for by name. A failed open is reported with
    // EXPECT, since a fatal assertion cannot be used in a constructor.
    explicit Launch(const std::filesystem::path& file) {
        auto opened = SqlitePrefStore::open(file);
        EXPECT_EQ(opened.error, SqlitePrefStore::OpenError::none) << opened.detail;
        store = std::move(opened.store);
        WorldConfig config;
        config.seed = 7;
        config.prefs = store.get();
        world = std::make_unique<World>(config);
        GameStateOwner::claim(*world);
        world->service<EventSystem>();
        world->service<Physics3D>();
        world->service<Tweens>();
        register_scenes(*world, false);
        world->load_scene(kLoadingScene);
        frames(1);
    }
    // The world goes first, while the store it points to still exists. Dropping the store here
    // lets a test end one launch and open the same file in the next.
    ~Launch() {
        world.reset();
        store.reset();
    }

    // Time moves only by these fixed steps: 40 frames are about 0.67 s of game time, however long
    // the test itself takes.
    void frames(int n) { world->step_frames(n, 1.0 / 60.0); }
    SoundManager& sound() { return *SoundManager::instance; }
    float db(MixerGroup group) { return world->service<Audio>().mixer().db(group); }
    // The first node visited with the name wins; later ones of the same name are ignored.
    Node& node(const std::string& name) {
        Node* found = nullptr;
        world->visit([&](Node& n) {
            if (!found && n.name() == name) found = &n;
        });
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // Down and up each get a frame of their own, so the game sees a press and then a release; set
    // together before one step, the press could be missed.
    void tap(Key key) {
        world->scripted_input().key(key, true);
        frames(1);
        world->scripted_input().key(key, false);
        frames(1);
    }
};

TEST(SettingsSaved, EveryChoiceIsReadBackAfterARestart) {
    ScratchDir dir;
    const auto file = dir / "prefs.db";
    {
        // The inner scope ends the first launch before the second one opens the file, so what is
        // read back can only come from the file.
        Launch first(file);
        SoundManager& s = first.sound();
        s.settingPnlStatus();
        first.frames(40);
        s.MusicVolumeSlider->set_value(30.0f);
        // Zero is worth its own check: a reader that took 0 for "nothing saved" would bring back
        // full volume.
        s.SoundVolumeSlider->set_value(0.0f);
        s.ToggleInvertLook();
        SettingsTabs::find()->show(SettingsTab::Controls);
        // The click puts the row in wait for a key, and the next key pressed becomes the binding:
        // F in place of the default E.
        first.node("BindInteract").get<Button>()->click();
        first.tap(Key::F);
        // Stops here if the new key did not take, so that a failed rebinding is not mistaken for a
        // failed save.
        ASSERT_EQ(first.world->input().actions().key(Action::Interact), Key::F);
        s.SpeedSlider->set_value(7.5f);
        s.SensitivitySlider->set_value(2.0f);
        // The game ends with the panel open: nothing waits for it to close to be saved.
    }
    Launch next(file);
    SoundManager& s = next.sound();
    // The volume is checked in three places, the field, the slider and the mixer, as each could be
    // left at its default while the others are right.
    EXPECT_EQ(s.MusicVolume, 30);
    EXPECT_FLOAT_EQ(s.MusicVolumeSlider->value(), 30.0f);
    EXPECT_FLOAT_EQ(next.db(MixerGroup::Music), SoundManager::VolumeDb(30));
    EXPECT_EQ(s.SoundVolume, 0);
    EXPECT_FLOAT_EQ(next.db(MixerGroup::Sound), AudioMixer::kSilenceDb);
    EXPECT_TRUE(s.isMusicOn) << "the switches start on at every launch";
    EXPECT_TRUE(s.InvertLook);
    EXPECT_TRUE(s.InvertLookOn->active_self());
    EXPECT_EQ(next.world->input().actions().key(Action::Interact), Key::F);
    s.settingPnlStatus();
    SettingsTabs::find()->show(SettingsTab::Controls);
    next.frames(40);
    EXPECT_EQ(next.node("BindInteract").child(0)->get<TextLabel>()->text(), "F") << "the tab shows the key read";
    EXPECT_FLOAT_EQ(s.SpeedSlider->value(), 7.5f);
    EXPECT_FLOAT_EQ(s.SensitivitySlidercurrentVal, 2.0f);
}

TEST(SettingsSaved, BadValuesInTheFileTakeTheirDefaultsOneLineAKey) {
    ScratchDir dir;
    const auto file = dir / "prefs.db";
    {
        auto opened = SqlitePrefStore::open(file);
        ASSERT_TRUE(opened.store);
        // Each key is bad in its own way: 250 is over the full volume of 100, "loud" is text where
        // a number belongs, 3 is neither off nor on, "Banana" is no key, W already belongs to
        // WalkForward, and 99999 is far too fast.
        opened.store->set_int("MusicVolume", 250);
        opened.store->set_text("SoundVolume", "loud");
        opened.store->set_int("InvertLook", 3);
        opened.store->set_text("Key.Interact", "Banana");
        opened.store->set_text("Key.ZoomIn", "W");
        opened.store->set_int("Speed", 99999);
    }
    ::testing::internal::CaptureStderr();
    std::string printed;
    {
        Launch run(file);
        // The capture ends here because googletest allows one stderr capture at a time and another
        // starts below.
        printed = ::testing::internal::GetCapturedStderr();
        SoundManager& s = run.sound();
        EXPECT_EQ(s.MusicVolume, SoundManager::kFullVolume);
        EXPECT_FLOAT_EQ(run.db(MixerGroup::Music), 0.0f);
        EXPECT_EQ(s.SoundVolume, SoundManager::kFullVolume);
        EXPECT_FALSE(s.InvertLook);
        EXPECT_EQ(run.world->input().actions().key(Action::Interact), Key::E);
        // The clash is settled for the action that held W by default: WalkForward keeps it and
        // ZoomIn goes back to Equals.
        EXPECT_EQ(run.world->input().actions().key(Action::ZoomIn), Key::Equals);
        EXPECT_EQ(run.world->input().actions().key(Action::WalkForward), Key::W);
        EXPECT_FLOAT_EQ(s.SpeedSlider->value(), 5.0f);
        // Read again, as when the game scene starts: said once all the same.
        ::testing::internal::CaptureStderr();
        run.world->load_scene("Game Scene");
        run.frames(2);
        const std::string again = ::testing::internal::GetCapturedStderr();
        for (const char* key : {"MusicVolume", "SoundVolume", "InvertLook", "Key.Interact", "Key.ZoomIn", "Speed"})
            EXPECT_EQ(again.find(std::string("\"") + key + "\""), std::string::npos) << again;
    }
    for (const char* key : {"MusicVolume", "SoundVolume", "InvertLook", "Key.Interact", "Key.ZoomIn", "Speed"}) {
        // The quotes are part of the search, so a key counts only where it is named whole.
        const std::string quoted = std::string("\"") + key + "\"";
        const auto first = printed.find(quoted);
        EXPECT_NE(first, std::string::npos) << key << " is named: " << printed;
        // The search resumes one character past the first hit. With no hit at all, npos + 1 wraps
        // to 0 and the whole text is searched again, so a missing key fails only the check above.
        EXPECT_EQ(printed.find(quoted, first + 1), std::string::npos) << key << " is named once: " << printed;
    }
    // Six bad keys make six lines; any other line on stderr during the start would fail this too.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 6) << printed;
}

// Heard loudness halves with each 10 dB: half the slider is half as loud, a quarter a quarter.
TEST(SettingsVolume, LoudnessFollowsTheSliderDownToSilence) {
    EXPECT_FLOAT_EQ(SoundManager::VolumeDb(0), AudioMixer::kSilenceDb);
    EXPECT_FLOAT_EQ(SoundManager::VolumeDb(SoundManager::kFullVolume), 0.0f);
    EXPECT_NEAR(SoundManager::VolumeDb(50), -10.0f, 0.01f);
    EXPECT_NEAR(SoundManager::VolumeDb(25), -20.0f, 0.01f);
    // On a curve of 10 dB a halving, 1 of 100 comes to about -66 dB, which has to stay above the
    // level used for silence.
    EXPECT_GT(SoundManager::VolumeDb(1), AudioMixer::kSilenceDb) << "the first step up is heard";
    float before = SoundManager::VolumeDb(0);
    // Each of the steps must be strictly louder than the one before, so a flat stretch fails as
    // well as a dip.
    for (int v = 1; v <= SoundManager::kFullVolume; ++v) {
        const float db = SoundManager::VolumeDb(v);
        EXPECT_GT(db, before) << v;
        before = db;
    }
}

}  // namespace
}  // namespace vb::game
