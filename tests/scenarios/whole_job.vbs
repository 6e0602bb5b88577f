# A whole job, as a player plays it: the order, the customer's PC from Table 'B' to the bench,
# the repair, the installer on its screen, the PC back to Table 'B', the bill, the stamp and the
# money. Then the user PC takes the next order.

# A player past the first job: the first-run tutorials are over and guide no control.
set-pref firstTime int 1
click TapToPlayObj
expect-pref Dollar 100
# One field of view for walking, before the first job and after it.
expect-fov 65
include lib/take_order.vbs
drag GameManager.CurrentPC/#0 by 420 0 0.6
wait 1.5
fit-parts
click GameManager.RepairingDoneBtn
wait 6.5
click AdCloseBtn

# The installer: every page in turn.
click GameManager.EmptyPC/#0
expect-active GameManager.windowSoftware
expect-active Pages/0
expect-inactive Canvas/OnClickDollarBar
click NextPnl
expect-active Pages/1
expect-interactable NextBtn false
click ToggleCheck
expect-interactable NextBtn true
click NextBtn
expect-active Pages/2
expect-active rotator/0
expect-inactive Complete/0
wait 3.1
expect-text texts/0 "100 %"
expect-active Complete/0
wait 12
expect-active Pages/3
wait 5.1
expect-text fillTxt "100 %"
expect-active Pages/4
expect-interactable FinishBtn false
wait 5
expect-text Pages/4/Welcome "Welcome to Voltbench"
click FinishBtn
expect-active Pages/5
wait 7.1
expect-inactive GameManager.windowSoftware
expect-active Canvas/OnClickDollarBar
expect-global useRay true
wait 3
expect-text Instruction.InstructionTxt "pick the Pc"

# Back to Table 'B' with the repaired PC.
aim GameManager.EmptyPC
click GameManager.Interactor
wait 1
expect-global PcPick 3
aim GameManager.PcPickDropPos/#1
click GameManager.Interactor
wait 0.5
expect-global PcPick 0
expect-active GameManager.BillPnl
expect-interactable GameManager.PayBillBtn false
# Seed 7 damaged the disk and a RAM stick.
expect-text BillList/#0 "HD"
expect-text BillList/#0/Amount "500"
expect-text BillList/#1 "RAM"
expect-text BillList/#1/Amount "300"
expect-inactive BillList/#2
expect-inactive BillList/Total
wait 0.6
expect-text BillList/Total/Amount "800"
expect-interactable GameManager.PayBillBtn true

# The stamp is the payment: the money is saved with it, at once; the bar waits for the coins.
click GameManager.PayBillBtn
expect-active GameManager.stempObj
expect-pref firstTime 1
expect-pref Dollar 900
expect-text GameManager.DollarTxt "100"
expect-sound StampSound 0
wait 2.05
expect-sound StampSound 1
wait 1
expect-active GameManager.stempImg
expect-inactive GameManager.stempObj
expect-text GameManager.DollarTxt "100"
# The coins land one after another while the balance on the bar runs up by the bill; the
# payment ends 5 s after the stamp.
wait 1.3
expect-sound CoinCollectSound 10
expect-text GameManager.DollarTxt "900"
wait 0.7
expect-pref Dollar 900
expect-text GameManager.DollarTxt "900"
expect-inactive GameManager.BillPnl
expect-inactive GameManager.EmptyPC
expect-global CompListForRepir111 0
expect-global DamageItems222 0
# The stamp's interstitial covers the screen: the next instruction waits for the card to close.
expect-active AdCard
click AdCloseBtn
wait 3
expect-text Instruction.InstructionTxt "Go to Table 'A'. there u can take order from mails & Play Games."

# The next job starts on the user PC.
wait 3
click AdCloseBtn
aim GameManager.UserPC
expect-active GameManager.Interactor
click GameManager.Interactor
click userPCBtn
wait 1
click ScreenBtn
click OnClickEmailBtn
wait 0.5
click MailPanel/#1
click AssignTask
wait 1
expect-active GameManager.EmptyPC
expect-global PcPick 0
expect-fov 65
