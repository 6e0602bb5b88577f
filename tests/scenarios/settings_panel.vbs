# The settings panel shows its tabs one at a time and each slider's value, and closes from its own
# X as from the gear.
set-pref firstTime int 1
click TapToPlayObj
wait 1
click settingPnlStatus
wait 0.7
expect-active SettingPnl
# The panel opens on its first tab; the sliders are the Controls tab's.
expect-active SettingPnl/SoundPage
expect-inactive SettingPnl/ControlsPage
click ControlsTab
expect-active SettingPnl/ControlsPage
expect-inactive SettingPnl/SoundPage
expect-text SettingPnl/ControlsPage/Sensitivity/SensitivitySliderValue "1.0"
expect-text SettingPnl/ControlsPage/Speed/SpeedSliderValue "5.0"
drag SettingPnl/ControlsPage/Speed/SpeedSlider by 400 0 0.3
expect-text SettingPnl/ControlsPage/Speed/SpeedSliderValue "10.0"
click ProfileTab
expect-active SettingPnl/ProfilePage/Name/NameTxt
expect-inactive SettingPnl/ControlsPage
click SettingPnlClose
wait 0.7
expect-inactive SettingPnl
expect-global isProfileClose true
click settingPnlStatus
wait 0.7
expect-active SettingPnl
# It opens again where it was left.
expect-active SettingPnl/ProfilePage
