// Both tutorials in the real "Game Scene": the world hints in the shop and the screen steps over
// the user PC's desktop.
#include <gtest/gtest.h>

#include "../workshop/game_fixture.h"
#include "computer/DesktopManager.h"
#include "core/SavedKeys.h"
#include "engine/core/node.h"
#include "engine/scene3d/physics3d.h"
#include "engine/tween/tweens.h"
#include "engine/ui/cutout_filter.h"
#include "engine/ui/event_system.h"
#include "scenes/scenes.h"
#include "ui/TutorialCutout.h"
#include "ui/TutorialManager.h"
#include "ui/UITutorialManager.h"

namespace vb::game {
namespace {

// Loads the game's own scene into a test world and drives its two tutorials by step number,
// reading the result from active flags and the save store. Building a Shop starts the services,
// loads the scene and runs one frame, then takes both managers from their static Instance
// pointers, so a Shop must exist before a manager is used. Tests then send steps directly, or
// press a desktop control that sends them. The saved step and the first-time flag decide what a
// later call may still change.
struct Shop {
    test::GameWorld g;
    TutorialManager* world_tut = nullptr;
    UITutorialManager* screen_tut = nullptr;

    Shop() {
        g.world->service<EventSystem>();
        g.world->service<Physics3D>();
        g.world->service<Tweens>();
        register_scenes(*g.world, false);
        g.world->load_scene("Game Scene");
        g.frames(1);
        world_tut = TutorialManager::Instance;
        screen_tut = UITutorialManager::Instance;
    }
    std::vector<bool> hints() const {
        std::vector<bool> out;
        for (const auto& h : world_tut->Aray) out.push_back(h->active_self());
        return out;
    }
    Node& step(int k) const { return *screen_tut->ScreenTut->child(std::size_t(k)); }
};

TEST(TutorialsInTheShop, WorldStepZeroComesWithTheShopAndAStepPastTheEndOnlyHides) {
    Shop s;
    ASSERT_NE(s.world_tut, nullptr);
    ASSERT_EQ(s.world_tut->Aray.size(), 5u) << "one hint per world step 0 to 4";
    EXPECT_EQ(s.hints(), (std::vector<bool>{true, false, false, false, false})) << "sent by the workshop's start";
    // The fallback of -1 tells a saved step 0 from a key that was never written.
    EXPECT_EQ(s.g.store.get_int(SavedKeys::Tutorial, -1), 0);
    // Sending a step shows its own hint and hides the one before. Step 4 therefore leaves hint 0
    // lit, and step 5, which has no hint of its own, is left with only hint 4 to hide.
    s.world_tut->ActiveNext(4);
    s.world_tut->ActiveNext(5);
    EXPECT_EQ(s.hints(), (std::vector<bool>{true, false, false, false, false})) << "step 5 hid hint 4 only";
    EXPECT_EQ(s.g.store.get_int(SavedKeys::Tutorial), 5);
    // Step 5 was still accepted and saved above; these values lie outside 0 to 5, so neither the
    // hints nor the saved number may move.
    for (int out_of_range : {-1, 6, 1000}) s.world_tut->ActiveNext(out_of_range);
    EXPECT_EQ(s.hints(), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(s.g.store.get_int(SavedKeys::Tutorial), 5) << "no step, nothing saved";
}

TEST(TutorialsInTheShop, EveryScreenStepHasItsDesktopControlAndABackground) {
    Shop s;
    ASSERT_NE(s.screen_tut, nullptr);
    Node& overlay = *s.screen_tut->ScreenTut;
    ASSERT_EQ(overlay.child_count(), 9u) << "eight steps, then the backgrounds";
    EXPECT_EQ(s.screen_tut->Bg.get(), overlay.child(8));
    EXPECT_EQ(s.screen_tut->Bg->child_count(), 8u);
    EXPECT_NE(s.screen_tut->MaskRay.get(), nullptr);
    auto* manager = s.g.world->find_behaviour<DesktopManager>(true);
    ASSERT_NE(manager, nullptr);
    Node* desktop = &manager->node();
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        auto* cutout = s.step(k).get<TutorialCutout>();
        ASSERT_NE(cutout, nullptr);
        ASSERT_NE(cutout->Target.get(), nullptr) << "no desktop control to point at";
        EXPECT_TRUE(cutout->Target->is_descendant_of(*desktop));
        EXPECT_EQ(cutout->Background.get(), s.screen_tut->Bg->child(std::size_t(k)));
    }
}

TEST(TutorialsInTheShop, OpeningTheWifiPanelWhenItIsOpenSendsNoStep) {
    Shop s;
    DesktopManager& desktop = *s.g.world->find_behaviour<DesktopManager>(true);
    desktop.node().set_active(true);
    s.g.frames(1);
    s.screen_tut->activeNext(0);
    // The panel is closed at this point, so the press opens it and sends step 1, which takes the
    // place of step 0.
    desktop._OnClickWIFIBtn();
    s.g.seconds(1.2);
    ASSERT_TRUE(desktop.WIFIPnl->active_self());
    EXPECT_TRUE(s.step(1).active_self());
    EXPECT_FALSE(s.step(0).active_self());
    desktop._OnClickWIFIBtn();  // open: it closes and sends nothing
    s.g.seconds(0.5);
    EXPECT_FALSE(desktop.WIFIPnl->active_self());
    EXPECT_TRUE(s.step(1).active_self());
    EXPECT_FALSE(s.step(2).active_self());
    EXPECT_EQ(s.screen_tut->MaskRay->target(), &s.step(1));
}

TEST(TutorialsInTheShop, AfterTheFirstStampNeitherTutorialAdvancesAgain) {
    Shop s;
    s.screen_tut->activeNext(0);
    // From here on the saved flag blocks both managers, so the whole run of steps below must leave
    // world hint 0 and screen step 0 exactly as they are.
    s.g.store.set_int(SavedKeys::firstTime, 1);
    for (int k = 1; k <= 8; ++k) {
        s.world_tut->ActiveNext(k);
        s.screen_tut->activeNext(k);
    }
    EXPECT_EQ(s.hints(), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_TRUE(s.screen_tut->ScreenTut->active_self());
    EXPECT_TRUE(s.step(0).active_self());
    // ...in this run and the next.
    MemoryPrefStore carried = s.g.store;
    s.g.world.reset();
    Shop next;
    // The store is swapped after the scene has loaded, so the load itself ran on an empty one. The
    // two calls below are the ones that meet the carried flag.
    next.g.store = carried;
    next.world_tut->ActiveNext(0);
    next.screen_tut->activeNext(0);
    EXPECT_FALSE(next.screen_tut->ScreenTut->active_self());
}

}  // namespace
}  // namespace vb::game
