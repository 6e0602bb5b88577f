#include "app/core/script_hooks.h"

#include "app/core/registry.h"
#include "player/cameraFollow.h"
#include "scenes/game_scene/sounds.h"
#include "scenes/script_helpers.h"

namespace vb::app {
namespace {

// The runner has put the camera where it looks at the target. The follow camera would turn it
// back to its own look angles at the next physics step, so it stays off while a script aims:
// the camera keeps the view the script asked for (a player's own camera is never touched).
void freeze_follow_camera(World& world, const Vec3&, const Vec3&) {
    for (cameraFollow* follow : world.find_behaviours<cameraFollow>(true)) follow->set_enabled(false);
}

bool look_toward(World& world, const Vec3& target) {
    bool looked = false;
    // A camera an earlier `aim` froze follows the player again: this is the player's own look.
    for (cameraFollow* follow : world.find_behaviours<cameraFollow>(true)) {
        if (!follow->node().active_in_hierarchy()) continue;
        follow->set_enabled(true);
        follow->look_toward(target);
        looked = true;
    }
    return looked;
}

}  // namespace

void install_game_helpers(Registry& registry) {
    for (game::NamedGlobal& g : game::script_globals()) registry.add_global(g.name, std::move(g.global));
    for (game::NamedHelper& h : game::script_helpers()) registry.add_helper(h.name, std::move(h.helper));
}

void install_script_hooks(Registry& registry) {
    install_game_helpers(registry);
    // A cue is the SoundManager operation that plays it; it counts the starts of its source.
    for (const game::SynthSound& sound : game::synth_sounds()) {
        registry.add_sound_cue_source(std::string(sound.cue_name), std::string(sound.source_name));
    }
    if (!registry.aim_hook()) registry.set_aim_hook(freeze_follow_camera);
    if (!registry.look_hook()) registry.set_look_hook(look_toward);
}

}  // namespace vb::app
