#include "scenes/scenes.h"

#include "engine/core/world.h"
#include "scenes/game_scene/game_scene_builder.h"

#if __has_include("scenes/showcase/showcase_scene.h")
#include "scenes/showcase/showcase_scene.h"
#define VB_HAS_SHOWCASE 1
#endif

namespace vb::game {

void register_scenes(World& world, bool touch) {
    world.register_scene("Game Scene", [touch](World& w) { build_game_scene(w, touch); });
#ifdef VB_HAS_SHOWCASE
    register_showcase_scene(world);
#endif
}

}  // namespace vb::game
