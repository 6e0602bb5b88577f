#include "ui/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GlobalValues.h"
#include "core/SavedKeys.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/scene3d/post_processing.h"
#include "engine/store/pref_store.h"
#include "engine/store/saved_option.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/choice_list.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_field.h"
#include "ui/key_bindings.h"
#include "ui/profile_name.h"

SoundManager* SoundManager::instance = nullptr;

namespace {

// A sound without a source is silently skipped, so callers need not check.
void play(const vb::Ref<vb::AudioSource>& source) {
    if (vb::AudioSource* s = source.get()) s->play();
}

void show(const vb::Ref<vb::Node>& node, bool visible) {
    if (vb::Node* n = node.get()) n->set_active(visible);
}

int saved_choice(std::string_view key) { return GlobalValues::Store().get_int(key); }

// A slider value kept in hundredths. One outside the slider's range (an older range, or a
// damaged save) or one that cannot be read at all leaves the slider at its default, the value
// it was made with.
void read_slider(vb::Slider* slider, std::string_view key) {
    if (!slider) return;
    auto hundredths = [](float v) { return static_cast<std::int32_t>(std::lround(v * 100.0f)); };
    const std::int32_t value = vb::read_int_option(GlobalValues::Store(), key, hundredths(slider->value()),
                                                   hundredths(slider->min_value()), hundredths(slider->max_value()));
    slider->set_value_without_notify(static_cast<float>(value) / 100.0f);
}

void save_int(std::string_view key, std::int32_t value) {
    vb::PrefStore& store = GlobalValues::Store();
    if (!store.has_key(key) || store.get_int(key, 0) != value) store.set_int(key, value);
}

void save_slider(float value, std::string_view key) {
    save_int(key, static_cast<std::int32_t>(std::lround(value * 100.0f)));
}

int read_volume(std::string_view key) {
    return vb::read_int_option(GlobalValues::Store(), key, SoundManager::kFullVolume, 0, SoundManager::kFullVolume);
}

}  // namespace

void SoundManager::on_created() {
    if (instance && instance != this) {
        // The one from the loading scene is already here; this copy came with a later scene.
        duplicate_ = true;
        world().destroy(node());
        return;
    }
    instance = this;
    world().keep_alive(node());
    audioMixer = &world().service<vb::Audio>().mixer();
    ReadSavedVolumes();
    ApplyMusic();
    ApplySound();
    if (vb::Slider* s = SensitivitySlider.get()) sensitivityDefault_ = s->value();
    if (vb::Slider* s = SpeedSlider.get()) speedDefault_ = s->value();
    ReadSavedSliders();
    InvertLook = vb::read_bool_option(GlobalValues::Store(), SavedKeys::InvertLook, false);
    ApplyInvertLook();
    read_key_bindings(GlobalValues::Store(), world().input().actions());
    if (vb::Slider* s = SensitivitySlider.get()) SensitivitySlidercurrentVal = s->value();
    if (vb::Slider* s = SpeedSlider.get()) SpeedSliderCurrentVal = s->value();
}

void SoundManager::on_enabled() {
    if (duplicate_) return;
    vb::PrefStore& store = GlobalValues::Store();
    if (vb::TextField* field = NameTxt.get())
        field->set_text_without_notify(profile_name(store.get_text(SavedKeys::UserName)));
    if (!store.has_key(SavedKeys::Glow)) store.set_int(SavedKeys::Glow, 1);
    // The switch shows the saved glow from the start; the bloom follows once the camera's
    // effect is handed in.
    const bool glow = store.get_int(SavedKeys::Glow, 0) == 1;
    show(GlowOn, glow);
    show(GlowOff, !glow);
}

void SoundManager::on_destroyed() {
    if (duplicate_) return;
    // The panel may still be open when the game ends: what the sliders say is kept all the same.
    SaveSliders();
    if (instance == this) instance = nullptr;
}

// A speed saved on an earlier run waits to be taken over by walking, as if the panel had just
// been closed on it.
void SoundManager::ReadSavedSliders() {
    // Only a speed that was really saved raises the flags below; otherwise the slider's starting
    // position would pass for a choice of the player.
    const bool saved_speed = GlobalValues::Store().has_key(SavedKeys::Speed);
    read_slider(SensitivitySlider.get(), SavedKeys::Sensitivity);
    read_slider(SpeedSlider.get(), SavedKeys::Speed);
    if (saved_speed && SpeedSlider) {
        GlobalValues::AllowSpeedUpdate = true;
        GlobalValues::isProfileClose = true;
    }
}

void SoundManager::SaveSliders() {
    if (vb::Slider* s = SensitivitySlider.get()) save_slider(s->value(), SavedKeys::Sensitivity);
    if (vb::Slider* s = SpeedSlider.get()) save_slider(s->value(), SavedKeys::Speed);
}

void SoundManager::ReadSavedVolumes() {
    MusicVolume = read_volume(SavedKeys::MusicVolume);
    SoundVolume = read_volume(SavedKeys::SoundVolume);
    if (vb::Slider* s = MusicVolumeSlider.get()) s->set_value_without_notify(float(MusicVolume));
    if (vb::Slider* s = SoundVolumeSlider.get()) s->set_value_without_notify(float(SoundVolume));
}

// The ear hears 10 dB less as half as loud, so the slider takes 10 dB off for each halving of
// its value: loudness follows the slider evenly, and 1 is still just audible (about -66 dB). The
// bottom of the slider is silence, not merely quiet.
float SoundManager::VolumeDb(int volume) {
    if (volume <= 0) return vb::AudioMixer::kSilenceDb;
    const float share = float(std::min(volume, kFullVolume)) / float(kFullVolume);
    return 10.0f * std::log2(share);
}

void SoundManager::ApplyMusic() {
    show(MusicOn, isMusicOn);
    show(MusicOff, !isMusicOn);
    if (audioMixer) audioMixer->set_float("music", isMusicOn ? VolumeDb(MusicVolume) : vb::AudioMixer::kSilenceDb);
}

void SoundManager::ApplySound() {
    show(SoundOn, isSoundOn);
    show(SoundOff, !isSoundOn);
    if (audioMixer) audioMixer->set_float("sound", isSoundOn ? VolumeDb(SoundVolume) : vb::AudioMixer::kSilenceDb);
}

void SoundManager::ApplyInvertLook() {
    show(InvertLookOn, InvertLook);
    show(InvertLookOff, !InvertLook);
}

void SoundManager::updateMusicVolume(float /*val*/) {
    if (vb::Slider* s = MusicVolumeSlider.get()) MusicVolume = static_cast<int>(std::lround(s->value()));
    save_int(SavedKeys::MusicVolume, MusicVolume);
    ApplyMusic();
}

void SoundManager::updateSoundVolume(float /*val*/) {
    if (vb::Slider* s = SoundVolumeSlider.get()) SoundVolume = static_cast<int>(std::lround(s->value()));
    save_int(SavedKeys::SoundVolume, SoundVolume);
    ApplySound();
}

void SoundManager::ToggleInvertLook() {
    ClickBtnSound();
    InvertLook = !InvertLook;
    vb::write_bool_option(GlobalValues::Store(), SavedKeys::InvertLook, InvertLook);
    ApplyInvertLook();
}

void SoundManager::ResetControls() {
    ClickBtnSound();
    vb::ActionMap& map = world().input().actions();
    map.reset();
    save_key_bindings(GlobalValues::Store(), map);
    if (vb::Slider* s = SensitivitySlider.get()) s->set_value(sensitivityDefault_);
    if (vb::Slider* s = SpeedSlider.get()) s->set_value(speedDefault_);
    if (InvertLook) {
        InvertLook = false;
        ApplyInvertLook();
    }
    vb::write_bool_option(GlobalValues::Store(), SavedKeys::InvertLook, false);
}

void SoundManager::ClickBtnSound() { play(_clickBtn); }
void SoundManager::PickSound() { play(_Pick); }
void SoundManager::PlaceSound() { play(_Place); }
void SoundManager::TapSound() { play(_Tap); }
void SoundManager::MiniGameTapSound() { play(_MiniGameTap); }
void SoundManager::MiniGameFailSound() { play(_MiniGameFail); }
void SoundManager::CoinCollectSound() { play(_CoinCollect); }
void SoundManager::TextTypeSound() { play(_TextType); }
void SoundManager::StampSound() { play(_Stamp); }
void SoundManager::WalkSound() { play(_Walk); }
void SoundManager::CoverOpenSound() { play(_CoverOpen); }
void SoundManager::BallPop() { play(_BallPop); }
void SoundManager::BubblePop() { play(_BubblePop); }
void SoundManager::_Install_Remove_ScanSound() { play(_Install_Remove_Scan); }
void SoundManager::_AntivrousScanSound() { play(_antiVirusScan); }
void SoundManager::_PanelOpenSound() { play(_panelOpen); }
void SoundManager::_LvlCompleteSound() { play(_LvlComplete); }

// The new state is held in the flag alone; nothing is written to the store here.
void SoundManager::ToggleMusic() {
    isMusicOn = !isMusicOn;
    ApplyMusic();
}

void SoundManager::ToggleSound() {
    isSoundOn = !isSoundOn;
    ApplySound();
}

void SoundManager::_UpdateGlowStatus() {
    vb::PrefStore& store = GlobalValues::Store();
    // Zero or a missing key becomes 1, and any other value becomes 0.
    const std::int32_t glow = store.get_int(SavedKeys::Glow, 0) == 0 ? 1 : 0;
    store.set_int(SavedKeys::Glow, glow);
    show(GlowOn, glow == 1);
    show(GlowOff, glow == 0);
    // Until a camera has handed in its effect, only the saved value and the switch images change.
    if (vb::PostProcessing* effect = pp.get()) effect->set_bloom_enabled(glow == 1);
}

// Takes the effect of the current camera and brings its bloom in line with the saved choice.
void SoundManager::GlowGetPostProcesing(vb::PostProcessing* postp) {
    pp = postp;
    // Flipped here and flipped back by the update, so the saved choice is applied unchanged.
    vb::PrefStore& store = GlobalValues::Store();
    // A saved 1 becomes 0 here and 1 again in the update, which then turns the bloom on; a saved 0
    // goes through 1 and ends with the bloom off.
    store.set_int(SavedKeys::Glow, store.get_int(SavedKeys::Glow, 0) == 0 ? 1 : 0);
    _UpdateGlowStatus();
}

void SoundManager::settingPnlStatus() {
    const bool opening = i == 0;
    i = opening ? 1 : 0;
    scle = opening ? 1.0f : kPanelClosedScale;
    ClickBtnSound();
    if (vb::ChoiceList* pic = PicDropDown.get()) pic->set_value_without_notify(saved_choice(SavedKeys::UserProfile));
    if (vb::ChoiceList* gender = GenderDropDown.get()) {
        gender->set_value_without_notify(saved_choice(SavedKeys::UserGender));
    }
    vb::Node* panel = SettingPnl.get();
    if (panel) {
        // Each callback reads `i` when it runs: of two quick presses the later one decides.
        vb::Ref<vb::Node> target(panel);
        world()
            .service<vb::Tweens>()
            .scale(*panel, vb::Vec3(scle), kPanelOpenTime)
            .unscaled()  // the settings open over the pause menu too
            .on_start([this, target] {
                if (i == 1 && target) target->set_active(true);
            })
            .on_complete([this, target] {
                if (i == 0 && target) target->set_active(false);
            })
            .owned_by(lifetime());
    }
    GlobalValues::isProfileClose = panel && panel->active_self();
    if (vb::Canvas* c = canvas.get()) c->set_sorting_order(i);
    if (!opening) SaveSliders();
}

void SoundManager::updateGesturevalue(float /*val*/) {
    vb::log::diag("settings: sensitivity moved");
    if (vb::Slider* s = SensitivitySlider.get()) {
        SensitivitySlidercurrentVal = s->value();
        save_slider(s->value(), SavedKeys::Sensitivity);
    }
}

void SoundManager::updateSpeedvalue(float /*val*/) {
    vb::log::diag("settings: speed moved");
    GlobalValues::AllowSpeedUpdate = true;
    if (vb::Slider* s = SpeedSlider.get()) {
        SpeedSliderCurrentVal = s->value();
        save_slider(s->value(), SavedKeys::Speed);
    }
}

// Goes through the same save function as the name field of the loading scene, so both store a name
// alike.
void SoundManager::UpdateName(vb::TextField& field) { save_profile_name(field.text()); }

void SoundManager::UpdateProfilePic() {
    ClickBtnSound();
    // Saved at once, unlike the sliders, so closing the panel has nothing to add for it.
    if (vb::ChoiceList* pic = PicDropDown.get()) GlobalValues::Store().set_int(SavedKeys::UserProfile, pic->value());
}

void SoundManager::UpdateGender() {
    ClickBtnSound();
    if (vb::ChoiceList* gender = GenderDropDown.get()) {
        GlobalValues::Store().set_int(SavedKeys::UserGender, gender->value());
    }
}
