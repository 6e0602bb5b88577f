#pragma once

namespace vb {
class World;
}

namespace vb::app {

struct Options;

// Adds every engine service in the order the frame needs them: UI events before world-space
// pointer presses, then physics, tweens, audio and ads.
void install_engine_services(World& world, const Options& options);

}  // namespace vb::app
