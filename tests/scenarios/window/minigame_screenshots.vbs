# Played in the renderer: each mini-game in play, one picture apiece (in the build folder).
# The desktop's clock stands still, so the screenshots match their references.
clock 2026-05-04 10:30
click TapToPlayObj
include ../lib/open_desktop.vbs
invoke DesktopManager._SelectGame 0
press 640 420
frames 1
release
wait 0.6
press 640 420
frames 1
release
wait 0.6
press 640 420
frames 1
release
wait 0.35
expect-inactive flappy_movement.TapToPlay
screenshot flappy_in_play.png
invoke DesktopManager._SelectGame -1
invoke DesktopManager._SelectGame 1
press 640 420
frames 1
release
wait 1.4
expect-sound BallPop >= 1
screenshot breaker_in_play.png
invoke DesktopManager._SelectGame -1
invoke DesktopManager._SelectGame 2
wait 2
click bubbles/2/Bubble
wait 0.5
screenshot bubbles_in_play.png
