# The Display and Accessibility tabs: each change reaches the window (here its headless stand-in)
# at once, is saved under its own key, and does what it says: the frame-time readout shows, the
# interface grows, a caption follows a sound that means something, the camera cuts instead of
# swinging. The options read back at the next start are the unit tests' (display_options_test).
set-pref firstTime int 1
click TapToPlayObj
wait 1
# The start asked the window once, for the saved (here default) mode.
expect-global DisplayMode 0
expect-global DisplayRequests 1
click settingPnlStatus
wait 0.7
click DisplayTab
expect-active SettingPnl/DisplayPage/Glow/UpdateGlowStatus
expect-text DisplayModeList "Windowed"
expect-text WindowSizeList "1280 x 720"

# Fullscreen, the third choice of the list.
click DisplayModeList
click "DisplayModeList Options/List/Option 2"
expect-text DisplayModeList "Fullscreen"
expect-pref Fullscreen 1
expect-global DisplayMode 1
expect-global DisplayRequests 2
# The stand-in offers the usual desktop sizes; the first is 1024 x 768.
click WindowSizeList
click "WindowSizeList Options/List/Option 0"
expect-pref WindowWidth 1024
expect-pref WindowHeight 768
expect-global WindowWidth 1024
click FrameCapList
click "FrameCapList Options/List/Option 2"
expect-text FrameCapList "60 fps"
expect-pref FrameCap 60
expect-global FrameCap 60
click ToggleVSync
expect-pref VSync 0
expect-global VSync false
expect-active VSyncOff
# Asked once a change: four changes, four requests after the one at the start.
expect-global DisplayRequests 5

# The readout shows the frame time of the last half second: 1/60 s frames headless.
expect-inactive CounterPnl
click ToggleFrameCounter
expect-pref FrameCounter 1
wait 1
expect-active CounterPnl
expect-text CounterTxt "16.7 ms  60 fps"
click ToggleFrameCounter
frames 1
expect-inactive CounterPnl

# 120 %: the settings canvas grows from 1 screen pixel per unit, but the panel is 576 units
# tall, 26 above the middle, so at 720 pixels it stops at 720 / 627 = 1.148, where its top edge
# meets the window's.
click AccessibilityTab
expect-global SettingsCanvasScale 1
click InterfaceScaleList
click "InterfaceScaleList Options/List/Option 4"
expect-pref InterfaceScale 120
expect-global InterfaceScale 120
frames 1
expect-global SettingsCanvasScale > 1.14
expect-global SettingsCanvasScale < 1.15
# On a taller screen there is room for the whole 1.2.
screen 1280 960
frames 1
expect-global SettingsCanvasScale > 1.19
expect-global SettingsCanvasScale < 1.21
screen 1280 720
frames 1
# Back to 100 %.
click InterfaceScaleList
click "InterfaceScaleList Options/List/Option 2"
expect-pref InterfaceScale 100

# Captions: off, the stamp shows nothing; on, its line shows for a few seconds, then goes.
invoke SoundManager.StampSound
frames 1
expect-inactive CaptionPnl
click ToggleCaptions
expect-pref Captions 1
invoke SoundManager.StampSound
frames 1
expect-active CaptionPnl
expect-text CaptionTxt "[Stamp]"
invoke SoundManager.CoinCollectSound
invoke SoundManager.CoinCollectSound
frames 1
expect-text CaptionTxt "[Stamp]\n[Coins]"
wait 3
expect-inactive CaptionPnl

# High contrast: the centre dot becomes a dot in a thick dark outline; on a target a ring round
# a dot (further down).
expect-picture CenterPoint CenterDot
click ToggleHighContrast
expect-pref HighContrast 1
frames 1
expect-picture CenterPoint AimFreeBold

# Reduced motion: the settings panel closes and opens without growing, and the camera cuts to
# the user PC's screen in the frame the player interacts.
click ToggleReducedMotion
expect-pref ReducedMotion 1
expect-global ReducedMotion true
click SettingPnlClose
frames 1
expect-inactive SettingPnl
click settingPnlStatus
expect-active SettingPnl
click SettingPnlClose
frames 1
aim GameManager.UserPC
expect-picture CenterPoint AimTargetBold
click GameManager.Interactor
expect-near "Main Camera" camPos/1 0.001
