# The dollar bar opens the parts shop from the start of the game, before the user PC's desktop
# has ever been shown, and closes it again.
set-pref firstTime int 1
click TapToPlayObj
wait 1
expect-inactive DesktopApps
expect-inactive "Shop & Inventory"
click Canvas/OnClickDollarBar
wait 0.5
expect-active "Shop & Inventory"
expect-sound ClickBtnSound >= 1
expect-inactive DesktopApps
# The window's first opening wrote the first-run stock.
expect-pref component11 1
click "Shop & Inventory/OnClickDollarBar"
wait 0.5
expect-inactive "Shop & Inventory"
click Canvas/OnClickDollarBar
wait 0.5
expect-active "Shop & Inventory"
