# The start of the first job: tap to play, the user PC, a new order, the customer PC carried
# from Table 'B' to the bench on Table 'C'.

expect-scene "Game Scene"
expect-active TapToPlayObj
expect-inactive GameManager.Movement
frames 2
expect-text DollarTxt "100"
expect-pref Dollar 100

click TapToPlayObj
expect-inactive TapToPlayObj
expect-active GameManager.Movement
expect-global isGamePlay true
expect-sound ClickBtnSound 1
expect-near Particle ParticlePos/#0 0.01
wait 3
expect-text Instruction.InstructionTxt "Go to Table 'A'. there u can take order from mails & Play Games."

# The user PC: the ray shows the interact button under its name; pressing it turns to the screen.
aim GameManager.UserPC
expect-active GameManager.Interactor
click GameManager.Interactor
expect-inactive GameManager.Movement
expect-active userPCBtn
expect-global PcPick 0
wait 3
expect-text Instruction.InstructionTxt "Click on Power Button"
expect-near GameManager.mainCamera camPos/#1 0.01

# A job starts, by hand here (take_order_from_desktop.vbs takes it on the user PC's desktop).
invoke GameManager.GeneratePC
expect-active GameManager.Movement
expect-active GameManager.EmptyPC
expect-inactive GameManager.CurrentPC
expect-near GameManager.CurrentPC PcPickDropPos/#0 0.001
expect-global useRay true
expect-global CompListForRepir111 0

# State 0: picked up at Table 'B'.
aim GameManager.EmptyPC
expect-active GameManager.Interactor
click GameManager.Interactor
expect-global PcPick 1
expect-active GameManager.PcPickDropPos/#0
expect-near Particle ParticlePos/#2 0.01
wait 1
expect-near GameManager.EmptyPC GameManager.HoldPoint 0.01
wait 3
expect-text Instruction.InstructionTxt "Place PC on Table 'C'"

# State 1: placed on the bench; the customer PC opens there with its damage drawn.
aim GameManager.PcPickDropPos/#0
expect-active GameManager.Interactor
click GameManager.Interactor
expect-global PcPick 2
expect-global useRay false
expect-inactive GameManager.PcPickDropPos/#0
expect-active GameManager.CurrentPC
expect-inactive GameManager.EmptyPC
expect-inactive GameManager.Movement
# The interact button went with the walking controls: it cannot act again at the bench.
expect-inactive GameManager.Interactor
expect-global CompListForRepir111 >= 1
expect-global CompListForRepir111 <= 4
expect-global DamageItems222 >= 1
expect-active Swipe
wait 1
expect-near GameManager.mainCamera camPos/#3 0.01
wait 3
expect-text Instruction.InstructionTxt "Click to remove Cover"
