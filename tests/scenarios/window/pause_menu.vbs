# Played in the renderer: the pause menu over the shop floor, its first entry marked for the
# keyboard, and again with the mark moved down by the arrow keys.
set-pref firstTime int 1
click TapToPlayObj
wait 1
key escape down
key escape up
expect-active PauseMenu
wait 0.5
screenshot pause_menu.png
key down down
key down up
key down down
key down up
frames 2
screenshot pause_menu_focus.png
# Enter takes the marked entry: the settings, over the paused shop.
key return down
key return up
wait 0.5
expect-active SettingPnl
expect-inactive PauseMenu
screenshot pause_settings.png
