# Settings -> Sound: each volume slider sets its group's level in the mixer at once and is saved;
# the switch off silences the group and on brings back the slider's level, not full volume.
set-pref firstTime int 1
click TapToPlayObj
wait 1
expect-global MusicDb 0
expect-global SoundDb 0
click settingPnlStatus
wait 0.7
expect-active SettingPnl/SoundPage
expect-text MusicVolumeSliderValue "100"

# A press on the middle of the track takes the handle there.
click SoundPage/Music/MusicVolumeSlider
expect-text MusicVolumeSliderValue "50"
expect-pref MusicVolume 50
expect-global MusicDb < -9.5
expect-global MusicDb > -10.5
expect-global SoundDb 0

click ToggleMusic
expect-global MusicDb -80
click ToggleMusic
expect-global MusicDb < -9.5
expect-global MusicDb > -10.5

# All the way down is silence, whatever the switch says.
drag SoundPage/Sound/SoundVolumeSlider by -300 0 0.3
expect-text SoundVolumeSliderValue "0"
expect-pref SoundVolume 0
expect-global SoundDb -80
expect-global MusicDb < -9.5
