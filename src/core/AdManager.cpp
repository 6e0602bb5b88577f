/*
 * Connects the game to the ad service: on_created registers both callbacks, and the service then
 * drives the banner and the app-open ad through them.
 */
#include "core/AdManager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

void AdManager::on_created() {
    vb::AdService& ads = vb::ad_service(world());
    // The service outlives any scene, so its callbacks check that this manager still exists.
    vb::Ref<AdManager> self(this);
    ads.initialise([self] {
        if (self) self->OnInitialized();
    });
    ads.subscribe_app_state([self](vb::AppState state) {
        if (self) self->OnAppStateChanged(state);
    });
}

void AdManager::OnInitialized() {
    vb::ad_service(world()).show_banner(vb::BannerPosition::Bottom, vb::BannerType::Smart);
}

void AdManager::OnAppStateChanged(vb::AppState state) {
    vb::log::diag(std::string("App State is ") + vb::app_state_name(state));
    vb::AdService& ads = vb::ad_service(world());
    // state is captured by value because the parameter may be gone by the time the task runs on
    // the main thread.
    ads.run_on_main_thread([&ads, state] {
        if (state == vb::AppState::Foreground) ads.show_app_open_ad();
    });
}
