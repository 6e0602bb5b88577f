#include "scenes/scenes.h"

#include "engine/core/world.h"
#include "scenes/game_scene/game_scene_builder.h"
#include "scenes/loading_scene.h"

namespace vb::game {

void register_scenes(World& world, bool touch) {
    world.register_scene(kLoadingScene, [](World& w) { build_loading_scene(w); });
    world.register_scene("Game Scene", [touch](World& w) { build_game_scene(w, touch); });
}

}  // namespace vb::game
