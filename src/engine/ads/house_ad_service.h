#pragma once
#include <memory>
#include <vector>

#include "engine/ads/ad_service.h"
#include "engine/ads/main_thread_queue.h"
#include "engine/core/world.h"

namespace vb {

enum class AdKind { Banner, Interstitial, AppOpen, RewardedInterstitial, RewardedVideo };
inline constexpr int kAdKindCount = 5;
const char* ad_kind_name(AdKind kind);

// Our own stand-in for an ad network, never a network call: house ads for our own products,
// drawn as UI. A full-screen ad shows a card that can be closed after `close_delay` real
// seconds; a rewarded ad reports its reward when that countdown ends. One full-screen ad at a
// time: while one is up, no other is ready. The cards live on their own top canvas "HouseAds"
// (banner "AdBanner", card "AdCard" with its button "AdCloseBtn"), kept across scene loads.
class HouseAdService final : public AdService, public Service {
public:
    explicit HouseAdService(World& world);
    ~HouseAdService() override;

    // Availability per kind: from the command line (--ads on|off) and from tests.
    void set_available(AdKind kind, bool available);
    void set_all_available(bool available);
    bool available(AdKind kind) const { return available_[int(kind)]; }
    void set_close_delay(double real_seconds) { close_delay_ = real_seconds; }
    double close_delay() const { return close_delay_; }

    // AdService.
    void initialise(Done on_initialised) override;
    void show_banner(BannerPosition position, BannerType type) override;
    bool is_interstitial_available() const override;
    void show_interstitial(Done on_closed = {}) override;
    void show_app_open_ad(Done on_closed = {}) override;
    bool full_screen_ad_showing() const override { return showing_; }
    bool is_rewarded_interstitial_available() const override;
    void show_rewarded_interstitial(Rewarded on_done) override;
    bool is_rewarded_video_available() const override;
    void show_rewarded_video(Rewarded on_done) override;
    void subscribe_app_state(AppStateHandler handler) override;
    void run_on_main_thread(Done action) override;

    // The front-end calls this from its focus events.
    void notify_app_state(AppState state);

    // What is on screen.
    bool initialised() const { return initialised_; }
    bool banner_shown() const { return banner_shown_; }
    bool showing() const { return showing_; }
    AdKind showing_kind() const { return showing_kind_; }
    bool can_close() const;
    double seconds_until_close() const;
    // The card's close button: closes the full-screen ad once it may be closed.
    void close();
    // How often each kind was put on screen, for tests and the scenario runner.
    int shown_count(AdKind kind) const { return shown_[int(kind)]; }

    void on_input(World& world) override;
    void on_frame_end(World& world) override;

private:
    bool ready(AdKind kind) const;
    void begin(AdKind kind, Done on_closed, Rewarded on_reward);
    void refresh_cards();
    void build_cards();

    World& world_;
    MainThreadQueue main_thread_;
    std::vector<AppStateHandler> app_state_handlers_;
    bool available_[kAdKindCount] = {true, true, true, true, true};
    int shown_[kAdKindCount] = {};
    double close_delay_ = 5.0;
    bool initialised_ = false;
    bool banner_shown_ = false;
    bool showing_ = false;
    AdKind showing_kind_ = AdKind::Interstitial;
    double shown_for_ = 0.0;
    bool reward_sent_ = false;
    Done on_closed_;
    Rewarded on_reward_;
    struct Cards;
    std::unique_ptr<Cards> cards_;  // the UI, built on first use
};

}  // namespace vb
