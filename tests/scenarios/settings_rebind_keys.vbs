# Settings -> Controls: a key rebound walks at once and is saved; W no longer walks, the arrows
# still do; a key another action has is refused with a word naming that action; Escape while a
# key is awaited keeps the old one and closes nothing; Reset to defaults puts W back.
set-pref firstTime int 1
click TapToPlayObj
wait 1
expect-active Canvas/Movement

click settingPnlStatus
wait 0.7
click ControlsTab
expect-text BindWalkForward/Label "W"
click BindWalkForward
expect-text BindWalkForward/Label "..."
expect-text BindingMessage "Press a key for Walk forward. Esc cancels."
key i down
key i up
expect-text BindWalkForward/Label "I"
expect-text BindingMessage "Walk forward is now I."
expect-pref Key.WalkForward "I"

# Interact wants W, which walks no more, then A, which still walks left: refused.
click BindInteract
key a down
key a up
expect-text BindingMessage "A is taken by Walk left: choose another key."
expect-text BindInteract/Label "E"
# Up is kept by walking forward whatever is bound there.
click BindInteract
key up down
key up up
expect-text BindingMessage "Up is taken by Walk forward: choose another key."
# Tab steps the settings' tabs and is the game's own.
click BindInteract
key tab down
key tab up
expect-text BindingMessage "Tab is kept by the game: choose another key."
expect-active SettingPnl/ControlsPage
# Escape gives up the wait and nothing else: the settings stay open.
click BindZoomIn
key escape down
key escape up
frames 2
expect-text BindingMessage "Zoom in keeps =."
expect-text BindZoomIn/Label "="
expect-active SettingPnl
click SettingPnlClose
wait 0.7
expect-inactive SettingPnl

# The new key walks; the old one does not; the arrows still do (back the way it came).
mark Player
key w down
wait 0.6
key w up
wait 0.4
expect-moved Player < 0.05
key i down
wait 0.6
key i up
wait 0.4
expect-moved Player > 1
mark Player
key down down
wait 0.8
key down up
wait 0.4
expect-moved Player > 1

# Back to the keys as they came.
click settingPnlStatus
wait 0.7
expect-active SettingPnl/ControlsPage
click ResetControls
expect-text BindWalkForward/Label "W"
expect-pref Key.WalkForward "W"
click SettingPnlClose
wait 0.7
mark Player
key w down
wait 0.6
key w up
wait 0.4
expect-moved Player > 1
