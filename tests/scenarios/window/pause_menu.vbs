# Played in the renderer: the pause menu over the shop floor, its first entry marked for the
# keyboard, and again with the mark moved down by the arrow keys; then the Saved mark after a
# purchase.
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
# Enter takes the marked entry, Controls: the settings on their Controls tab, over the paused shop.
key return down
key return up
wait 0.5
expect-active SettingPnl
expect-active SettingPnl/ControlsPage
expect-inactive PauseMenu
screenshot pause_settings.png
# Back to the menu and on with the game: a part bought in the shop shows the Saved mark.
key escape down
key escape up
wait 0.5
expect-active PauseMenu
click PauseMenu/Card/Resume
click Canvas/OnClickDollarBar
wait 0.5
click Shop_Inventory.BtnsPnl/RAM
wait 1.2
click "Items/3/2/OnClickBuyBtn"
wait 0.6
click BuyOnDollar
wait 0.3
expect-text SaveMark.MarkTxt "Saved"
screenshot saved_mark.png
