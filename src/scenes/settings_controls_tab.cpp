#include "engine/core/node.h"
#include "engine/ui/slider.h"
#include "scenes/settings_rows.h"
#include "scenes/settings_tabs.h"
#include "scenes/ui_kit.h"
#include "ui/SoundManager.h"

namespace vb::game {

using namespace settings_rows;
using namespace ui_kit;
using namespace style;

void build_controls_tab(World& world, Node& page, SoundManager& sound) {
    Node& look = row(world, page, "Sensitivity", 0.0f, "Look sensitivity");
    sound.SensitivitySlider = &add_slider(world, look, "SensitivitySlider", 0.25f, 2.5f, 1.0f);
    Node& walk = row(world, page, "Speed", -kRowStep, "Walking speed");
    sound.SpeedSlider = &add_slider(world, walk, "SpeedSlider", 2.0f, 10.0f, 5.0f);
    Node& help = element(world, page, "ControlsHelp", kTop, {0.0f, -2.0f * kRowStep - 10.0f}, {660.0f, 34.0f});
    label(help, "WASD or arrows walk, drag to look, E interacts, the wheel zooms", 20.0f, kHelpText);

    SoundManager* s = &sound;
    sound.SensitivitySlider->on_value_changed().add(sound, [s](float v) { s->updateGesturevalue(v); });
    sound.SpeedSlider->on_value_changed().add(sound, [s](float v) { s->updateSpeedvalue(v); });
}

}  // namespace vb::game
