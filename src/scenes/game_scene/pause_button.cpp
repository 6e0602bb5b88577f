#include "scenes/game_scene/pause_button.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "scenes/pause_menu.h"
#include "scenes/ui_kit.h"
#include "ui/SoundManager.h"

namespace vb::game {

using namespace ui_kit;
using namespace style;

void add_pause_button(World& world, Node& movement) {
    // Added last, so it lies over the look area that takes the rest of the right half.
    Node& pause = element(world, movement, "PauseButton", kTopRight, {-3.0f, -47.0f}, {44.0f, 44.0f});
    panel(world, pause, kNight, 22);
    Button& button = pause.add<Button>();
    for (const float x : {-6.5f, 6.5f}) {
        Node& bar = element(world, pause, x < 0.0f ? "BarLeft" : "BarRight", kCentre, {x, 0.0f}, {7.0f, 20.0f});
        panel(world, bar, kWhite, 2).set_raycast_target(false);
    }
    // The listener lives on the button, and the world outlives every scene's buttons.
    button.on_click().add_static([&world] {
        auto* controls = world.find_service<PauseControls>();
        if (!controls || controls->is_open()) return;
        if (SoundManager::instance) SoundManager::instance->ClickBtnSound();
        controls->open(world);
    });
}

}  // namespace vb::game
