# The first minute with a game controller alone: the cursor taps to play, the left stick walks,
# the right stick turns the view, south aimed at the user PC and let go presses the interact
# button.

wait 6
expect-scene "Game Scene"
pad connect

# Before play the walking controls are hidden: the stick moves the cursor, south taps.
pad left 0.9 0
wait 0.3
pad left 0 0
expect-active PadCursor/Arrow
pad south down
pad south up
expect-global isGamePlay true
wait 0.5
expect-inactive PadCursor

# A push inside the dead zone does nothing; beyond it the player walks the way the camera looks.
mark Player
pad left 0.1 0.15
wait 0.5
expect-moved Player < 0.01
pad left 0 1
wait 1
pad left 0 0
wait 0.5
expect-moved Player > 2
expect-global joyStick false

# The right stick turns the view; let go, it stays where it turned.
mark "Main Camera"
pad right 1 0
wait 0.5
pad right 0 0
wait 0.5

# Aim at the user PC, hold south, let go: the interact button shows and is pressed.
aim "User PC"
pad south down
frames 2
pad south up
wait 4
expect-text Instruction.InstructionTxt "Click on Power Button"
