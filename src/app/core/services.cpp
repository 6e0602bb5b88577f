#include "app/core/services.h"

#include <filesystem>
#include <string>

#include "app/core/app.h"
#include "app/core/crash_report.h"
#include "app/core/registry.h"
#include "engine/ads/house_ad_service.h"
#include "engine/audio/audio.h"
#include "engine/core/assets.h"
#include "engine/core/bindings.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics2d/physics2d.h"
#include "engine/scene3d/physics3d.h"
#include "engine/tween/tweens.h"
#include "engine/ui/event_system.h"

namespace vb::app {
namespace {

void warn_without_assets(const Assets& assets) {
    std::string looked;
    for (const auto& folder : assets.folders()) {
        std::error_code ec;
        if (std::filesystem::is_directory(folder, ec)) return;
        looked += (looked.empty() ? "" : ", ") + folder.string();
    }
    log::warn("the game's data folder is missing (looked in " + looked +
              "); reinstall the game, or start it with --assets pointing at its assets folder");
}

}  // namespace

void install_engine_services(World& world, const Options& options) {
    // First of all: the crash report keeps the input as the device gave it, before the pad
    // controls turn a controller into walking and pointing.
    world.add_service<CrashInputFeed>();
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
    auto& assets = world.add_service<Assets>();
    if (options.assets_dir) {
        assets.set_folders({*options.assets_dir}, true);
    } else if (!options.executable.empty()) {
        assets.set_folders(Assets::folders_beside(options.executable));
        warn_without_assets(assets);
    }
}

}  // namespace vb::app
