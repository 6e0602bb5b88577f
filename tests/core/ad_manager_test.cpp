/*
 * Checks when AdManager asks for ads, first against a recorder that logs each request and then
 * against the house ads stepped frame by frame. The path under test is the same in both: creation
 * initialises and subscribes, the banner follows the initialisation callback, and an app-state
 * change only queues work that the main loop runs later. The recorder lets a test fire each stage
 * by hand, so the order of calls can be compared exactly, while the house ads show the same order
 * as counts between frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AdManager.h"
#include "engine/ads/ad_service_holder.h"
#include "engine/ads/house_ad_service.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

using namespace vb;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Records every call in order, and whether it came inside an app-state notification.
class RecordingAds final : public AdService {
public:
    std::vector<std::string> calls;
    // Held instead of called, so a test can look at the state before initialisation completes and
    // then complete it itself.
    Done initialised;
    std::vector<AppStateHandler> handlers;
    std::vector<Done> queued;
    bool in_notification = false;

    // The flag is up only while the handlers run, so record() can mark calls made from within them
    // with "inside:".
    void notify(AppState s) {
        in_notification = true;
        for (auto& h : handlers) h(s);
        in_notification = false;
    }
    void run_main_loop() {
        // The queue is moved out before anything runs, so an action that queues another neither
        // disturbs this loop nor runs in the same pass.
        auto actions = std::move(queued);
        queued.clear();
        for (auto& a : actions) a();
    }
    void record(std::string call) { calls.push_back((in_notification ? "inside:" : "") + call); }

    void initialise(Done d) override {
        record("initialise");
        initialised = std::move(d);
    }
    void show_banner(BannerPosition p, BannerType t) override {
        record(p == BannerPosition::Bottom && t == BannerType::Smart ? "banner bottom smart" : "banner other");
    }
    // The availability answers are fixed at true, so a missing call in the log is the manager's
    // choice and not a lack of ads.
    bool is_interstitial_available() const override { return true; }
    void show_interstitial(Done) override { record("interstitial"); }
    // Logs whether a callback came with the request, so the plain "app-open" expected below also
    // states that none was passed.
    void show_app_open_ad(Done d) override { record(d ? "app-open with callback" : "app-open"); }
    bool is_rewarded_interstitial_available() const override { return true; }
    void show_rewarded_interstitial(Rewarded) override { record("rewarded interstitial"); }
    bool is_rewarded_video_available() const override { return true; }
    void show_rewarded_video(Rewarded) override { record("rewarded video"); }
    void subscribe_app_state(AppStateHandler h) override {
        record("subscribe");
        handlers.push_back(std::move(h));
    }
    void run_on_main_thread(Done a) override {
        record("queue");
        queued.push_back(std::move(a));
    }
};

class AdManagerWithRecorder : public ::testing::Test {
protected:
    void SetUp() override { world.service<AdServiceHolder>().set(&ads); }
    void TearDown() override { world.service<AdServiceHolder>().set(nullptr); }
    using Calls = std::vector<std::string>;

    // Declared before the world so that it is destroyed after it, and TearDown takes the pointer
    // out of the holder before either goes.
    RecordingAds ads;
    World world;
};

TEST_F(AdManagerWithRecorder, CreationInitialisesThenSubscribesAndTheBannerWaitsForInitialisation) {
    world.create_node("AdManager").add<AdManager>();
    EXPECT_EQ(ads.calls, (Calls{"initialise", "subscribe"}));
    // Stops the test here if no callback was handed over, before the next line calls it.
    ASSERT_TRUE(ads.initialised);
    ads.initialised();
    EXPECT_EQ(ads.calls, (Calls{"initialise", "subscribe", "banner bottom smart"}));
}

TEST_F(AdManagerWithRecorder, AppStateOnlyQueuesWorkAndForegroundAsksForOneAppOpenAd) {
    world.create_node("AdManager").add<AdManager>();
    ads.calls.clear();
    testing::internal::CaptureStdout();
    ads.notify(AppState::Background);
    ads.notify(AppState::Foreground);
    // The capture ends before the queue is run, so both lines must have been printed during the
    // notifications themselves.
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("App State is Background\n"), std::string::npos) << out;
    EXPECT_NE(out.find("App State is Foreground\n"), std::string::npos) << out;
    EXPECT_EQ(ads.calls, (Calls{"inside:queue", "inside:queue"})) << "nothing is shown inside the notification";
    // Two actions were queued but only one request follows: the background one runs without asking
    // for an ad.
    ads.run_main_loop();
    EXPECT_EQ(ads.calls, (Calls{"inside:queue", "inside:queue", "app-open"}));
}

TEST_F(AdManagerWithRecorder, ADestroyedManagerNoLongerReacts) {
    Node& n = world.create_node("AdManager");
    n.add<AdManager>();
    world.destroy(n);
    ads.calls.clear();
    // The recorder still holds the callbacks of the destroyed manager, as a real service might.
    // Calling them must not even queue work, or "inside:queue" would appear in the log.
    ads.initialised();
    ads.notify(AppState::Foreground);
    ads.run_main_loop();
    EXPECT_TRUE(ads.calls.empty());
}

// The same against the house ads, frame by frame.
class AdManagerWithHouseAds : public ::testing::Test {
protected:
    World world;
    HouseAdService& ads = world.service<HouseAdService>();
};

TEST_F(AdManagerWithHouseAds, TheBannerIsRequestedOnceForTheWholeRun) {
    world.create_node("AdManager").add<AdManager>();
    EXPECT_FALSE(ads.banner_shown()) << "initialisation completes on the main loop, later";
    world.step(kFrame);
    EXPECT_TRUE(ads.banner_shown());
    // Two more seconds of frames, enough to expose a banner requested again on each update.
    world.step_frames(120, kFrame);
    EXPECT_EQ(ads.shown_count(AdKind::Banner), 1);
}

TEST_F(AdManagerWithHouseAds, EachReturnToTheForegroundShowsOneAppOpenAdFromTheMainLoop) {
    log::set_diagnostics(false);
    world.create_node("AdManager").add<AdManager>();
    world.step(kFrame);

    ads.notify_app_state(AppState::Background);
    world.step_frames(3, kFrame);
    EXPECT_EQ(ads.shown_count(AdKind::AppOpen), 0) << "background requests nothing";

    for (int round = 1; round <= 2; ++round) {
        ads.notify_app_state(AppState::Foreground);
        EXPECT_EQ(ads.shown_count(AdKind::AppOpen), round - 1) << "not inside the notification";
        world.step(kFrame);
        EXPECT_EQ(ads.shown_count(AdKind::AppOpen), round);
        EXPECT_EQ(ads.showing_kind(), AdKind::AppOpen);
        // The division is cut to a whole number, so two frames are added to be past the delay: a 5
        // s delay would mean about 302 frames. The ad is then closed, so the next round starts
        // with none showing.
        world.step_frames(int(ads.close_delay() / kFrame) + 2, kFrame);
        ads.close();
        world.step(kFrame);
    }
    EXPECT_EQ(ads.shown_count(AdKind::AppOpen), 2);
    log::set_diagnostics(true);
}

TEST_F(AdManagerWithHouseAds, WithAdsOffNothingIsShownAndNothingBreaks) {
    // Set before the manager exists, so the banner request at initialisation meets it too.
    ads.set_all_available(false);
    world.create_node("AdManager").add<AdManager>();
    world.step(kFrame);
    ads.notify_app_state(AppState::Foreground);
    world.step_frames(2, kFrame);
    EXPECT_FALSE(ads.banner_shown());
    EXPECT_EQ(ads.shown_count(AdKind::AppOpen), 0);
}

}  // namespace
