# Played in the renderer: the desktop, a mail, the shop, the settings and the bill in German and
# in Spanish. The language is changed while the game runs; what is shown follows at once.
# A player past the first job: the first-run tutorials are over and guide no control.
# The desktop's clock stands still, so the screenshots match their references.
clock 2026-05-04 10:30
set-pref firstTime int 1
language de
click TapToPlayObj
wait 2
click Okbtn
wait 1
include ../lib/open_desktop.vbs
wait 1
screenshot de_desktop.png
click OnClickEmailBtn
wait 0.5
click MailPanel/#0
wait 0.5
expect-text-id AssignTask/Label mail.take_order
screenshot de_mail.png
language es
frames 2
expect-text-id AssignTask/Label mail.take_order
screenshot es_mail.png
click CloseMail
click EmailPnl/TitleBar/Close
wait 0.5
screenshot es_desktop.png
click OnClickShopBtn
wait 0.5
expect-active "Shop & Inventory"
screenshot es_shop.png
language de
frames 2
screenshot de_shop.png
click "Shop & Inventory/OnClickDollarBar"
wait 0.5
click settingPnlStatus
wait 0.7
click ProfileTab
frames 2
screenshot de_settings.png
language es
frames 2
screenshot es_settings.png
click settingPnlStatus
wait 0.7
# A whole job, quickly, up to its bill.
time-scale 4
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
time-scale 1
wait 5.1
click AdCloseBtn
time-scale 4
wait 0.2
click GameManager.EmptyPC/#0
wait 0.25
click NextPnl
click ToggleCheck
wait 0.1
click NextBtn
wait 4.5
wait 2.1
click FinishBtn
wait 6
expect-inactive GameManager.windowSoftware
aim GameManager.EmptyPC
click GameManager.Interactor
wait 0.3
aim GameManager.PcPickDropPos/#1
click GameManager.Interactor
time-scale 1
wait 1.2
expect-interactable GameManager.PayBillBtn true
expect-text-id GameManager.PayBillBtn bill.paid
screenshot es_bill.png
language de
frames 2
expect-text-id GameManager.PayBillBtn bill.paid
screenshot de_bill.png
