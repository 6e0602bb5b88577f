#include "engine/core/node.h"
#include "scenes/settings_rows.h"
#include "scenes/settings_tabs.h"
#include "scenes/ui_kit.h"
#include "ui/SoundManager.h"

namespace vb::game {

using namespace settings_rows;

void build_display_tab(World& world, Node& page, SoundManager& sound) {
    Node& glow = row(world, page, "Glow", 0.0f, "Glow");
    add_switch(world, glow, "UpdateGlowStatus", sound.GlowOn, sound.GlowOff, "GlowOn", "GlowOff");

    SoundManager* s = &sound;
    ui_kit::on_click(*glow.find("UpdateGlowStatus"), sound, [s] { s->_UpdateGlowStatus(); });
}

}  // namespace vb::game
