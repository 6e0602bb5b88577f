#include "scenes/scenes.h"

#include "engine/core/world.h"

namespace vb::game {

void register_scenes(World& world, bool touch) {
    (void)touch;
    world.register_scene("Game Scene", [](World& w) { w.create_node("Shop"); });
}

}  // namespace vb::game
