/*
 * Builds the music and sound rows, each with a switch and a volume slider, and stores their nodes
 * and sliders in the SoundManager. Clicks and slider moves call straight into the manager, which
 * is also the owner of the listeners. Controls are made first and wired last, because the wiring
 * finds them again by name or through those stored fields.
 */
#include "engine/core/node.h"
#include "engine/ui/slider.h"
#include "scenes/settings_rows.h"
#include "scenes/settings_tabs.h"
#include "scenes/ui_kit.h"
#include "ui/SoundManager.h"

namespace vb::game {

using namespace settings_rows;

namespace {

constexpr float kVolumeWidth = 200.0f;
// The switch spans -190 to -40 from the row's right edge, so a slider from -410 to -210 leaves a
// gap of 20.
constexpr float kVolumeRight = -210.0f;  // clear of the switch

}  // namespace

void build_sound_tab(World& world, Node& page, SoundManager& sound) {
    Node& music = row(world, page, "Music", 0.0f, TextId{"settings.music"});
    add_switch(world, music, "ToggleMusic", sound.MusicOn, sound.MusicOff, "MusicOn", "MusicOff");
    sound.MusicVolumeSlider = &add_slider(world, music, "MusicVolumeSlider", 0.0f, float(SoundManager::kFullVolume),
                                          float(SoundManager::kFullVolume), 0, kVolumeWidth, kVolumeRight);
    Node& sfx = row(world, page, "Sound", -kRowStep, TextId{"settings.sound"});
    add_switch(world, sfx, "ToggleSound", sound.SoundOn, sound.SoundOff, "SoundOn", "SoundOff");
    sound.SoundVolumeSlider = &add_slider(world, sfx, "SoundVolumeSlider", 0.0f, float(SoundManager::kFullVolume),
                                          float(SoundManager::kFullVolume), 0, kVolumeWidth, kVolumeRight);

    sound.MusicVolumeSlider->set_whole_numbers(true);
    sound.SoundVolumeSlider->set_whole_numbers(true);

    SoundManager* s = &sound;
    // The name must match the one given to add_switch above, since the result of find is
    // dereferenced at once.
    ui_kit::on_click(*music.find("ToggleMusic"), sound, [s] { s->ToggleMusic(); });
    ui_kit::on_click(*sfx.find("ToggleSound"), sound, [s] { s->ToggleSound(); });
    sound.MusicVolumeSlider->on_value_changed().add(sound, [s](float v) { s->updateMusicVolume(v); });
    sound.SoundVolumeSlider->on_value_changed().add(sound, [s](float v) { s->updateSoundVolume(v); });
}

}  // namespace vb::game
