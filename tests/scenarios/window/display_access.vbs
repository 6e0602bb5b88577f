# Played in the renderer: the Display and Accessibility tabs; captions on screen with the
# high-contrast aim mark; with reduced motion the settings panel fully open on its first frame;
# then the interface at 150 % on a 1024 x 768 screen (the settings, the pause menu, the shop,
# the desktop and its mail), nothing cut off by the window's edge.
clock 2026-05-04 10:30
set-pref firstTime int 1
click TapToPlayObj
wait 1
click settingPnlStatus
wait 0.7
click DisplayTab
frames 2
screenshot display_tab.png
click AccessibilityTab
frames 2
screenshot accessibility_tab.png

# Captions and the high-contrast marks on: the lines of two sounds that mean something, and the
# centre dot turned into a ring with a dark outline on the user PC.
click ToggleCaptions
click ToggleHighContrast
click SettingPnlClose
wait 0.7
aim GameManager.UserPC
expect-picture CenterPoint AimTargetBold
invoke SoundManager.StampSound
invoke SoundManager.CoinCollectSound
frames 2
expect-text CaptionTxt "[Stamp]\n[Coins]"
screenshot captions_and_contrast.png

# Reduced motion: the settings panel is fully open in the frame the gear is clicked.
click settingPnlStatus
wait 0.7
click ToggleReducedMotion
click SettingPnlClose
frames 1
click settingPnlStatus
screenshot reduced_motion_first_frame.png
# Until the captions are gone.
wait 2.5
expect-inactive CaptionPnl

# 150 % on a 4:3 screen.
click InterfaceScaleList
frames 1
click "InterfaceScaleList Options/List/Option 7"
expect-pref InterfaceScale 150
screen 1024 768
frames 2
screenshot settings_150_1024x768.png
click SettingPnlClose
wait 0.7
key escape down
key escape up
wait 0.5
expect-active PauseMenu
screenshot pause_150_1024x768.png
click PauseMenu/Card/Resume
wait 0.5
click Canvas/OnClickDollarBar
wait 1.2
screenshot shop_150_1024x768.png
key escape down
key escape up
wait 1
include ../lib/open_desktop.vbs
wait 4
expect-active DesktopApps
screenshot desktop_150_1024x768.png
click OnClickEmailBtn
wait 0.5
expect-active EmailPnl
screenshot mail_150_1024x768.png
click MailPanel/#2
wait 0.5
expect-active Mail
screenshot mail_open_150_1024x768.png
