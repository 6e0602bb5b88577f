# A player's own way to a job: power the user PC on, open its desktop and take an order there.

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
expect-active AssignTask

click AssignTask
expect-inactive DesktopApps
expect-active GameManager.EmptyPC
expect-global useRay true
expect-sound ClickBtnSound >= 4
wait 3
expect-text Instruction.InstructionTxt "Pick Pc From Table 'B'"
expect-near Particle ParticlePos/#1 0.01
