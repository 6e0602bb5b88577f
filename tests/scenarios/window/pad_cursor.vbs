# Played in the renderer: the pad taps to play and interacts with the user PC; on its desktop the
# pad moves a visible cursor. The screenshot lands in the build folder.
# The desktop's clock stands still, so the screenshots match their references.
clock 2026-05-04 10:30
pad connect
pad south down
pad south up
expect-global isGamePlay true
aim GameManager.UserPC
pad south down
pad south up
wait 1
expect-active userPCBtn
click userPCBtn
wait 1
click ScreenBtn
wait 1
expect-active DesktopApps
pad left 0.8 0.5
wait 0.4
pad left 0 0
expect-active PadCursor/Arrow
screenshot pad_cursor_desktop.png

