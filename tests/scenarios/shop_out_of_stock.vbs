# Out of stock at the bench: the part button opens the shop, the player buys the part for
# dollars, closes the shop and fits the part they bought. Seed 7 damages a RAM stick and the disk.

# A player past the first job: the first-run tutorials are over and guide no control.
set-pref firstTime int 1
click TapToPlayObj
wait 1
include lib/take_order.vbs
drag GameManager.CurrentPC/#0 by 420 0 0.6
wait 1
expect-active GameManager.ComponentPnl/RAM

# Every RAM stick has gone into earlier repairs.
set-pref component31 int 0
set-pref component32 int 0
set-pref component33 int 0
expect-inactive "Shop & Inventory"
click GameManager.ComponentPnl/RAM
wait 0.5
expect-active "Shop & Inventory"
expect-inactive GameManager.SpwanComponet/RAM
expect-active Shop_Inventory.shopPnl
expect-text "Items/3/2/Name" "Stick 4 GB"
expect-text "Items/3/2/Price/Amount" "30"

# The RAM button of the shop scrolls its parts into view.
click Shop_Inventory.BtnsPnl/RAM
wait 1.2
click "Items/3/2/OnClickBuyBtn"
wait 0.6
expect-active Shop_Inventory.BuyPnl
click BuyOnDollar
expect-pref Dollar 70
expect-pref component32 1
expect-active SaveMark.MarkPnl
expect-text SaveMark.MarkTxt "Saved"
expect-pref component31 0
expect-text GameManager.DollarTxt "70"
wait 0.6
expect-inactive Shop_Inventory.BuyPnl
wait 2.5
expect-text Instruction.ToastTxt "CONGRATULATION! You Buy New Part"

# The inventory counts the new stick.
click Shop_Inventory.InvetoryBtn
expect-text "Content/3/2/Count" "[1]"
expect-text "Content/3/1/Count" "[0]"
expect-text "Content/5/1/Count" "[1]"

click "Shop & Inventory/OnClickDollarBar"
wait 0.5
expect-inactive "Shop & Inventory"

# The bought stick goes into the PC with the disk from the first run's stock.
# The toast sits over the part buttons until it fades.
wait 2
expect-inactive Instruction.ToastPnl
fit-parts
expect-global CompListForRepir111 0
expect-pref component32 0
expect-pref component51 0
expect-active GameManager.RepairingDoneBtn
