# Quit game from the pause menu ends the run at once; what the player earned is in the store
# already, so nothing is left to save on the way out.
set-pref firstTime int 1
set-pref Dollar int 640
click TapToPlayObj
key escape down
key escape up
expect-active PauseMenu
expect-pref Dollar 640
click PauseMenu/Card/QuitGame
