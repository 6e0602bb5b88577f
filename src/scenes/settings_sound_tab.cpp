#include "engine/core/node.h"
#include "scenes/settings_rows.h"
#include "scenes/settings_tabs.h"
#include "scenes/ui_kit.h"
#include "ui/SoundManager.h"

namespace vb::game {

using namespace settings_rows;

void build_sound_tab(World& world, Node& page, SoundManager& sound) {
    Node& music = row(world, page, "Music", 0.0f, "Music");
    add_switch(world, music, "ToggleMusic", sound.MusicOn, sound.MusicOff, "MusicOn", "MusicOff");
    Node& sfx = row(world, page, "Sound", -kRowStep, "Sound");
    add_switch(world, sfx, "ToggleSound", sound.SoundOn, sound.SoundOff, "SoundOn", "SoundOff");

    SoundManager* s = &sound;
    ui_kit::on_click(*music.find("ToggleMusic"), sound, [s] { s->ToggleMusic(); });
    ui_kit::on_click(*sfx.find("ToggleSound"), sound, [s] { s->ToggleSound(); });
}

}  // namespace vb::game
