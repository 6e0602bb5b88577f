/*
 * Keeps the state of one banner and at most one full-screen ad. A show call passes ready() and
 * goes to begin(), which stores the callback and restarts the clock; on_frame_end() advances that
 * clock and posts the reward, and close() ends the ad and posts the closed callback. Callbacks are
 * queued on main_thread_ instead of being run on the spot, and on_input() drains them, so a
 * callback may itself ask for the next ad. State changes that affect the screen are followed by
 * refresh_cards().
 */
#include "engine/ads/house_ad_service.h"

#include <algorithm>

#include "engine/core/log.h"

namespace vb {

const char* ad_kind_name(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "banner";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::AppOpen:
            return "app-open";
        case AdKind::RewardedInterstitial:
            return "rewarded interstitial";
        case AdKind::RewardedVideo:
            return "rewarded video";
    }
    // Reached only by a value outside the enum. Without a default case, a compiler can warn when a
    // new kind is missing above.
    return "?";
}

// Gates new ads only: the countdown and close() do not look at availability, so an ad already up
// runs its course.
void HouseAdService::set_available(AdKind kind, bool available) { available_[int(kind)] = available; }

void HouseAdService::set_all_available(bool available) {
    for (bool& a : available_) a = available;
}

// The flag is set at once, but the callback waits for the next drain.
void HouseAdService::initialise(Done on_initialised) {
    initialised_ = true;
    main_thread_.post(std::move(on_initialised));
}

void HouseAdService::show_banner(BannerPosition, BannerType) {
    if (!available(AdKind::Banner) || banner_shown_) return;
    banner_shown_ = true;
    ++shown_[int(AdKind::Banner)];
    refresh_cards();
}

// House ads are local, so they are ready before initialisation too.
bool HouseAdService::ready(AdKind kind) const { return available(kind) && !showing_; }

bool HouseAdService::is_interstitial_available() const { return ready(AdKind::Interstitial); }
bool HouseAdService::is_rewarded_interstitial_available() const { return ready(AdKind::RewardedInterstitial); }
bool HouseAdService::is_rewarded_video_available() const { return ready(AdKind::RewardedVideo); }

// When the ad is not ready, nothing is shown and on_closed is dropped without being called.
void HouseAdService::show_interstitial(Done on_closed) {
    if (ready(AdKind::Interstitial)) begin(AdKind::Interstitial, std::move(on_closed), {});
}

void HouseAdService::show_app_open_ad(Done on_closed) {
    if (ready(AdKind::AppOpen)) begin(AdKind::AppOpen, std::move(on_closed), {});
}

void HouseAdService::show_rewarded_interstitial(Rewarded on_done) {
    if (ready(AdKind::RewardedInterstitial)) begin(AdKind::RewardedInterstitial, {}, std::move(on_done));
}

void HouseAdService::show_rewarded_video(Rewarded on_done) {
    if (ready(AdKind::RewardedVideo)) begin(AdKind::RewardedVideo, {}, std::move(on_done));
}

// Callers must have checked ready(): a second begin() during an ad would overwrite the callbacks
// of the first. Each caller fills only one of the two callbacks and leaves the other empty.
void HouseAdService::begin(AdKind kind, Done on_closed, Rewarded on_reward) {
    showing_ = true;
    showing_kind_ = kind;
    shown_for_ = 0.0;
    reward_sent_ = false;
    on_closed_ = std::move(on_closed);
    on_reward_ = std::move(on_reward);
    ++shown_[int(kind)];
    log::diag(std::string("house ad: showing the ") + ad_kind_name(kind));
    refresh_cards();
}

bool HouseAdService::can_close() const { return showing_ && shown_for_ >= close_delay_; }

// With a delay of 5 and 3.5 seconds shown this gives 1.5; past the delay it stays at 0.
double HouseAdService::seconds_until_close() const { return showing_ ? std::max(0.0, close_delay_ - shown_for_) : 0.0; }

void HouseAdService::close() {
    // A press before the countdown has ended is ignored.
    if (!can_close()) return;
    showing_ = false;
    on_reward_ = {};
    // A rewarded ad has no closed callback; the queue ignores the empty function.
    main_thread_.post(std::move(on_closed_));
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    on_closed_ = {};
    refresh_cards();
}

void HouseAdService::subscribe_app_state(AppStateHandler handler) {
    // Calling an empty std::function throws, so empty handlers never enter the list.
    if (handler) app_state_handlers_.push_back(std::move(handler));
}

void HouseAdService::run_on_main_thread(Done action) { main_thread_.post(std::move(action)); }

void HouseAdService::notify_app_state(AppState state) {
    // A handler may subscribe another; those hear the next change.
    const std::size_t count = app_state_handlers_.size();
    for (std::size_t i = 0; i < count; ++i) app_state_handlers_[i](state);
}

void HouseAdService::on_input(World&) { main_thread_.drain(); }

void HouseAdService::on_frame_end(World& world) {
    if (!showing_) return;
    // Taken before the clock moves, so that the frame in which the ad becomes closable can be
    // recognised below.
    const bool was_closable = can_close();
    shown_for_ += world.time().play_delta;  // a paused game holds the ad's countdown
    const bool rewarded = showing_kind_ == AdKind::RewardedInterstitial || showing_kind_ == AdKind::RewardedVideo;
    // The reward is due when the countdown ends, not when the card is closed. reward_sent_ keeps
    // later frames of the same ad from paying again.
    if (rewarded && !reward_sent_ && can_close()) {
        reward_sent_ = true;
        if (on_reward_) main_thread_.post([reward = std::move(on_reward_)] { reward(true); });
        on_reward_ = {};
    }
    // Redraws every frame while the countdown runs, including the one that ends it. With a delay
    // of 5, the step from 4.99 to 5.01 still redraws; the next frame does not.
    if (was_closable != can_close() || !was_closable) refresh_cards();
}

}  // namespace vb
