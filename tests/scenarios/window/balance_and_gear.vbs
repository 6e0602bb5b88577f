# Played in the renderer: the balance stays in sight over the desktop and the shop window, and
# the gear keeps clear of the windows' close buttons.
# The desktop's clock stands still, so the screenshots match their references.
clock 2026-05-04 10:30
time-scale 4
set-pref firstTime int 1
set-pref Dollar int 1234
click TapToPlayObj
aim GameManager.UserPC
click GameManager.Interactor
click userPCBtn
wait 0.3
click ScreenBtn
wait 1
expect-active DesktopApps/Balance
expect-text DesktopApps/Balance "1234"
screenshot desktop_balance.png
click OnClickShopBtn
wait 0.5
expect-active "Shop & Inventory"
expect-active DesktopApps/Balance
screenshot shop_balance.png
click "Shop & Inventory/OnClickDollarBar"
wait 0.5
click OnClickAppInstallBtn
wait 0.5
screenshot app_installer_gear.png
click AppPnl/TitleBar/Close
wait 0.5
expect-inactive AppPnl
