# Opening: the first mail's order taken on the user PC's desktop, the customer's PC picked up at
# Table 'B' and set down on the bench on Table 'C'.
include open_desktop.vbs
click OnClickEmailBtn
wait 0.5
click MailPanel/#0
click AssignTask
wait 1
aim GameManager.EmptyPC
click GameManager.Interactor
wait 1
aim GameManager.PcPickDropPos/#0
click GameManager.Interactor
wait 1
