#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/ads/ad_service_holder.h"
#include "engine/ads/analytics.h"
#include "engine/ads/house_ad_service.h"

using namespace vb;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class HouseAds : public ::testing::Test {
protected:
    // Rounds to the nearest frame: 2.6 s gives 156. A plain cast could lose a frame when the
    // division lands just under a whole number.
    void frames_for(double seconds) { world.step_frames(int(seconds / kFrame + 0.5), kFrame); }

    World world;
    HouseAdService& ads = world.service<HouseAdService>();
};

TEST_F(HouseAds, TheWorldsAdServiceIsTheHouseAdsUnlessAnotherIsInstalled) {
    EXPECT_EQ(&ad_service(world), static_cast<AdService*>(&ads));
    HouseAdService other(world);
    world.service<AdServiceHolder>().set(&other);
    EXPECT_EQ(&ad_service(world), static_cast<AdService*>(&other));
    world.service<AdServiceHolder>().set(nullptr);
    EXPECT_EQ(&ad_service(world), static_cast<AdService*>(&ads));
}

TEST_F(HouseAds, InitialiseCallsBackOnTheNextFrameNotInsideTheCall) {
    int calls = 0;
    ads.initialise([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(ads.initialised());
    world.step(kFrame);
    EXPECT_EQ(calls, 1);
    world.step_frames(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(HouseAds, BannerIsShownOnceAndOnlyWhenAvailable) {
    ads.set_available(AdKind::Banner, false);
    ads.show_banner(BannerPosition::Bottom, BannerType::Smart);
    EXPECT_FALSE(ads.banner_shown());
    ads.set_available(AdKind::Banner, true);
    ads.show_banner(BannerPosition::Bottom, BannerType::Smart);
    ads.show_banner(BannerPosition::Bottom, BannerType::Smart);
    EXPECT_TRUE(ads.banner_shown());
    EXPECT_EQ(ads.shown_count(AdKind::Banner), 1);
    EXPECT_FALSE(ads.showing()) << "a banner is no full-screen ad";
}

// The full-screen kinds, each with its availability question (none for app-open) and its show.
struct FullScreenCase {
    const char* name;
    AdKind kind;
    bool rewarded;
    // Empty for a kind with no such question, which lets the tests skip the check instead of
    // taking it for false.
    std::function<std::optional<bool>(HouseAdService&)> is_available;
    std::function<void(HouseAdService&, int& closed, int& rewards)> show;
};

std::vector<FullScreenCase> full_screen_cases() {
    return {
        {"Interstitial", AdKind::Interstitial, false,
         [](HouseAdService& a) { return std::optional(a.is_interstitial_available()); },
         [](HouseAdService& a, int& closed, int&) { a.show_interstitial([&closed] { ++closed; }); }},
        {"AppOpen", AdKind::AppOpen, false, [](HouseAdService&) { return std::optional<bool>(); },
         [](HouseAdService& a, int& closed, int&) { a.show_app_open_ad([&closed] { ++closed; }); }},
        {"RewardedInterstitial", AdKind::RewardedInterstitial, true,
         [](HouseAdService& a) { return std::optional(a.is_rewarded_interstitial_available()); },
         [](HouseAdService& a, int&, int& rewards) {
             a.show_rewarded_interstitial([&rewards](bool ok) { rewards += ok ? 1 : 100; });
         }},
        {"RewardedVideo", AdKind::RewardedVideo, true,
         [](HouseAdService& a) { return std::optional(a.is_rewarded_video_available()); },
         [](HouseAdService& a, int&, int& rewards) {
             a.show_rewarded_video([&rewards](bool ok) { rewards += ok ? 1 : 100; });
         }},
    };
}

class FullScreenAd : public HouseAds, public ::testing::WithParamInterface<FullScreenCase> {};

TEST_P(FullScreenAd, WithNoAdReadyAShowDoesNothing) {
    const FullScreenCase& c = GetParam();
    ads.set_available(c.kind, false);
    if (auto a = c.is_available(ads)) {
        EXPECT_FALSE(*a);
    }
    int closed = 0, rewards = 0;
    c.show(ads, closed, rewards);
    EXPECT_FALSE(ads.showing());
    // Waits past the countdown and closes as well, to catch a callback left waiting by the refused
    // show.
    frames_for(ads.close_delay() + 1.0);
    ads.close();
    world.step(kFrame);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(ads.shown_count(c.kind), 0);
}

TEST_P(FullScreenAd, ShowsACardThatClosesOnlyAfterItsCountdown) {
    const FullScreenCase& c = GetParam();
    if (auto a = c.is_available(ads)) {
        EXPECT_TRUE(*a);
    }
    int closed = 0, rewards = 0;
    c.show(ads, closed, rewards);
    ASSERT_TRUE(ads.showing());
    EXPECT_EQ(ads.showing_kind(), c.kind);
    EXPECT_EQ(ads.shown_count(c.kind), 1);
    if (auto a = c.is_available(ads)) {
        EXPECT_FALSE(*a) << "one full-screen ad at a time";
    }

    // With a delay of 5 s this stops at 2.5 s; the wait further down adds 2.6 s and so ends 0.1 s
    // past the limit.
    frames_for(ads.close_delay() / 2);
    ads.close();
    EXPECT_TRUE(ads.showing()) << "too early to close";
    EXPECT_EQ(rewards, 0) << "no reward before the countdown ends";

    frames_for(ads.close_delay() / 2 + 0.1);
    EXPECT_TRUE(ads.can_close());
    if (c.rewarded) {
        // One more step gives a reward queued by the last countdown frame its turn to run.
        world.step(kFrame);
        EXPECT_EQ(rewards, 1) << "the reward arrives on the main loop once the countdown ends";
    }
    ads.close();
    EXPECT_FALSE(ads.showing());
    EXPECT_EQ(closed, 0) << "the closed callback is not run inside close()";
    world.step(kFrame);
    // Rewarded kinds have no closed callback in the table, and closing must not pay a second time.
    EXPECT_EQ(closed, c.rewarded ? 0 : 1);
    EXPECT_EQ(rewards, c.rewarded ? 1 : 0);
}

TEST_P(FullScreenAd, AnotherFullScreenAdIsNotReadyWhileOneIsUp) {
    const FullScreenCase& c = GetParam();
    int closed = 0, rewards = 0;
    // Goes up first, so whatever the case shows next must be refused. The interstitial case is
    // refused too, which leaves its count at 1 from this call.
    ads.show_interstitial();
    c.show(ads, closed, rewards);
    EXPECT_EQ(ads.showing_kind(), AdKind::Interstitial);
    EXPECT_EQ(ads.shown_count(c.kind), c.kind == AdKind::Interstitial ? 1 : 0);
}

// GoogleTest builds test names from these, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, FullScreenAd, ::testing::ValuesIn(full_screen_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HouseAds, AllOffMeansNothingIsEverShown) {
    ads.set_all_available(false);
    int calls = 0;
    ads.show_banner(BannerPosition::Bottom, BannerType::Smart);
    ads.show_interstitial([&] { ++calls; });
    ads.show_app_open_ad([&] { ++calls; });
    ads.show_rewarded_interstitial([&](bool) { ++calls; });
    ads.show_rewarded_video([&](bool) { ++calls; });
    EXPECT_FALSE(ads.is_interstitial_available());
    EXPECT_FALSE(ads.is_rewarded_interstitial_available());
    EXPECT_FALSE(ads.is_rewarded_video_available());
    frames_for(10);
    EXPECT_FALSE(ads.banner_shown());
    EXPECT_FALSE(ads.showing());
    EXPECT_EQ(calls, 0);
}

TEST_F(HouseAds, AppStateReachesEverySubscriberInsideTheNotification) {
    std::vector<AppState> first, second;
    ads.subscribe_app_state([&](AppState s) { first.push_back(s); });
    ads.subscribe_app_state([&](AppState s) { second.push_back(s); });
    ads.notify_app_state(AppState::Background);
    ads.notify_app_state(AppState::Foreground);
    // No step is taken before the comparison, so both lists must have been filled inside
    // notify_app_state().
    const std::vector<AppState> expected{AppState::Background, AppState::Foreground};
    EXPECT_EQ(first, expected);
    EXPECT_EQ(second, expected);
}

TEST_F(HouseAds, MainThreadActionsRunInOrderDuringTheNextFrame) {
    std::vector<int> ran;
    ads.run_on_main_thread([&] {
        ran.push_back(1);
        // Queued while the first action runs, so it must wait for the next step: the first step
        // gives 1 and 2, the second adds 3. Running it at once would let an action that queues
        // itself keep the frame from ending.
        ads.run_on_main_thread([&] { ran.push_back(3); });
    });
    ads.run_on_main_thread([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());
    world.step(kFrame);
    EXPECT_EQ(ran, (std::vector<int>{1, 2})) << "an action queued while draining waits a frame";
    world.step(kFrame);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(Analytics, StartsOnceWhateverTheNumberOfCalls) {
    // The state is static and outlives a test, so it is cleared before counting starts.
    Analytics::reset_for_tests();
    EXPECT_FALSE(Analytics::initialised());
    Analytics::initialise();
    Analytics::initialise();
    EXPECT_TRUE(Analytics::initialised());
    EXPECT_EQ(Analytics::starts(), 1);
}

}  // namespace
