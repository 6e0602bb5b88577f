/*
 * Picks the ad service a world uses. A holder with no service set counts as no holder, so the
 * house ads answer.
 */
#include "engine/ads/ad_service.h"

#include "engine/ads/ad_service_holder.h"
#include "engine/ads/house_ad_service.h"

namespace vb {

const char* app_state_name(AppState state) { return state == AppState::Foreground ? "Foreground" : "Background"; }

AdService& ad_service(World& world) {
    if (auto* holder = world.find_service<AdServiceHolder>(); holder && holder->get()) return *holder->get();
    return world.service<HouseAdService>();
}

}  // namespace vb
