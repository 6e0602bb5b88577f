# The desktop player's way: a click that presses and lets go between two frames starts the game,
# the keys walk, the view turns with no button held, the interact button shows what the centre
# dot is on, and E acts on it. One field of view for walking, before the first job and after it.

wait 6
expect-fov 65
input press 640 360
input release
frames 1
expect-inactive TapToPlayObj
expect-active Canvas/Movement
wait 1

# To Table 'B', as walk_to_table_b.vbs does.
key d down
wait 0.9
key d up
wait 0.6
key w down
wait 1.1
key w up
wait 0.6
press 400 300
move 490 300
move 580 300
move 670 300
move 760 300
move 850 300
release
wait 1
key w down
wait 0.6
key w up
wait 0.6
expect-near Player -3.2 -0.2 12.35 0.1

# A job: the customer's PC waits on Table 'B'. Looking at it is enough to show the button.
invoke GameManager.GeneratePC
wait 3.5
look-at GameManager.EmptyPC
expect-active GameManager.Interactor
expect-text GameManager.Interactor/Caption "Interact (E)"
print GameManager.Movement/CenterPoint
look-at GameManager.UserPC
expect-inactive GameManager.Interactor
look-at GameManager.EmptyPC
expect-active GameManager.Interactor

# The ? tab brings the last instruction back; a newer one, a second later, owns the panel for its
# whole time: the tab's close never lifts it early.
click Canvas/InstructionPnl/OnOffbtn
wait 1
key e down
key e up
expect-global PcPick 1
expect-sound ClickBtnSound 2
wait 2.8
expect-text Instruction.InstructionTxt "Place PC on Table 'C'"
mark Canvas/InstructionPnl
wait 1.7
expect-moved Canvas/InstructionPnl < 0.5
expect-text Instruction.InstructionTxt "Place PC on Table 'C'"
wait 1.5
expect-moved Canvas/InstructionPnl > 100
