#pragma once
#include "engine/ads/ad_service.h"
#include "engine/core/behaviour.h"

namespace vb {
class Bindings;
}

// The ad bootstrap: initialises the ad service once, shows the banner when it is ready, and asks
// for an app-open ad each time the app returns to the foreground.
class AdManager : public vb::Behaviour {
public:
    void OnInitialized();
    void OnAppStateChanged(vb::AppState state);

protected:
    void on_created() override;
};

// What scripts may reach of AdManager (AdManager_bindings.cpp).
void bind_AdManager(vb::Bindings& bindings);
