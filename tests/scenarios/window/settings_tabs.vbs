# Played in the renderer: each tab of the settings panel over the shop floor, a key waiting to be
# bound and one refused, the pad's layout, and the pause menu's Controls opening the Controls tab.
set-pref firstTime int 1
click TapToPlayObj
wait 1
click settingPnlStatus
wait 0.7
drag SoundPage/Music/MusicVolumeSlider by -90 0 0.3
screenshot tab_sound.png
click ControlsTab
frames 2
screenshot tab_controls.png
click BindInteract
frames 2
expect-text BindInteract/Label "..."
screenshot tab_controls_waiting.png
key w down
key w up
frames 2
expect-text BindingMessage "W is taken by Walk forward: choose another key."
expect-text BindInteract/Label "E"
screenshot tab_controls_refused.png
click PadLayout
frames 2
screenshot tab_controls_pad.png
click PadLayoutClose
click DisplayTab
frames 2
screenshot tab_display.png
click AccessibilityTab
frames 2
screenshot tab_accessibility.png
click ProfileTab
frames 2
screenshot tab_profile.png
click SettingPnlClose
wait 0.7
expect-inactive SettingPnl
# The pause menu's Controls: the settings open on the Controls tab.
key escape down
key escape up
wait 0.5
expect-active PauseMenu
click PauseMenu/Card/Controls
wait 0.7
expect-active SettingPnl/ControlsPage
screenshot pause_controls.png
