# Walks from the start inside the door to Table 'B' with the keys, the desktop way: the keys walk
# relative to the camera's heading, and dragging the mouse on the look area turns the camera.
# Checks the player's position and that the camera follows at eye height.

wait 6
expect-scene "Game Scene"
expect-near Player 0 -0.2 16.3 0.01
expect-near "Main Camera" 0 0.65 16.3 0.01

# The keys do nothing until the walking controls are shown.
key w down
wait 0.5
key w up
expect-near Player 0 -0.2 16.3 0.01

click TapToPlayObj
expect-active Canvas/Movement
wait 1
mark Player

# The camera looks into the shop (-z), so the right key walks toward Table 'B' along the door wall.
key d down
wait 0.9
key d up
wait 0.6
expect-near Player -3 -0.2 16.3 0.25

# Forward, down the aisle between Table 'B' and the bench on Table 'C'.
key w down
wait 1.1
key w up
wait 0.6
expect-near Player -3 -0.2 12.5 0.25
expect-near "Main Camera" Player 0.86

# Drag the view a quarter turn right, to face Table 'B'; forward now walks up to its edge and
# stops there, curving a little while the body turns.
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
expect-moved Player > 5
expect-near Player -3.2 -0.2 12.35 0.1
# The camera stands over the player's feet at eye height.
expect-near "Main Camera" -3.2 0.65 12.35 0.1
