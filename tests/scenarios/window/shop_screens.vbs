# Played in the renderer: the shop window opened from the desktop's taskbar, in five pictures.
# The shop page, the disks scrolled into view, the buy panel, the rewarded ad that pays for a
# part, and the inventory page counting it.
# A player past the first job: the first-run tutorials are over and guide no control.
# The desktop's clock stands still, so the screenshots match their references.
clock 2026-05-04 10:30
set-pref firstTime int 1
click TapToPlayObj
wait 2
click Okbtn
wait 1
include ../lib/open_desktop.vbs
click OnClickShopBtn
wait 0.5
expect-active "Shop & Inventory"
expect-active Shop_Inventory.shopPnl
screenshot shop_page.png

click Shop_Inventory.BtnsPnl/HD
wait 1.2
screenshot shop_disks.png
click "Items/5/2/OnClickBuyBtn"
wait 0.6
expect-active Shop_Inventory.BuyPnl
screenshot shop_buy_panel.png

click BuyOnWAtchAD
wait 0.5
expect-active AdCard
screenshot shop_rewarded_ad.png
wait 5
expect-pref component52 2
expect-pref Dollar 100
click AdCloseBtn
wait 3
expect-text Instruction.ToastTxt "CONGRATULATION! You Buy New Part"

click Shop_Inventory.InvetoryBtn
wait 1.2
expect-text "Content/5/2/Count" "[2]"
click Shop_Inventory.BtnsPnl/HD
wait 1.2
screenshot shop_inventory.png
