#include "app/core/services.h"

#include "app/core/app.h"
#include "app/core/registry.h"
#include "engine/ads/house_ad_service.h"
#include "engine/audio/audio.h"
#include "engine/core/bindings.h"
#include "engine/core/world.h"
#include "engine/physics2d/physics2d.h"
#include "engine/scene3d/physics3d.h"
#include "engine/tween/tweens.h"
#include "engine/ui/event_system.h"

namespace vb::app {

void install_engine_services(World& world, const Options& options) {
    // Order matters within a stage: the UI event system decides first whether the pointer is
    // over the UI, so that world-space presses stand aside; the house ads draw over everything.
    world.add_service<EventSystem>();
    world.add_service<Physics3D>(world);
    world.add_service<Physics2D>();
    world.add_service<Tweens>(world);
    world.add_service<Audio>();
    auto& ads = world.add_service<HouseAdService>(world);
    ads.set_all_available(options.ads != "off");
    world.add_service<Bindings>();
    world.add_service<Registry>();
}

}  // namespace vb::app
