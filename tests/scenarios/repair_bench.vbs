# A repair at the bench, as a player does it: the order taken on the desktop, the customer's PC
# carried to Table 'C', its cover swiped off, every damaged part replaced from stock, repair done,
# the PC standing ready to be powered up.

# A player past the first job: the first-run tutorials are over and guide no control.
set-pref firstTime int 1

click TapToPlayObj
# The banner from the start; leaving the game asks for nothing, coming back for an app-open ad.
# Leaving also paused the game: the ad's countdown starts once the player resumes.
expect-active AdBanner
app-state background
expect-inactive AdCard
app-state foreground
expect-active AdCard
expect-active PauseMenu
key escape down
key escape up
wait 5.1
click AdCloseBtn
expect-inactive AdCard

include lib/take_order.vbs

# The first run's stock: one each of items 1 to 3 of every category, none of item 4.
expect-pref component11 1
expect-pref component53 1
expect-pref component63 1
print-global CompListForRepir111
expect-global CompListForRepir111 2
expect-active Swipe
expect-active GameManager.CurrentPC/Cover
expect-inactive GameManager.ComponentPnl

# A short swipe only moves the cover part of the way; it stays on and can be swiped again.
drag GameManager.CurrentPC/#0 by 120 0 0.3
expect-sound CoverOpenSound 0
expect-active Swipe
# A swipe across the bench view to the right slides it off.
mark GameManager.CurrentPC/Cover
drag GameManager.CurrentPC/#0 by 420 0 0.6
expect-moved GameManager.CurrentPC/Cover > 0.1
expect-sound CoverOpenSound 1
expect-inactive Swipe
expect-active Zoom
wait 1
expect-near GameManager.mainCamera camPos/#2 0.01

# Part buttons and checklist rows for the two damaged categories (seed 7: a RAM stick and the disk).
expect-active GameManager.ComponentPnl/HD
expect-active GameManager.ComponentPnl/RAM
expect-inactive GameManager.ComponentPnl/CPU
expect-active GameManager.ComponentListPnl
expect-active GameManager.ComponentListPnl/RAM
expect-inactive GameManager.ComponentListPnl/Supply
expect-picture GameManager.ComponentListPnl/RAM/#0 PendingIcon
expect-text Instruction.InstructionTxt "Click to remove Cover"

fit-parts
expect-global CompListForRepir111 0
expect-global DamageItems222 2
expect-sound _LvlCompleteSound 2
expect-picture GameManager.ComponentListPnl/RAM/#0 doneIcon
expect-picture GameManager.ComponentListPnl/HD/#0 doneIcon
expect-inactive GameManager.ComponentPnl
expect-active GameManager.RepairingDoneBtn
# The lowest item in stock went into the PC; the rest is as it was.
expect-pref component31 0
expect-pref component51 0
expect-pref component32 1
expect-pref component11 1
expect-inactive GameManager.SpwanComponet/RAM

click GameManager.RepairingDoneBtn
expect-inactive GameManager.RepairingDoneBtn
expect-fov 65
expect-global useRay true
expect-inactive GameManager.CurrentPC
expect-active GameManager.EmptyPC
expect-inactive GameManager.ComponentListPnl
wait 1.2
expect-near GameManager.EmptyPC 1 -0.4 13 0.01
expect-near GameManager.mainCamera camPos/#4 0.01
expect-active GameManager.EmptyPC/#0
# The interstitial of repair done covers the screen until it is closed; the instruction under it
# is typed again, whole, when the card closes.
expect-active AdCard
wait 3
expect-text Instruction.InstructionTxt ""
wait 1
click AdCloseBtn
wait 3
expect-text Instruction.InstructionTxt "Click on Power Btn to Install Window"
expect-inactive AdCard

# The carry PC's power button opens the installer.
click GameManager.EmptyPC/#0
expect-active GameManager.windowSoftware
expect-inactive GameManager.EmptyPC/#0
expect-global useRay false
