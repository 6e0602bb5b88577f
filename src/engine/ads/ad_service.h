#pragma once
#include <functional>

namespace vb {

class World;

enum class AppState { Background, Foreground };
const char* app_state_name(AppState state);  // "Background", "Foreground"

enum class BannerPosition { Bottom };
enum class BannerType { Smart };

// The ad service as the game calls it. Every call returns at once and never blocks; a show with
// no ad ready does nothing (its callback is not called). Callbacks run on the main loop, never
// inside the call that asked for them. A callback that touches an object must guard it with a
// Ref: the service keeps callbacks for as long as it needs them.
class AdService {
public:
    using Done = std::function<void()>;
    using Rewarded = std::function<void(bool rewarded)>;
    using AppStateHandler = std::function<void(AppState)>;

    virtual ~AdService() = default;

    virtual void initialise(Done on_initialised) = 0;
    virtual void show_banner(BannerPosition position, BannerType type) = 0;

    virtual bool is_interstitial_available() const = 0;
    virtual void show_interstitial(Done on_closed = {}) = 0;
    virtual void show_app_open_ad(Done on_closed = {}) = 0;
    // A full-screen ad covers the game now.
    virtual bool full_screen_ad_showing() const { return false; }

    virtual bool is_rewarded_interstitial_available() const = 0;
    virtual void show_rewarded_interstitial(Rewarded on_done) = 0;
    virtual bool is_rewarded_video_available() const = 0;
    virtual void show_rewarded_video(Rewarded on_done) = 0;

    // Handlers are called where the platform reports the change, which need not be the main
    // loop; do real work through run_on_main_thread.
    virtual void subscribe_app_state(AppStateHandler handler) = 0;
    // Queues an action for the main loop's next frame.
    virtual void run_on_main_thread(Done action) = 0;
};

// Finds the world's ad service: the one a test or the app installed, else the house ads.
AdService& ad_service(World& world);

}  // namespace vb
