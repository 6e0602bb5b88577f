#include "ui/SoundManager.h"

#include "core/GlobalValues.h"
#include "core/SavedKeys.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/scene3d/post_processing.h"
#include "engine/store/pref_store.h"

SoundManager* SoundManager::instance = nullptr;

namespace {

void play(const vb::Ref<vb::AudioSource>& source) {
    if (vb::AudioSource* s = source.get()) s->play();
}

void show(const vb::Ref<vb::Node>& node, bool visible) {
    if (vb::Node* n = node.get()) n->set_active(visible);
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
    ApplyMusic();
    ApplySound();
}

void SoundManager::on_enabled() {
    if (duplicate_) return;
    vb::PrefStore& store = GlobalValues::Store();
    if (!store.has_key(SavedKeys::Glow)) store.set_int(SavedKeys::Glow, 1);
}

void SoundManager::on_destroyed() {
    if (instance == this) instance = nullptr;
}

void SoundManager::ApplyMusic() {
    show(MusicOn, isMusicOn);
    show(MusicOff, !isMusicOn);
    if (audioMixer) audioMixer->set_float("music", isMusicOn ? 0.0f : vb::AudioMixer::kSilenceDb);
}

void SoundManager::ApplySound() {
    show(SoundOn, isSoundOn);
    show(SoundOff, !isSoundOn);
    if (audioMixer) audioMixer->set_float("sound", isSoundOn ? 0.0f : vb::AudioMixer::kSilenceDb);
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

void SoundManager::_UpdateGlowStatus() {
    vb::PrefStore& store = GlobalValues::Store();
    const std::int32_t glow = store.get_int(SavedKeys::Glow, 0) == 0 ? 1 : 0;
    store.set_int(SavedKeys::Glow, glow);
    show(GlowOn, glow == 1);
    show(GlowOff, glow == 0);
    if (vb::PostProcessing* effect = pp.get()) effect->set_bloom_enabled(glow == 1);
}

void SoundManager::GlowGetPostProcesing(vb::PostProcessing* postp) {
    pp = postp;
    // Flipped here and flipped back by the update, so the saved choice is applied unchanged.
    vb::PrefStore& store = GlobalValues::Store();
    store.set_int(SavedKeys::Glow, store.get_int(SavedKeys::Glow, 0) == 0 ? 1 : 0);
    _UpdateGlowStatus();
}
