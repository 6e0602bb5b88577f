# From the user PC's desktop, each mini-game in turn: a few flaps, a launched ball, a popped bubble.
# A player past the first job: the first-run tutorials are over and guide no control.
set-pref firstTime int 1
click TapToPlayObj
include lib/open_desktop.vbs
expect-active DesktopApps

invoke DesktopManager._SelectGame 0
expect-active FlappyGame
expect-active flappy_movement.TapToPlay
press 640 420
frames 1
release
expect-inactive flappy_movement.TapToPlay
wait 0.3
press 640 420
frames 1
release
wait 0.3
press 640 420
frames 1
release
expect-sound MiniGameTapSound 2
expect-text flappy_movement.scoreText "0"
expect-active flappy_movement.topHurdles/#0
# No more flaps: the bird falls out, silently, and the overlay is back.
wait 2
expect-active flappy_movement.TapToPlay
expect-sound MiniGameFailSound 0
click FlappyGame/Field/SelectGame
expect-inactive FlappyGame

invoke DesktopManager._SelectGame 1
expect-active BrickGame
press 640 420
frames 1
release
expect-inactive BreakerMovement.TapToPlay
expect-active BreakerMovement.brickParent/#0
wait 1.5
expect-sound BallPop >= 1
mark Paddle
key left down
wait 0.5
key left up
expect-moved Paddle > 0
invoke BreakerMovement.gameOver
expect-active BreakerMovement.TapToPlay
click BrickGame/Field/SelectGame
expect-inactive BrickGame

invoke DesktopManager._SelectGame 2
expect-active BubbleGame
expect-text Bubble_Manager.CoinTxt "0"
wait 2
click bubbles/0/Bubble
expect-sound BubblePop 1
wait 1.2
expect-text Bubble_Manager.CoinTxt "1"
expect-sound CoinCollectSound 1
click BubbleGame/Field/SelectGame
expect-inactive BubbleGame
expect-active DesktopApps
