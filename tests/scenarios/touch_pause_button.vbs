# On a touch screen there is no Escape: the pause button under the gear opens the pause menu,
# which stops the world as the key does (the timed ad does not come however fast the clock
# runs), and Resume takes the player back to the shop floor, where the ad then comes.
set-pref firstTime int 1
click TapToPlayObj
wait 1
expect-active Canvas/Movement/PauseButton
click PauseButton
expect-active PauseMenu
time-scale 80
wait 3
expect-inactive AdCard
click PauseMenu/Card/Resume
expect-inactive PauseMenu
wait 3
expect-active AdCard
