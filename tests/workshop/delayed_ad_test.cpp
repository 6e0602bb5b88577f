/*
 * Puts a counting ad service into the world and steps the game clock around the 150-second mark to
 * check that the delayed ad is asked for once and shown only if ready.
 */
#include <gtest/gtest.h>

#include "engine/ads/ad_service_holder.h"
#include "workshop_fixture.h"

namespace {

class CountingAds final : public vb::AdService {
public:
    bool ready = true;
    // mutable, because the query that counts its own calls is const.
    mutable int asked = 0;
    int shown = 0;

    void initialise(Done) override {}
    void show_banner(vb::BannerPosition, vb::BannerType) override {}
    bool is_interstitial_available() const override {
        ++asked;
        return ready;
    }
    void show_interstitial(Done) override { ++shown; }
    void show_app_open_ad(Done) override {}
    bool is_rewarded_interstitial_available() const override { return false; }
    void show_rewarded_interstitial(Rewarded) override {}
    bool is_rewarded_video_available() const override { return false; }
    void show_rewarded_video(Rewarded) override {}
    void subscribe_app_state(AppStateHandler) override {}
    void run_on_main_thread(Done) override {}
};

// The game scene asks once, 150 game seconds after it starts, and shows only a ready ad.
TEST(DelayedAdTest, AsksOnceAfter150GameSeconds) {
    for (bool ready : {true, false}) {
        vb::test::Workshop w;
        CountingAds ads;
        ads.ready = ready;
        w.g.world->service<vb::AdServiceHolder>().set(&ads);
        // At twice the speed the 150 game seconds pass in 75 real ones, so a timer on the real
        // clock would still be waiting when the ad is due.
        w.g.world->time().scale = 2.0f;  // game seconds, not real ones
        w.g.frames(1);
        const double start = w.g.world->time().now;
        while (w.g.world->time().now < start + 149.9) w.g.world->step(1.0 / 60.0);
        EXPECT_EQ(ads.asked, 0);
        while (w.g.world->time().now < start + 150.1) w.g.world->step(1.0 / 60.0);
        EXPECT_EQ(ads.asked, 1);
        EXPECT_EQ(ads.shown, ready ? 1 : 0);
        w.g.seconds(200.0);
        EXPECT_EQ(ads.asked, 1) << "only once per game scene";
        // ads is destroyed before w, so the holder must let go of its pointer first.
        w.g.world->service<vb::AdServiceHolder>().set(nullptr);
    }
}

}  // namespace
