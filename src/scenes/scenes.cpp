#include "scenes/scenes.h"

#include "engine/core/world.h"
#include "scenes/game_scene/game_scene_builder.h"
#include "scenes/loading_scene.h"
#include "scenes/pad_controls.h"
#include "scenes/pause_menu.h"

namespace vb::game {

void register_scenes(World& world, bool touch) {
    PadControls::install(world);  // a game controller plays like the pointer, keys and wheel
    PauseControls::install(world);
    // The loading scene leads to the game scene: it makes the game scene's pictures too, undrawn,
    // so that a renderer draws and uploads them a few a frame while it plays.
    world.register_scene(kLoadingScene, [touch](World& w) {
        build_loading_scene(w, touch);
        add_game_scene_pictures(w);
    });
    world.register_scene("Game Scene", [touch](World& w) { build_game_scene(w, touch); });
}

}  // namespace vb::game
