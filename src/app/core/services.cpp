#include "app/core/services.h"

#include "app/core/app.h"
#include "engine/core/world.h"

namespace vb::app {

void install_engine_services(World& world, const Options& options) {
    (void)world;
    (void)options;
}

}  // namespace vb::app
