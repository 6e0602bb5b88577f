/*
 * Shows ads through the house ad service and checks the nodes that appear in its world: when they
 * are built, what text and buttons they carry, and how long they last. Each test gets a fresh
 * world, calls the service, steps frames where a countdown has to run, and looks nodes up by name.
 * The closed callback needs a further step after the click that causes it.
 */
#include <gtest/gtest.h>

#include "engine/ads/house_ad_service.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text_label.h"

using namespace vb;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class HouseAdCards : public ::testing::Test {
protected:
    Node* node(const char* name) const { return world.find_node(name); }
    bool shown(const char* name) const {
        Node* n = node(name);
        return n && n->active_in_hierarchy();
    }
    // For a 5 second delay this is about 300 frames plus 2 spare, which cover the fraction lost in
    // the cast and the frame that ends the count.
    void wait_out_the_countdown() { world.step_frames(int(ads.close_delay() / kFrame) + 2, kFrame); }

    World world;
    // Declared after the world because its initialiser asks the world for the service.
    HouseAdService& ads = world.service<HouseAdService>();
};

TEST_F(HouseAdCards, NothingIsBuiltUntilAnAdIsShown) {
    ads.set_all_available(false);
    ads.show_banner(BannerPosition::Bottom, BannerType::Smart);
    ads.show_interstitial();
    ads.show_rewarded_video([](bool) {});
    EXPECT_TRUE(world.roots().empty());
    ads.set_available(AdKind::Interstitial, true);
    ads.show_interstitial();
    ASSERT_EQ(world.roots().size(), 1u);
    EXPECT_EQ(world.roots().front()->name(), "HouseAds");
}

TEST_F(HouseAdCards, TheBannerIsAStripOnTheTopCanvas) {
    ads.show_banner(BannerPosition::Bottom, BannerType::Smart);
    ASSERT_TRUE(shown("AdBanner"));
    EXPECT_FALSE(shown("AdCard"));
    Canvas* canvas = Canvas::of(*node("AdBanner"));
    ASSERT_NE(canvas, nullptr);
    EXPECT_GT(canvas->sorting_order(), 100);
    const Rect strip = ui_screen_rect(*node("AdBanner"));
    const Vec2 screen = world.input().screen_size();
    EXPECT_NEAR(strip.y + strip.h, screen.y, 0.5f) << "at the bottom of the screen";
    EXPECT_NEAR(strip.w, screen.x, 0.5f);
}

TEST_F(HouseAdCards, TheCloseButtonAppearsAfterTheCountdownAndClosesTheCard) {
    int closed = 0;
    ads.show_interstitial([&] { ++closed; });
    ASSERT_TRUE(shown("AdCard"));
    EXPECT_FALSE(shown("AdCloseBtn"));
    const TextLabel* countdown = node("AdCountdown")->get<TextLabel>();
    EXPECT_EQ(countdown->text(), "You can close this in 5 s");
    // The lookup finds the button although it is hidden, so its click can be tried early.
    Button* close = node("AdCloseBtn")->get<Button>();
    ASSERT_NE(close, nullptr);
    close->click();
    EXPECT_TRUE(ads.showing()) << "a hidden button does nothing";

    wait_out_the_countdown();
    ASSERT_TRUE(shown("AdCloseBtn"));
    close->click();
    EXPECT_FALSE(ads.showing());
    EXPECT_FALSE(shown("AdCard"));
    world.step(kFrame);
    EXPECT_EQ(closed, 1);
}

TEST_F(HouseAdCards, ARewardedCardCountsDownToItsReward) {
    bool rewarded = false;
    ads.show_rewarded_video([&](bool ok) { rewarded = ok; });
    const TextLabel* countdown = node("AdCountdown")->get<TextLabel>();
    EXPECT_EQ(countdown->text(), "Your reward in 5 s");
    // About 90 frames leave some 3.5 s, which the label gives as 4.
    world.step_frames(int(1.5 / kFrame), kFrame);
    EXPECT_EQ(countdown->text(), "Your reward in 4 s");
    wait_out_the_countdown();
    EXPECT_EQ(countdown->text(), "Reward earned!");
    EXPECT_TRUE(rewarded);
}

TEST_F(HouseAdCards, TheCardsOutliveASceneLoad) {
    // This scene makes only its own root, so an ad node found after the load must have outlived
    // the old contents.
    world.register_scene("Next", [](World& w) { w.create_node("Scene root"); });
    ads.show_banner(BannerPosition::Bottom, BannerType::Smart);
    world.load_scene("Next");
    EXPECT_TRUE(shown("AdBanner"));
    ads.show_app_open_ad();
    EXPECT_TRUE(shown("AdCard"));
}

}  // namespace
