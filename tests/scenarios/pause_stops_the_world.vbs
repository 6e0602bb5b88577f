# The pause menu stops the world: game time stands still (the timed ad, due 150 game seconds into
# the scene, does not come however fast the clock is set), and so does a sequence that waits in
# real seconds (the customer's payment after the stamp), with its sounds; Resume lets both go on.
set-pref firstTime int 1
click TapToPlayObj
key escape down
key escape up
expect-active PauseMenu
time-scale 80
wait 3
expect-inactive AdCard
click PauseMenu/Card/Resume
wait 3
expect-active AdCard
time-scale 1
wait 5
click AdCloseBtn

# A job up to the stamp, as a player plays it.
include lib/take_order.vbs
drag GameManager.CurrentPC/#0 by 420 0 0.6
wait 1.5
fit-parts
click GameManager.RepairingDoneBtn
wait 6.5
click AdCloseBtn
click GameManager.EmptyPC/#0
click NextPnl
click ToggleCheck
click NextBtn
wait 25.2
click FinishBtn
wait 10.1
aim GameManager.EmptyPC
click GameManager.Interactor
wait 1
aim GameManager.PcPickDropPos/#1
click GameManager.Interactor
wait 1.1
click GameManager.PayBillBtn
# The money is in the store at the stamp, and the mark says so; then the game is paused before
# the stamp's sound.
expect-pref Dollar 900
expect-active SaveMark.MarkPnl
expect-text SaveMark.MarkTxt "Saved"
expect-sound StampSound 0
key escape down
key escape up
expect-active PauseMenu
wait 4
expect-sound StampSound 0
expect-active GameManager.stempObj
expect-text GameManager.DollarTxt "100"
key escape down
key escape up
expect-inactive PauseMenu
expect-active SaveMark.MarkPnl
wait 2.05
expect-sound StampSound 1
expect-inactive SaveMark.MarkPnl
wait 3
expect-text GameManager.DollarTxt "900"
expect-inactive GameManager.BillPnl
