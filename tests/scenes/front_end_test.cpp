// The front end in the real scenes: the loading scene's title, profile and load, and the sound
// and settings object that it makes and the game scene keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../workshop/game_fixture.h"
#include "core/GlobalValues.h"
#include "core/SavedKeys.h"
#include "engine/ads/analytics.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/node.h"
#include "engine/scene3d/physics3d.h"
#include "engine/scene3d/post_processing.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/choice_list.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_field.h"
#include "engine/ui/text_label.h"
#include "player/FixedTouchField.h"
#include "player/PlayerMovement.h"
#include "scenes/loading_scene.h"
#include "scenes/scenes.h"
#include "ui/Loading.h"
#include "ui/SoundManager.h"
#include "workshop/GameManager.h"

namespace vb::game {
namespace {

// A run of the game from the loading scene, on a store that a test may carry over to a second
// run ("the next launch").
struct GameRun {
    // Made in the constructor body rather than here, so that the analytics count is already reset
    // when the world comes into being.
    std::unique_ptr<test::GameWorld> g;

    // A null `carried` is a fresh install. Otherwise the kept store is copied in before the
    // loading scene is loaded, because the name field and the sliders take their saved values
    // while that scene starts; a store filled later would leave them at their defaults.
    explicit GameRun(const MemoryPrefStore* carried = nullptr) {
        Analytics::reset_for_tests();
        g = std::make_unique<test::GameWorld>();
        if (carried) g->store = *carried;
        World& w = *g->world;
        w.service<EventSystem>();
        w.service<Physics3D>();
        w.service<Tweens>();
        register_scenes(w, false);
        w.load_scene(kLoadingScene);
        // Tests read the title, the mixer and the sound object as they stand after this first
        // frame, so anything checked right after construction belongs to the start of the scene.
        g->frames(1);
    }

    World& world() { return *g->world; }
    PrefStore& store() { return g->store; }
    // Dereferenced without a check, so call it while the loading scene is up and keep no use of it
    // for after the game scene has come.
    Loading& loading() { return *world().find_behaviour<Loading>(true); }
    // Goes through the static instance, so with two runs in one test it gives the object of the
    // later one. A reference taken in the loading scene still holds in the game scene, since the
    // same object serves both.
    SoundManager& sound() { return *SoundManager::instance; }
    Node& node(const std::string& name) {
        Node* n = nullptr;
        // The walk does not stop at a match; the `!n` test makes the first node of that name stay,
        // so with repeated names the visiting order decides.
        world().visit([&](Node& each) {
            if (!n && each.name() == name) n = &each;
        });
        EXPECT_NE(n, nullptr) << name;
        return *n;
    }
    float music_db() {
        // Starts at a value that is not the 0 dB expected for music on, so a mixer that does not
        // know the parameter and leaves `db` alone cannot pass for full volume.
        float db = 1.0f;
        world().service<Audio>().mixer().get_float("music", db);
        return db;
    }
    // Time until the scene changes, in whole seconds of frames, at most `limit`.
    double seconds_until(const std::string& scene, double limit) {
        const double start = world().time().now;
        while (world().scene_name() != scene && world().time().now - start < limit) g->frames(1);
        // Running out of time fails nothing here: the caller gets about `limit` back and has to
        // notice. With a limit of 10, a scene that does not come gives about 10 where 5.0 was
        // expected.
        return world().time().now - start;
    }
};

TEST(LoadingScene, TheGameStartsHereAndAnalyticsStartsOnce) {
    GameRun run;
    EXPECT_EQ(run.world().scene_name(), kLoadingScene);
    // The constructor reset the count, so 1 means that this run alone started analytics, and did
    // so once.
    EXPECT_EQ(Analytics::starts(), 1);
    ASSERT_NE(SoundManager::instance, nullptr);
    // The title fills over a second, then grows to full size over the next.
    Loading& l = run.loading();
    // One second of filling and one of growing make 2.0 s; the extra 0.1 s puts the checks past
    // the last step of the tween.
    run.g->seconds(2.1);
    EXPECT_FLOAT_EQ(l.TitleFill->fill_amount(), 1.0f);
    EXPECT_NEAR(l.Title->local_scale().x, 1.0f, 1e-4f);
}

TEST(LoadingScene, AFreshInstallCreatesTheProfileAfterNext) {
    GameRun run;
    Loading& l = run.loading();
    l.Next();
    EXPECT_FALSE(l.TitleFill->node().parent()->active_self()) << "the title screen goes";
    EXPECT_TRUE(l.InstructionPnl->active_in_hierarchy());
    EXPECT_FALSE(l.LoadingAnim->active_self());
    // The welcome has to be complete 2.0 s after Next. The position and the panel's scale are read
    // at 2.0 + 0.8 = 2.8 s, when the text has moved aside and the panel has grown.
    run.g->seconds(2.0);
    EXPECT_EQ(l.Txt->text(), "Welcome To Voltbench. Create Your Profile");
    run.g->seconds(0.8);
    EXPECT_NEAR(l.Txt->node().local_position().x, -450.0f, 0.01f);
    EXPECT_NEAR(l.InstructionPnl->local_scale().x, 1.0f, 1e-4f);
    Audio& audio = run.world().service<Audio>();
    // The null backend counts starts by source name, so these catch a sound that is started again
    // for each letter or each step as well as one that is missing.
    EXPECT_EQ(audio.null_backend().starts_of_source_named("_TextType"), 1);
    EXPECT_EQ(audio.null_backend().starts_of_source_named("_panelOpen"), 1);
    EXPECT_EQ(run.world().scene_name(), kLoadingScene) << "nothing loads while the profile is made";
}

TEST(LoadingScene, ASecondLaunchGoesStraightToLoading) {
    MemoryPrefStore carried;
    {
        // The inner scope ends the first run before the second begins, as the sound manager's
        // instance and the analytics count are static and shared by both.
        GameRun first;
        Loading& l = first.loading();
        l.Next();
        TextField& field = *first.node("UpdateName").get<TextField>();
        field.set_text("Ada");
        l.UpdateName(field);
        EXPECT_EQ(first.store().get_int(SavedKeys::isProfileSet), 1) << "set by the name, before any confirm";
        // Taken while the run still lives, because the store belongs to its GameWorld and goes
        // with it.
        carried = first.g->store;
    }
    GameRun second(&carried);
    Loading& l = second.loading();
    l.Next();
    // With the saved flag at 1, Next skips the profile panel and goes straight to the loading
    // animation, so neither the panel nor its welcome text may have been started.
    EXPECT_FALSE(l.InstructionPnl->active_self());
    EXPECT_TRUE(l.LoadingAnim->active_in_hierarchy());
    EXPECT_EQ(l.Txt->text(), "") << "no welcome";
    EXPECT_EQ(second.sound().NameTxt->text(), "Ada") << "the settings panel has the name from the start";
}

// The game scene comes 5 s after loading starts, whichever way it was reached; the profile's
// confirm takes 1.2 s before it starts loading.
TEST(LoadingScene, TheGameSceneLoadsFiveSecondsAfterLoadingStarts) {
    struct Path {
        const char* what;
        bool profile_set;
        double expected;
    };
    // From Next the wait is the 5.0 s alone; from the confirm it is 1.2 + 5.0 = 6.2 s.
    for (const Path& p : {Path{"from Next", true, 5.0}, Path{"from the confirm", false, 6.2}}) {
        SCOPED_TRACE(p.what);
        GameRun run;
        // Set after the scene is already up, which works because Next looks at the flag when it is
        // pressed and not when the scene starts.
        if (p.profile_set) run.store().set_int(SavedKeys::isProfileSet, 1);
        Loading& l = run.loading();
        if (p.profile_set) {
            l.Next();
        } else {
            l.CloseProfilePnl();
        }
        // The limit lies well above both expected times, so a load that is late is measured and
        // not cut off.
        const double took = run.seconds_until("Game Scene", 10.0);
        // 2.5 / 60 is about 0.042 s: the time is counted in whole frames, so it may miss the exact
        // figure by a frame or two, while a wrong delay is still caught.
        EXPECT_NEAR(took, p.expected, 2.5 / 60.0);
        EXPECT_NE(run.world().find_behaviour<GameManager>(true), nullptr);
    }
}

TEST(LoadingScene, LoadingTwiceLoadsTheGameSceneOnce) {
    GameRun run;
    run.store().set_int(SavedKeys::isProfileSet, 1);
    Loading& l = run.loading();
    l.Next();
    run.g->seconds(1.0);
    // Pressed one second into the wait. If this started a wait of its own, a second load would
    // fall due at 1.0 + 5.0 = 6.0 s, one second after the first.
    l.Next();
    run.seconds_until("Game Scene", 6.0);
    GameManager* gm = run.world().find_behaviour<GameManager>(true);
    // Runs beyond the moment when a second load would land. A reload would build the scene anew
    // with another GameManager, which the pointer comparison shows.
    run.g->seconds(2.0);
    EXPECT_EQ(run.world().find_behaviour<GameManager>(true), gm) << "reloaded";
}

// A second choice replays the three staggered rows to the same 0.7 scale.
TEST(LoadingScene, ChoosingAPictureTwiceGrowsTheRowsAgain) {
    GameRun run;
    Loading& l = run.loading();
    l.Next();
    ChoiceList& pic = *run.node("UpdateProfilePic").get<ChoiceList>();
    Node& panel = *l.InstructionPnl;
    // The picture starts unset, so 2 and then 1 are both real changes; the second pass begins with
    // the rows already at 0.7.
    for (int choice : {2, 1}) {
        SCOPED_TRACE(choice);
        pic.set_value(choice);
        EXPECT_EQ(run.store().get_int(SavedKeys::UserProfile), choice);
        run.g->seconds(0.4);
        // Read 0.4 s after the choice, inside the third row's 3 s wait. On the second pass it must
        // still be 0.7 here: a row put back to zero at once would vanish for those seconds.
        const float third_before = panel.child(3)->local_scale().x;
        // Together with the 0.4 s above this makes 3.6 s, enough for the third row's wait and its
        // growth.
        run.g->seconds(3.2);
        for (std::size_t row : {1u, 2u, 3u}) EXPECT_NEAR(panel.child(row)->local_scale().x, 0.7f, 1e-3f) << row;
        if (choice == 1) {
            EXPECT_NEAR(third_before, 0.7f, 1e-3f) << "it waits 3 s at the scale it has";
        }
        EXPECT_NEAR(panel.child(4)->local_scale().x, 0.0f, 1e-6f) << "the confirm comes with the name";
    }
    // One click for each of the two choices; the replayed rows add none.
    EXPECT_EQ(run.world().service<Audio>().null_backend().starts_of_source_named("_clickBtn"), 2);
}

TEST(LoadingScene, TheNameGrowsTheConfirmAndReachesTheSettingsPanel) {
    GameRun run;
    Loading& l = run.loading();
    TextField& field = *run.node("UpdateName").get<TextField>();
    // Holds a two-byte and a four-byte UTF-8 character, double quotes and an apostrophe, all of
    // which have to come through the store and the settings field byte for byte.
    const std::string name = "Zo\xC3\xAB \"Ace\" O'Neil \xF0\x9F\x94\xA7";
    field.set_text(name);
    l.UpdateName(field);
    EXPECT_EQ(run.store().get_text(SavedKeys::UserName), name);
    EXPECT_EQ(run.sound().NameTxt->text(), name);
    run.g->seconds(1.6);
    EXPECT_NEAR(l.InstructionPnl->child(4)->local_scale().x, 1.0f, 1e-4f);
    // An empty name is a name too.
    field.set_text("");
    l.UpdateName(field);
    // The key must still be there: an empty name is stored over the old one, not treated as a
    // reason to remove the entry.
    EXPECT_TRUE(run.store().has_key(SavedKeys::UserName));
    EXPECT_EQ(run.store().get_text(SavedKeys::UserName), "");
}

TEST(SoundAndSettings, OneObjectServesBothScenesAndTheGlowIsOnAfterAFreshInstall) {
    GameRun run;
    // Kept from the loading scene to compare by address later; a game scene that made its own
    // sound object would change the instance or raise the count to two.
    SoundManager* made = SoundManager::instance;
    EXPECT_EQ(run.store().get_int(SavedKeys::Glow), 1) << "seeded in the loading scene";
    run.store().set_int(SavedKeys::isProfileSet, 1);
    run.loading().Next();
    run.seconds_until("Game Scene", 6.0);
    run.g->frames(2);
    EXPECT_EQ(SoundManager::instance, made);
    EXPECT_EQ(run.world().find_behaviours<SoundManager>(true).size(), 1u);
    auto* gm = run.world().find_behaviour<GameManager>(true);
    ASSERT_NE(gm, nullptr);
    // The effect sits on the GameManager's node, so it exists from the game scene on. The sound
    // object, made earlier, has to take hold of it after the scene change, and the two frames
    // above give it time to.
    auto* effect = gm->node().get<PostProcessing>();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(made->pp.get(), effect);
    EXPECT_TRUE(effect->bloom_enabled());
    EXPECT_EQ(run.store().get_int(SavedKeys::Glow), 1);
    EXPECT_TRUE(made->GlowOn->active_self());
    EXPECT_FALSE(made->GlowOff->active_self());
    // One call has to change both sides together: the bloom in the running scene and the saved
    // value, 1 to 0.
    made->_UpdateGlowStatus();
    EXPECT_FALSE(effect->bloom_enabled());
    EXPECT_EQ(run.store().get_int(SavedKeys::Glow), 0);
}

TEST(SoundAndSettings, MusicOffAndOnAgainAndOnAtTheNextLaunch) {
    MemoryPrefStore carried;
    {
        GameRun run;
        SoundManager& s = run.sound();
        EXPECT_EQ(run.music_db(), 0.0f);
        s.ToggleMusic();
        EXPECT_EQ(run.music_db(), AudioMixer::kSilenceDb);
        EXPECT_FALSE(s.MusicOn->active_self());
        EXPECT_TRUE(s.MusicOff->active_self());
        // The silent level has to come out as a gain of exactly zero, not merely a very small one.
        EXPECT_EQ(run.world().service<Audio>().mixer().gain(MixerGroup::Music), 0.0f);
        s.ToggleMusic();
        EXPECT_EQ(run.music_db(), 0.0f);
        EXPECT_TRUE(s.MusicOn->active_self());
        // Both music and sound are left off on purpose, so the carried store is that of a player
        // who quit in silence; the next launch must still begin with music at 0 dB.
        s.ToggleMusic();
        s.ToggleSound();
        float sound_db = 1.0f;
        run.world().service<Audio>().mixer().get_float("sound", sound_db);
        EXPECT_EQ(sound_db, AudioMixer::kSilenceDb);
        EXPECT_TRUE(s.SoundOff->active_self());
        carried = run.g->store;
    }
    GameRun next(&carried);
    EXPECT_EQ(next.music_db(), 0.0f) << "every launch starts with music on";
    EXPECT_TRUE(next.sound().MusicOn->active_self());
}

TEST(SoundAndSettings, TheSettingsButtonPressedTwiceQuicklyLeavesThePanelClosed) {
    GameRun run;
    SoundManager& s = run.sound();
    s.settingPnlStatus();
    EXPECT_EQ(s.i, 1);
    EXPECT_FALSE(GlobalValues::isProfileClose) << "opening: the panel was hidden";
    EXPECT_EQ(s.canvas->sorting_order(), 1);
    // Three frames are far less than the 0.6 s allowed for closing below, so the second press
    // arrives soon after the panel has appeared.
    run.g->frames(3);
    EXPECT_TRUE(s.SettingPnl->active_self());
    s.settingPnlStatus();
    EXPECT_EQ(s.i, 0);
    EXPECT_TRUE(GlobalValues::isProfileClose) << "closing: the panel was shown";
    EXPECT_EQ(s.canvas->sorting_order(), 0);
    run.g->seconds(0.6);
    EXPECT_FALSE(s.SettingPnl->active_self());
    EXPECT_NEAR(s.SettingPnl->local_scale().x, SoundManager::kPanelClosedScale, 1e-4f);

    // Both in one frame: the open never shows the panel.
    s.settingPnlStatus();
    s.settingPnlStatus();
    // The panel is checked after one frame and again after 0.6 s, so that neither the next frame
    // nor a late step of the overtaken opening can bring it up unnoticed.
    run.g->frames(1);
    EXPECT_FALSE(s.SettingPnl->active_self());
    run.g->seconds(0.6);
    EXPECT_FALSE(s.SettingPnl->active_self());
    EXPECT_EQ(s.i, 0);
}

TEST(SoundAndSettings, OpeningThePanelShowsTheSavedProfile) {
    GameRun run;
    // Written after the scene has loaded, so the drop-downs can match only if opening the panel
    // reads the store afresh.
    run.store().set_int(SavedKeys::UserProfile, 3);
    run.store().set_int(SavedKeys::UserGender, 1);
    SoundManager& s = run.sound();
    s.settingPnlStatus();
    EXPECT_EQ(s.PicDropDown->value(), 3);
    EXPECT_EQ(s.GenderDropDown->value(), 1);
    // A choice is saved as it is made, while the panel is still open; nothing waits for the close.
    s.GenderDropDown->set_value(2);
    EXPECT_EQ(run.store().get_int(SavedKeys::UserGender), 2);
    s.PicDropDown->set_value(0);
    EXPECT_EQ(run.store().get_int(SavedKeys::UserProfile), 0);
    s.NameTxt->set_text("Grace");
    s.UpdateName(*s.NameTxt);
    EXPECT_EQ(run.store().get_text(SavedKeys::UserName), "Grace");
}

// In the game scene: a new speed waits for the panel to close; a new sensitivity is taken at the
// next touch on the look area. Both are there again at the next launch.
TEST(SoundAndSettings, SlidersTakeEffectAtTheirMomentsAndAreKept) {
    MemoryPrefStore carried;
    {
        GameRun run;
        run.store().set_int(SavedKeys::isProfileSet, 1);
        run.loading().Next();
        run.seconds_until("Game Scene", 6.0);
        run.g->frames(2);
        SoundManager& s = run.sound();
        auto* walker = run.world().find_behaviour<PlayerMovement>(true);
        auto* look = run.world().find_behaviour<FixedTouchField>(true);
        ASSERT_TRUE(walker && look);
        run.world().find_behaviour<GameManager>(true)->_TapToPlay();  // the walking controls come
        run.g->frames(1);
        // Read after the walking controls have come and a frame has run, so that a change made by
        // their arrival is not mistaken for the slider's.
        const float speed_before = walker->speed;

        s.settingPnlStatus();
        s.SpeedSlider->set_value(8.0f);
        s.SensitivitySlider->set_value(2.0f);
        // The slider raises this flag and the walker's new speed waits on it; once the speed has
        // been taken after the close, the flag is down again.
        EXPECT_TRUE(GlobalValues::AllowSpeedUpdate);
        run.g->frames(5);
        EXPECT_EQ(walker->speed, speed_before) << "not while the panel is open";
        // The next touch takes the sensitivity: a 10 pixel drag turns by twice as much.
        run.world().scripted_input().move({100.0f, 100.0f});
        // A frame with the pointer at rest at 100 before the press, so the drag is measured from
        // there and not from wherever the pointer was.
        run.g->frames(1);
        look->on_pointer_down(PointerEvent{0, {100.0f, 100.0f}});
        run.world().scripted_input().move({110.0f, 100.0f});
        run.g->frames(1);
        // (110 - 100) pixels times the new sensitivity of 2.0 gives 20.
        EXPECT_FLOAT_EQ(look->TouchDist.x, 20.0f);
        look->on_pointer_up(PointerEvent{});
        s.settingPnlStatus();
        run.g->frames(1);
        EXPECT_FLOAT_EQ(walker->speed, 8.0f);
        EXPECT_FALSE(GlobalValues::AllowSpeedUpdate);
        // Sliders are saved as whole hundredths: 8.0 becomes 800 and 2.0 becomes 200.
        EXPECT_EQ(run.store().get_int(SavedKeys::Speed), 800);
        EXPECT_EQ(run.store().get_int(SavedKeys::Sensitivity), 200);
        // Moved again and the game ends with the panel open: still kept.
        s.settingPnlStatus();
        s.SpeedSlider->set_value(6.5f);
        carried = run.g->store;
        // Ends the world but not the store, which the GameWorld holds beside it, so the copy on
        // the next line also has whatever is saved while the world is torn down.
        run.g->world.reset();
        carried = run.g->store;
    }
    GameRun next(&carried);
    EXPECT_FLOAT_EQ(next.sound().SpeedSlider->value(), 6.5f);
    EXPECT_FLOAT_EQ(next.sound().SpeedSliderCurrentVal, 6.5f);
    EXPECT_FLOAT_EQ(next.sound().SensitivitySlidercurrentVal, 2.0f);
    next.store().set_int(SavedKeys::isProfileSet, 1);
    next.loading().Next();
    next.seconds_until("Game Scene", 6.0);
    next.g->frames(2);
    // The panel has not been opened in this run, so the speed comes from the store alone.
    EXPECT_FLOAT_EQ(next.world().find_behaviour<PlayerMovement>(true)->speed, 6.5f) << "the kept speed walks";
}

// Like any saved option out of its range, a slider's takes its default and says so, once a key.
TEST(SoundAndSettings, ASavedSliderOutsideItsRangeTakesItsDefault) {
    // Taken from a fresh run and not written as numbers, so the test still holds when the scene's
    // defaults change.
    float speed_default = 0.0f, sensitivity_default = 0.0f;
    {
        GameRun fresh;
        speed_default = fresh.sound().SpeedSlider->value();
        sensitivity_default = fresh.sound().SensitivitySlider->value();
    }
    MemoryPrefStore carried;
    // In hundredths these are 1000.0 and -0.05, one too high and one too low, so both ends of the
    // range check are tried.
    carried.set_int(SavedKeys::Speed, 100000);
    carried.set_int(SavedKeys::Sensitivity, -5);
    ::testing::internal::CaptureStderr();
    // Only the construction is captured, since the saved sliders are read while the loading scene
    // starts.
    GameRun run(&carried);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_FLOAT_EQ(run.sound().SpeedSlider->value(), speed_default);
    EXPECT_FLOAT_EQ(run.sound().SensitivitySlidercurrentVal, sensitivity_default);
    // Each warning is one line, so two line breaks mean one for each key. Any other output to
    // stderr during the start would break this count too.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 2) << printed;
    EXPECT_NE(printed.find("\"Speed\""), std::string::npos) << printed;
    EXPECT_NE(printed.find("\"Sensitivity\""), std::string::npos) << printed;
}

// A saved slider value that is no whole number (an edited save) leaves the slider where the
// scene puts it, not at its minimum.
TEST(SoundAndSettings, ASavedSliderThatCannotBeReadTakesItsDefault) {
    float speed_default = 0.0f, sensitivity_default = 0.0f;
    {
        GameRun fresh;
        speed_default = fresh.sound().SpeedSlider->value();
        sensitivity_default = fresh.sound().SensitivitySlider->value();
        // If the default were the minimum, a slider that fell to its minimum on a bad value would
        // look just like one that kept its default.
        ASSERT_NE(speed_default, fresh.sound().SpeedSlider->min_value()) << "the case shows nothing otherwise";
        ASSERT_NE(sensitivity_default, fresh.sound().SensitivitySlider->min_value());
    }
    MemoryPrefStore carried;
    carried.set_text(SavedKeys::Speed, "fast");
    carried.set_text(SavedKeys::Sensitivity, "");
    GameRun run(&carried);
    EXPECT_FLOAT_EQ(run.sound().SpeedSlider->value(), speed_default);
    EXPECT_FLOAT_EQ(run.sound().SpeedSliderCurrentVal, speed_default);
    EXPECT_FLOAT_EQ(run.sound().SensitivitySlider->value(), sensitivity_default);
    EXPECT_FLOAT_EQ(run.sound().SensitivitySlidercurrentVal, sensitivity_default);
}

// A saved name is shown as cleaned as a typed one, whatever wrote it into the save.
TEST(SoundAndSettings, TheSavedNameIsCleanedBeforeItIsShown) {
    // The name below is written in pieces because A, d and a are also hex digits: joined on, each
    // would be read as part of the escape before it.
    MemoryPrefStore carried;
    // A direction override, a zero-width space, a C1 control and a line break around "Ada".
    carried.set_text(SavedKeys::UserName,
                     "\xE2\x80\xAE"
                     "A\xE2\x80\x8B"
                     "d\xC2\x85"
                     "a\n");
    GameRun run(&carried);
    // What was between the letters is dropped and not replaced, so they close up without gaps.
    EXPECT_EQ(run.sound().NameTxt->text(), "Ada");
}

}  // namespace
}  // namespace vb::game
