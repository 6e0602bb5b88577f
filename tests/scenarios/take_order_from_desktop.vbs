# A player's own way to a job: power the user PC on, open its desktop, read a mail and take its
# order there; the customer's PC waits on Table 'B'.

# A player past the first job: the first-run tutorials are over and guide no control.
set-pref firstTime int 1

click TapToPlayObj
aim GameManager.UserPC
click GameManager.Interactor
expect-active userPCBtn
click userPCBtn
expect-inactive userPCBtn
expect-active ScreenBtn
wait 1
click ScreenBtn
expect-active DesktopApps

click OnClickEmailBtn
wait 0.5
expect-active EmailPnl
expect-active MailPanel/#9
expect-text MailPanel/#0/Sender "Marta.Kowalczyk"
expect-inactive Mail
click MailPanel/0
expect-active Mail
expect-text Mail/MailText "From : Marta.Kowalczyk@voltmail.com \n Subject : My PC sounds like a hair dryer\n\n Hi There !\n       Since last week my computer makes a loud whirring noise the moment I switch it on, and after half an hour it just turns itself off.\nI run a small bakery and keep all my orders on it, so please be quick.\nI left it with your shop this morning, it is the grey tower on Table 'B'.\n\nThanks, Marta"

click AssignTask
expect-inactive DesktopApps
expect-active GameManager.EmptyPC
expect-global useRay true
expect-sound ClickBtnSound >= 5
wait 3
expect-text Instruction.InstructionTxt "Pick Pc From Table 'B'"
expect-near Particle ParticlePos/#1 0.01

# The order came from the mail; the PC on Table 'B' is the customer's.
aim GameManager.EmptyPC
expect-active GameManager.Interactor
click GameManager.Interactor
wait 1
expect-global PcPick 1
