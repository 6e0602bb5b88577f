# Played in the renderer: the end of a job in pictures. Each page of the installer, the bill, the
# stamp coming down and the coins flying into the dollar bar. The bench goes by at four times
# the speed; the payment keeps real time.
# The desktop's clock stands still, so the screenshots match their references.
clock 2026-05-04 10:30
time-scale 4
# A player past the first job: the first-run tutorials are over and guide no control.
set-pref firstTime int 1
click TapToPlayObj
aim GameManager.UserPC
click GameManager.Interactor
click userPCBtn
wait 0.3
click ScreenBtn
click OnClickEmailBtn
wait 0.2
click MailPanel/#0
click AssignTask
wait 0.3
aim GameManager.EmptyPC
click GameManager.Interactor
wait 0.3
aim GameManager.PcPickDropPos/#0
click GameManager.Interactor
wait 0.5
drag GameManager.CurrentPC/#0 by 420 0 0.6
wait 0.5
fit-parts
click GameManager.RepairingDoneBtn
# The repair-done ad may be closed after 5 real seconds.
time-scale 1
wait 5.1
click AdCloseBtn
time-scale 4
wait 0.2

click GameManager.EmptyPC/#0
wait 0.25
screenshot installer_0_first.png
click NextPnl
click ToggleCheck
wait 0.1
screenshot installer_1_terms.png
click NextBtn
wait 1
screenshot installer_2_progress.png
wait 3
wait 0.5
screenshot installer_3_loading.png
wait 0.8
wait 1.3
screenshot installer_4_finish.png
click FinishBtn
wait 1.3
screenshot installer_5_closing.png
click ActiveExitPnl
screenshot installer_exit.png
click OnClickNo
wait 1
expect-inactive GameManager.windowSoftware

aim GameManager.EmptyPC
click GameManager.Interactor
wait 0.3
aim GameManager.PcPickDropPos/#1
click GameManager.Interactor
time-scale 1
wait 1.2
expect-interactable GameManager.PayBillBtn true
screenshot bill.png
click GameManager.PayBillBtn
wait 1.9
screenshot bill_stamp.png
wait 1.7
screenshot bill_coins.png
wait 2
expect-inactive GameManager.BillPnl
