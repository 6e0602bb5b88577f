/*
 * Checks the hint tutorial, how the screen tutorial treats negative and closing steps, and the
 * sound manager, with a new GameWorld for each scenario. The helpers build the components, the
 * tests drive them by direct calls, and the outcome is read from the nodes' active flags, the keys
 * in g.store and the start counts of the null audio backend. A saved value that a manager should
 * find at start has to be put in g.store before that manager is made. Both managers with a static
 * instance pointer are also destroyed, and the pointer must be null a frame later.
 */
#include <limits>

#include <gtest/gtest.h>

#include "../workshop/game_fixture.h"
#include "core/SavedKeys.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/node.h"
#include "engine/scene3d/post_processing.h"
#include "ui/SoundManager.h"
#include "ui/TutorialManager.h"
#include "ui/UITutorialManager.h"

namespace {

using vb::Node;

// Plain pointers into the world. `hints` keeps the same order as the manager's Aray, so position k
// in both is the hint of step k.
struct Tutorial {
    TutorialManager* manager = nullptr;
    std::vector<Node*> hints;
};

// Hints start hidden and go into Aray in step order. The build scope closes as this returns, and
// the tests then find the instance set and the keys seeded without running a frame.
Tutorial make_tutorial(vb::World& world, int hints) {
    Tutorial t;
    vb::World::BuildScope build(world);
    Node& holder = world.create_node("TutorialHints");
    t.manager = &holder.add<TutorialManager>();
    for (int k = 0; k < hints; ++k) {
        Node& hint = world.create_node(std::to_string(k), &holder);
        hint.set_active(false);
        t.manager->Aray.emplace_back(&hint);
        t.hints.push_back(&hint);
    }
    return t;
}

// Reads each hint's own flag in step order, so the result can be compared directly with a row of
// expected values.
std::vector<bool> shown(const Tutorial& t) {
    std::vector<bool> out;
    for (Node* n : t.hints) out.push_back(n->active_self());
    return out;
}

TEST(TutorialManagerTest, SeedsItsKeysAndRegistersWhenEnabled) {
    vb::test::GameWorld g;
    Tutorial t = make_tutorial(*g.world, 3);
    EXPECT_EQ(TutorialManager::Instance, t.manager);
    EXPECT_TRUE(g.store.has_key(SavedKeys::firstTime));
    // The fallback of -1 tells a seeded 0 from a key that was never written.
    EXPECT_EQ(g.store.get_int(SavedKeys::Tutorial, -1), 0);
    // The instance is checked after a frame, which gives the destruction time to be carried out.
    g.world->destroy(t.manager->node());
    g.frames(1);
    EXPECT_EQ(TutorialManager::Instance, nullptr);
}

TEST(TutorialManagerTest, KeepsASavedProgressAndFirstTime) {
    vb::test::GameWorld g;
    // Both values differ from what a first run would hold, so seeding that overwrote existing keys
    // would show up here.
    g.store.set_int(SavedKeys::firstTime, 1);
    g.store.set_int(SavedKeys::Tutorial, 3);
    make_tutorial(*g.world, 3);
    EXPECT_EQ(g.store.get_int(SavedKeys::firstTime), 1);
    EXPECT_EQ(g.store.get_int(SavedKeys::Tutorial), 3);
}

// Each row sends one step after the previous rows; the hints shown and the saved step follow.
TEST(TutorialManagerTest, StepsShowOneHintAtATime) {
    vb::test::GameWorld g;
    Tutorial t = make_tutorial(*g.world, 3);
    struct Row {
        int step;
        std::vector<bool> hints;
    };
    // With three hints, 3 is still a valid step: it hides the last hint and is saved as progress.
    // The first step that is refused is 4.
    const Row rows[] = {
        {0, {true, false, false}},
        {1, {false, true, false}},
        {2, {false, false, true}},
        {3, {false, false, false}},  // past the last hint: the previous one goes, none comes
    };
    for (const Row& row : rows) {
        t.manager->ActiveNext(row.step);
        EXPECT_EQ(shown(t), row.hints) << "step " << row.step;
        EXPECT_EQ(g.store.get_int(SavedKeys::Tutorial), row.step);
    }
}

// A step outside 0..hint count is no step: nothing is read past the hints, nothing is saved.
TEST(TutorialManagerTest, OutOfRangeStepsAreIgnored) {
    vb::test::GameWorld g;
    Tutorial t = make_tutorial(*g.world, 3);
    // Puts one hint up first, so that a wrongly accepted step would show as a change of hint or of
    // the saved 1.
    t.manager->ActiveNext(1);
    // The two limits of int are there for arithmetic such as step - 1 or step + 1, which would
    // overflow if it ran before the range check.
    for (int step : {-1, -2, -1000, std::numeric_limits<int>::min(), 4, 5, std::numeric_limits<int>::max()}) {
        t.manager->ActiveNext(step);
        EXPECT_EQ(shown(t), (std::vector<bool>{false, true, false})) << "step " << step;
        EXPECT_EQ(g.store.get_int(SavedKeys::Tutorial), 1) << "step " << step;
    }
}

TEST(TutorialManagerTest, DoesNothingOnceTheFirstBillIsPaid) {
    vb::test::GameWorld g;
    Tutorial t = make_tutorial(*g.world, 3);
    t.manager->ActiveNext(0);
    // Set after step 0, so the manager must look at the key on each call and not only at its
    // start. Hint 0 stays up and the saved step stays 0.
    g.store.set_int(SavedKeys::firstTime, 1);
    t.manager->ActiveNext(1);
    EXPECT_EQ(shown(t), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(g.store.get_int(SavedKeys::Tutorial), 0);
}

// The screen tutorial: a negative step is no step, so it does not close the overlay.
TEST(UITutorialManagerTest, NegativeStepsAreIgnoredAndOnlyAStepPastTheLastCloses) {
    vb::test::GameWorld g;
    UITutorialManager* manager = nullptr;
    Node* overlay = nullptr;
    {
        vb::World::BuildScope build(*g.world);
        Node& holder = g.world->create_node("UITutorial");
        overlay = &g.world->create_node("ScreenTut", &holder);
        for (int k = 0; k < 2; ++k) g.world->create_node(std::to_string(k), overlay).set_active(false);
        // Comes third, after steps 0 and 1. Index 2 is therefore a child of the overlay but not a
        // step, and activeNext(2) must close the overlay and not take this node for one. The
        // overlay has no cut-out filter here, so the manager has to work without one.
        Node& bg = g.world->create_node("Bg", overlay);
        for (int k = 0; k < 2; ++k) g.world->create_node(std::to_string(k), &bg).set_active(false);
        overlay->set_active(false);
        manager = &holder.add<UITutorialManager>();
        manager->ScreenTut = overlay;
    }
    g.frames(1);
    manager->activeNext(0);
    ASSERT_TRUE(overlay->active_self());
    for (int step : {-1, -7, std::numeric_limits<int>::min()}) {
        manager->activeNext(step);
        EXPECT_TRUE(overlay->active_self()) << "step " << step;
        EXPECT_TRUE(overlay->child(0)->active_self()) << "step " << step;
    }
    // Step 1 is still accepted after the refused ones, and closing happens from the last step as
    // in play.
    manager->activeNext(1);
    manager->activeNext(2);
    EXPECT_FALSE(overlay->active_self());
}

struct Sound {
    SoundManager* manager = nullptr;
    Node* node = nullptr;
};

// The name can be chosen so that a test can build two and tell them apart. A second manager
// destroys itself, so the pointers returned for it must not be used once a frame has run.
Sound make_sound_manager(vb::World& world, const char* name = "SoundManager") {
    Sound s;
    vb::World::BuildScope build(world);
    s.node = &world.create_node(name);
    s.manager = &s.node->add<SoundManager>();
    // Names the node and the clip after the field. Starts are counted by source name, so these
    // strings must match the ones the tests ask for. The fields filled below are the ones the cue
    // test uses; others stay unset.
    auto source = [&](const char* field) {
        Node& n = world.create_node(field, s.node);
        auto& a = n.add<vb::AudioSource>();
        a.set_clip(vb::make_clip(field));
        return vb::Ref<vb::AudioSource>(&a);
    };
    s.manager->_clickBtn = source("_clickBtn");
    s.manager->_TextType = source("_TextType");
    s.manager->_Stamp = source("_Stamp");
    s.manager->_LvlComplete = source("_LvlComplete");
    return s;
}

// Counts from the world's beginning, not from the last call, so a test that wants only its own
// starts takes the difference.
int starts(vb::World& world, const char* source) {
    return world.service<vb::Audio>().null_backend().starts_of_source_named(source);
}

TEST(SoundManagerTest, EachCueRestartsItsOwnSource) {
    vb::test::GameWorld g;
    Sound s = make_sound_manager(*g.world);
    struct Row {
        void (SoundManager::*cue)();
        const char* source;
    };
    const Row rows[] = {{&SoundManager::ClickBtnSound, "_clickBtn"},
                        {&SoundManager::TextTypeSound, "_TextType"},
                        {&SoundManager::StampSound, "_Stamp"},
                        {&SoundManager::_LvlCompleteSound, "_LvlComplete"}};
    for (const Row& row : rows) {
        // Each cue is called twice in a row with no frame between. A count of 2 shows that the
        // second call starts the sound again even though the first has had no time to finish.
        const int before = starts(*g.world, row.source);
        (s.manager->*row.cue)();
        (s.manager->*row.cue)();
        EXPECT_EQ(starts(*g.world, row.source), before + 2) << row.source;
    }
    // Four cues played twice make 8. An equal total also shows that no cue set off some other
    // source and that nothing played on its own at start.
    EXPECT_EQ(g.world->service<vb::Audio>().null_backend().starts(), 8);
}

TEST(SoundManagerTest, MusicAndSoundStartOnAndTheGlowKeyIsSeeded) {
    vb::test::GameWorld g;
    make_sound_manager(*g.world);
    // The -1 start values cannot be mistaken for the expected 0, so a 0 must have been written by
    // get_float.
    float music = -1.0f, sound = -1.0f;
    ASSERT_TRUE(g.world->service<vb::Audio>().mixer().get_float("music", music));
    ASSERT_TRUE(g.world->service<vb::Audio>().mixer().get_float("sound", sound));
    EXPECT_EQ(music, 0.0f);
    EXPECT_EQ(sound, 0.0f);
    EXPECT_EQ(g.store.get_int(SavedKeys::Glow), 1);
}

TEST(SoundManagerTest, ASecondOneDestroysItselfAndTheFirstStays) {
    vb::test::GameWorld g;
    Sound first = make_sound_manager(*g.world, "First");
    make_sound_manager(*g.world, "Second");
    // The frame lets the second manager's removal take effect. The instance must still be the
    // first one, and must become null when the first goes, not point at the one already gone.
    g.frames(1);
    EXPECT_EQ(SoundManager::instance, first.manager);
    EXPECT_EQ(g.world->find_node("Second"), nullptr);
    g.world->destroy(*first.node);
    g.frames(1);
    EXPECT_EQ(SoundManager::instance, nullptr);
}

TEST(SoundManagerTest, SurvivesALoadOfTheNextScene) {
    vb::test::GameWorld g;
    // The next scene creates nothing but its root, so a SoundManager node found after the load
    // must be the one carried over.
    g.world->register_scene("Next", [](vb::World& w) { w.create_node("Next Root"); });
    Sound s = make_sound_manager(*g.world);
    g.world->load_scene("Next");
    g.frames(1);
    EXPECT_EQ(SoundManager::instance, s.manager);
    EXPECT_NE(g.world->find_node("SoundManager"), nullptr);
}

// The effect handed in gets the saved glow; the saved value itself comes back unchanged.
TEST(SoundManagerTest, GlowHandedInAppliesTheSavedChoice) {
    for (int saved : {0, 1}) {
        vb::test::GameWorld g;
        // Saved before the manager is made, because a missing Glow key would be seeded with 1 and
        // the 0 round would test nothing.
        g.store.set_int(SavedKeys::Glow, saved);
        Sound s = make_sound_manager(*g.world);
        Node& camera = g.world->create_node("Camera");
        auto& effect = camera.add<vb::PostProcessing>();
        // Starts the effect on the opposite of the saved choice. With 0 saved, bloom is on here,
        // the hand-over must turn it off, and the switch below turns it on again.
        effect.set_bloom_enabled(saved == 0);
        s.manager->GlowGetPostProcesing(&effect);
        EXPECT_EQ(effect.bloom_enabled(), saved == 1);
        EXPECT_EQ(g.store.get_int(SavedKeys::Glow), saved);
        s.manager->_UpdateGlowStatus();
        EXPECT_EQ(effect.bloom_enabled(), saved == 0) << "the switch flips it";
    }
}

}  // namespace
