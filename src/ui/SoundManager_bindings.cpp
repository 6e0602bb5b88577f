/*
 * Gives scripts access to SoundManager by text name, all registered in one function. Methods
 * without parameters and the object's references go in directly as member pointers. Methods that
 * need a slider's value or the name field go in as small operations, which find the object when
 * called, read the control it refers to and pass the result on. The caller therefore supplies no
 * value, and the control must already hold the new one when the operation runs.
 */
#include "ui/SoundManager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/bindings.h"
#include "engine/scene3d/post_processing.h"
#include "engine/ui/canvas.h"
#include "engine/ui/choice_list.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_field.h"

// Scripts depend on the quoted names, not on the C++ ones. Renaming a member breaks the build here
// until its pointer is changed, but the text beside it must stay as it is, odd spellings such as
// _AntivrousScanSound included, or scripts that use it lose it.
void bind_SoundManager(vb::Bindings& bindings) {
    // The methods chained here take no arguments and the fields are all vb::Ref members. Plain
    // values such as MusicVolume, isSoundOn and InvertLook are not registered, so a script changes
    // them through the methods, which can also update what depends on them.
    bindings.bind_class<SoundManager>("SoundManager")
        .call("ClickBtnSound", &SoundManager::ClickBtnSound)
        .call("PickSound", &SoundManager::PickSound)
        .call("PlaceSound", &SoundManager::PlaceSound)
        .call("TapSound", &SoundManager::TapSound)
        .call("MiniGameTapSound", &SoundManager::MiniGameTapSound)
        .call("MiniGameFailSound", &SoundManager::MiniGameFailSound)
        .call("CoinCollectSound", &SoundManager::CoinCollectSound)
        .call("TextTypeSound", &SoundManager::TextTypeSound)
        .call("StampSound", &SoundManager::StampSound)
        .call("WalkSound", &SoundManager::WalkSound)
        .call("CoverOpenSound", &SoundManager::CoverOpenSound)
        .call("BallPop", &SoundManager::BallPop)
        .call("BubblePop", &SoundManager::BubblePop)
        .call("_Install_Remove_ScanSound", &SoundManager::_Install_Remove_ScanSound)
        .call("_AntivrousScanSound", &SoundManager::_AntivrousScanSound)
        .call("_PanelOpenSound", &SoundManager::_PanelOpenSound)
        .call("_LvlCompleteSound", &SoundManager::_LvlCompleteSound)
        .call("ToggleMusic", &SoundManager::ToggleMusic)
        .call("ToggleSound", &SoundManager::ToggleSound)
        .call("_UpdateGlowStatus", &SoundManager::_UpdateGlowStatus)
        .call("settingPnlStatus", &SoundManager::settingPnlStatus)
        .call("UpdateProfilePic", &SoundManager::UpdateProfilePic)
        .call("UpdateGender", &SoundManager::UpdateGender)
        .call("ToggleInvertLook", &SoundManager::ToggleInvertLook)
        .call("ResetControls", &SoundManager::ResetControls)
        .field("Background_music", &SoundManager::Background_music)
        .field("_clickBtn", &SoundManager::_clickBtn)
        .field("_Pick", &SoundManager::_Pick)
        .field("_Place", &SoundManager::_Place)
        .field("_Tap", &SoundManager::_Tap)
        .field("_MiniGameTap", &SoundManager::_MiniGameTap)
        .field("_MiniGameFail", &SoundManager::_MiniGameFail)
        .field("_CoinCollect", &SoundManager::_CoinCollect)
        .field("_TextType", &SoundManager::_TextType)
        .field("_Stamp", &SoundManager::_Stamp)
        .field("_Walk", &SoundManager::_Walk)
        .field("_CoverOpen", &SoundManager::_CoverOpen)
        .field("_BallPop", &SoundManager::_BallPop)
        .field("_BubblePop", &SoundManager::_BubblePop)
        .field("_Install_Remove_Scan", &SoundManager::_Install_Remove_Scan)
        .field("_antiVirusScan", &SoundManager::_antiVirusScan)
        .field("_panelOpen", &SoundManager::_panelOpen)
        .field("_LvlComplete", &SoundManager::_LvlComplete)
        .field("NameTxt", &SoundManager::NameTxt)
        .field("SoundOn", &SoundManager::SoundOn)
        .field("SoundOff", &SoundManager::SoundOff)
        .field("MusicOff", &SoundManager::MusicOff)
        .field("MusicOn", &SoundManager::MusicOn)
        .field("GlowOff", &SoundManager::GlowOff)
        .field("GlowOn", &SoundManager::GlowOn)
        .field("SettingPnl", &SoundManager::SettingPnl)
        .field("SensitivitySlider", &SoundManager::SensitivitySlider)
        .field("SpeedSlider", &SoundManager::SpeedSlider)
        .field("MusicVolumeSlider", &SoundManager::MusicVolumeSlider)
        .field("SoundVolumeSlider", &SoundManager::SoundVolumeSlider)
        .field("InvertLookOn", &SoundManager::InvertLookOn)
        .field("InvertLookOff", &SoundManager::InvertLookOff)
        .field("PicDropDown", &SoundManager::PicDropDown)
        .field("GenderDropDown", &SoundManager::GenderDropDown)
        .field("canvas", &SoundManager::canvas)
        .field("pp", &SoundManager::pp);
    // The slider operations take the slider's value, which they read from the slider itself; the
    // name is read from the settings panel's own field.
    bindings.add_operation("SoundManager", "updateGesturevalue", [](vb::World& w, std::optional<int>) {
        // The object comes from the world the operation runs in, not from SoundManager::instance.
        // The optional integer sent with the call is left unnamed because the slider supplies the
        // value.
        auto& self = vb::Bindings::single<SoundManager>(w, "SoundManager");
        // With no slider set, the handler still runs and receives 0, not the sensitivity last
        // chosen.
        self.updateGesturevalue(self.SensitivitySlider ? self.SensitivitySlider->value() : 0.0f);
    });
    // Same path as the sensitivity, but SpeedSlider supplies the value.
    bindings.add_operation("SoundManager", "updateSpeedvalue", [](vb::World& w, std::optional<int>) {
        auto& self = vb::Bindings::single<SoundManager>(w, "SoundManager");
        // A missing slider means a speed of 0 here, not the default of 5.
        self.updateSpeedvalue(self.SpeedSlider ? self.SpeedSlider->value() : 0.0f);
    });
    bindings.add_operation("SoundManager", "updateMusicVolume", [](vb::World& w, std::optional<int>) {
        auto& self = vb::Bindings::single<SoundManager>(w, "SoundManager");
        // The slider's value is handed over without rounding or clamping, although MusicVolume is
        // a whole number from 0 to 100; fitting it to that range is left to updateMusicVolume.
        self.updateMusicVolume(self.MusicVolumeSlider ? self.MusicVolumeSlider->value() : 0.0f);
    });
    bindings.add_operation("SoundManager", "updateSoundVolume", [](vb::World& w, std::optional<int>) {
        auto& self = vb::Bindings::single<SoundManager>(w, "SoundManager");
        // Without its slider this asks for volume 0, the level VolumeDb describes as silent.
        self.updateSoundVolume(self.SoundVolumeSlider ? self.SoundVolumeSlider->value() : 0.0f);
    });
    bindings.add_operation("SoundManager", "UpdateName", [](vb::World& w, std::optional<int>) {
        auto& self = vb::Bindings::single<SoundManager>(w, "SoundManager");
        // UpdateName takes a reference, so there must be a real field to pass. Unlike the slider
        // operations, which fall back to 0, this one stops with an error that names the operation,
        // and no name is changed.
        if (!self.NameTxt) throw vb::BindingError("SoundManager.UpdateName: the settings panel has no name field");
        self.UpdateName(*self.NameTxt);
    });
}
