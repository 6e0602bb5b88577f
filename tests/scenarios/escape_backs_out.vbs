# Escape backs out one step at a time, the topmost panel first: the settings, the shop, the mail,
# then the desktop back to the shop floor; on the floor with nothing open it pauses the game.
# A player past the first job: the first-run tutorials are over and guide no control.
set-pref firstTime int 1
click TapToPlayObj
include lib/open_desktop.vbs
expect-active DesktopApps
click OnClickEmailBtn
wait 0.5
click OnClickShopBtn
wait 0.5
invoke SoundManager.settingPnlStatus
wait 0.5
expect-active SettingPnl
expect-active DesktopManager.shopPanl
expect-active DesktopManager.EmailPnl

key escape down
key escape up
wait 0.5
expect-inactive SettingPnl
expect-active DesktopManager.shopPanl
key escape down
key escape up
wait 0.5
expect-inactive DesktopManager.shopPanl
expect-active DesktopManager.EmailPnl
key escape down
key escape up
wait 0.5
expect-inactive DesktopManager.EmailPnl
expect-active DesktopApps
key escape down
key escape up
wait 0.5
expect-inactive DesktopApps
expect-global useRay true

# Nothing open: the pause menu, and the world stands still under it.
key escape down
key escape up
expect-active PauseMenu
expect-text PauseMenu/Card/Heading "PAUSED"
mark Player
key w down
wait 1
key w up
expect-moved Player < 0.001
# Escape again resumes, and the player walks.
key escape down
key escape up
expect-inactive PauseMenu
key w down
wait 0.5
key w up
expect-moved Player > 0.3

# The pad's start button is Escape too; Resume closes the menu.
pad connect
pad start down
pad start up
expect-active PauseMenu
click PauseMenu/Card/Resume
expect-inactive PauseMenu
pad disconnect

# Settings from the menu show alone over the paused world; Escape closes them, back to the menu.
key escape down
key escape up
click PauseMenu/Card/Settings
wait 0.5
expect-active SettingPnl
expect-inactive PauseMenu
key escape down
key escape up
wait 0.5
expect-inactive SettingPnl
expect-active PauseMenu
click PauseMenu/Card/Resume

# Leaving the game (the window loses focus) pauses it; coming back leaves the menu up, over the
# app-open ad, whose countdown waits until the game runs again.
app-state background
expect-active PauseMenu
app-state foreground
expect-active PauseMenu
expect-active AdCard
wait 6
key escape down
key escape up
expect-inactive PauseMenu
expect-inactive AdCloseBtn
wait 5.5
click AdCloseBtn

# Quit to title leaves the game for the title, running.
key escape down
key escape up
click PauseMenu/Card/QuitToTitle
wait 1
expect-scene "Loading Scene"
expect-inactive PauseMenu
