# The settings panel shows each slider's value and closes from its own X as from the gear.
set-pref firstTime int 1
click TapToPlayObj
wait 1
click settingPnlStatus
wait 0.7
expect-active SettingPnl
expect-text SettingPnl/Sensitivity/SensitivitySliderValue "1.0"
expect-text SettingPnl/Speed/SpeedSliderValue "5.0"
drag SettingPnl/Speed/SpeedSlider by 400 0 0.3
expect-text SettingPnl/Speed/SpeedSliderValue "10.0"
expect-active SettingPnl/Name/NameTxt
click SettingPnlClose
wait 0.7
expect-inactive SettingPnl
expect-global isProfileClose true
click settingPnlStatus
wait 0.7
expect-active SettingPnl
