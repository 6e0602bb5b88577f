#pragma once
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace vb {
class Bindings;
class AudioMixer;
class AudioSource;
class Canvas;
class ChoiceList;
class Node;
class PostProcessing;
class Slider;
class TextField;
}  // namespace vb

// The game's one sound and settings object, made in the loading scene and kept across the load
// of the game scene. Every cue restarts its own source; the glow switch is the bloom of the
// camera's post-processing, which the workshop hands in when the game scene starts. The settings
// panel sits on a canvas of its own under this node, so both scenes share it.
class SoundManager : public vb::Behaviour {
public:
    static SoundManager* instance;

    vb::Ref<vb::AudioSource> Background_music;
    vb::AudioMixer* audioMixer = nullptr;  // the world's mixer; set at creation
    vb::Ref<vb::AudioSource> _clickBtn;
    vb::Ref<vb::AudioSource> _Pick;
    vb::Ref<vb::AudioSource> _Place;
    vb::Ref<vb::AudioSource> _Tap;
    vb::Ref<vb::AudioSource> _MiniGameTap;
    vb::Ref<vb::AudioSource> _MiniGameFail;
    vb::Ref<vb::AudioSource> _CoinCollect;
    vb::Ref<vb::AudioSource> _TextType;
    vb::Ref<vb::AudioSource> _Stamp;
    vb::Ref<vb::AudioSource> _Walk;
    vb::Ref<vb::AudioSource> _CoverOpen;
    vb::Ref<vb::AudioSource> _BallPop;
    vb::Ref<vb::AudioSource> _BubblePop;
    vb::Ref<vb::AudioSource> _Install_Remove_Scan;
    vb::Ref<vb::AudioSource> _antiVirusScan;
    vb::Ref<vb::AudioSource> _panelOpen;
    vb::Ref<vb::AudioSource> _LvlComplete;

    vb::Ref<vb::TextField> NameTxt;
    vb::Ref<vb::Node> SoundOn, SoundOff;
    vb::Ref<vb::Node> MusicOff, MusicOn;
    vb::Ref<vb::Node> GlowOff, GlowOn;
    vb::Ref<vb::Node> SettingPnl;
    float SensitivitySlidercurrentVal = 1.0f;  // read by the look area at each touch
    vb::Ref<vb::Slider> SensitivitySlider;
    float SpeedSliderCurrentVal = 5.0f;  // taken by walking once the panel has closed
    vb::Ref<vb::Slider> SpeedSlider;
    // Music and sound volumes, 0..100, each saved at once; a switch that is on plays at its level.
    int MusicVolume = 100;
    vb::Ref<vb::Slider> MusicVolumeSlider;
    int SoundVolume = 100;
    vb::Ref<vb::Slider> SoundVolumeSlider;
    // Pushing the view up looks down; read by the camera at every turn.
    bool InvertLook = false;
    vb::Ref<vb::Node> InvertLookOn, InvertLookOff;
    vb::Ref<vb::ChoiceList> PicDropDown;
    vb::Ref<vb::ChoiceList> GenderDropDown;
    vb::Ref<vb::Canvas> canvas;

    bool isSoundOn = true;
    bool isMusicOn = true;
    vb::Ref<vb::PostProcessing> pp;
    int i = 0;
    float scle = 0.0f;

    void ClickBtnSound();
    void PickSound();
    void PlaceSound();
    void TapSound();
    void MiniGameTapSound();
    void MiniGameFailSound();
    void CoinCollectSound();
    void TextTypeSound();
    void StampSound();
    void WalkSound();
    void CoverOpenSound();
    void BallPop();
    void BubblePop();
    void _Install_Remove_ScanSound();
    void _AntivrousScanSound();
    void _PanelOpenSound();
    void _LvlCompleteSound();

    void ToggleMusic();
    void ToggleSound();
    void _UpdateGlowStatus();
    void settingPnlStatus();
    void updateGesturevalue(float val);
    void updateSpeedvalue(float val);
    void UpdateName(vb::TextField& field);
    void UpdateProfilePic();
    void UpdateGender();
    void updateMusicVolume(float val);
    void updateSoundVolume(float val);
    void ToggleInvertLook();
    // Every control setting back as a fresh install has it: keys, sensitivity, invert, speed.
    void ResetControls();

    // The mixer's level for a volume of 0..100: even steps to the ear, 0 silent.
    static float VolumeDb(int volume);

    void GlowGetPostProcesing(vb::PostProcessing* postp);

    static constexpr int kFullVolume = 100;
    static constexpr float kPanelOpenTime = 0.5f;
    static constexpr float kPanelClosedScale = 0.2f;

protected:
    void on_created() override;
    void on_enabled() override;
    void on_destroyed() override;

private:
    void ApplyMusic();
    void ApplySound();
    void ReadSavedSliders();
    void SaveSliders();
    void ReadSavedVolumes();
    void ApplyInvertLook();
    bool duplicate_ = false;
    // The sliders' values as the scene made them, for a reset.
    float sensitivityDefault_ = 1.0f;
    float speedDefault_ = 5.0f;
};

// What scripts may reach of SoundManager (SoundManager_bindings.cpp).
void bind_SoundManager(vb::Bindings& bindings);
