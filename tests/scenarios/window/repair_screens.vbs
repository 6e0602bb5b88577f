# Played in the renderer: the bench at work, in four pictures. The cover on, the cover sliding
# under the finger, the open PC with the ghosts of the free slots while a part is held, and every
# part fitted with the checklist ticked.
# A player past the first job: the first-run tutorials are over and guide no control.
# The desktop's clock stands still, so the screenshots match their references.
clock 2026-05-04 10:30
set-pref firstTime int 1
click TapToPlayObj
include ../lib/take_order.vbs
wait 2
screenshot bench_cover_on.png

press GameManager.CurrentPC/#0
move 800 360
move 860 360
wait 0.1
screenshot bench_cover_sliding.png
move 1060 360
release
expect-sound CoverOpenSound 1
expect-active Zoom
# The zoom hint goes after 5 s and leaves the open PC in view.
wait 5.2
expect-inactive Zoom

# The disk held on its way to its slot, whose ghost shows where it goes; let go short of it, it
# goes back beside the PC for another try.
click GameManager.ComponentPnl/HD
press GameManager.SpwanComponet/HD
move 340 508
move 400 504
wait 0.1
screenshot bench_part_held.png
move 200 600
release
expect-global CompListForRepir111 2
expect-active GameManager.SpwanComponet/HD

fit-parts
expect-active GameManager.RepairingDoneBtn
wait 0.5
screenshot bench_parts_fitted.png
