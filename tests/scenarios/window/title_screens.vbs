# Played in the renderer from the title: pictures of the title, the profile panel, the settings
# panel in both scenes, the loading animation and a screen-tutorial step over the desktop. Runs
# in the build folder, so the pictures land there.
# The desktop's clock stands still, so the screenshots match their references.
clock 2026-05-04 10:30
wait 2.5
screenshot title.png
click settingPnlStatus
wait 0.7
screenshot settings_loading.png
click settingPnlStatus
wait 0.7
click Next
wait 3
click UpdateProfilePic
click "Option 1"
wait 3.5
click UpdateGender
click "Option 1"
click UpdateName
type "Ada"
key return down
key return up
wait 1.5
screenshot profile.png
click CloseProfilePnl
wait 2.5
screenshot loading.png
wait 4
expect-scene "Game Scene"
click TapToPlayObj
wait 3
click settingPnlStatus
wait 0.7
screenshot settings_game.png
click settingPnlStatus
wait 0.7
aim GameManager.UserPC
click GameManager.Interactor
wait 1
click userPCBtn
wait 1
click ScreenBtn
wait 1.5
expect-active ScreenTut/#0
screenshot tutorial_step.png
click WIFIBtn
wait 1.5
expect-active ScreenTut/#1
screenshot tutorial_connect.png
