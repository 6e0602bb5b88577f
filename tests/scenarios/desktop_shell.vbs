# The user PC's desktop as a player uses it: Wi-Fi, a wallpaper, a mini-game window, marking a
# mail done, a restart that keeps the open windows, and shutting down.

# A player past the first job: the first-run tutorials are over and guide no control.
set-pref firstTime int 1

click TapToPlayObj
include lib/open_desktop.vbs
expect-active DesktopApps
expect-pref WPIndex 0

click WIFIBtn
wait 0.5
expect-active WIFIPnl
expect-text DescriptionTxt "Secured"
click ConnectBtn
wait 0.5
expect-inactive WIFIPnl
expect-text ConnectBtn "DisConnect"

click OnClickWallpapaerBtn
wait 0.5
click Thumbnails/5
expect-pref WPIndex 5
click wallpaperPnl/TitleBar/Close
wait 0.5
expect-inactive wallpaperPnl

click OnClickMiniGameBtn
wait 0.5
click miniGamePanl/Body/1
expect-active MiniGame
expect-active MiniGame/BrickGame
click BrickGame/Field/SelectGame
expect-inactive MiniGame

click OnClickEmailBtn
wait 0.5
click MailPanel/3
click ConfirmTask
expect-pref TaskComplete3 1
click CloseMail
click MailLabels/2
expect-inactive MailPanel/3
click MailLabels/1
expect-active MailPanel/3
expect-interactable MailPanel/3 false

click OnClickWindowBtn
wait 0.5
click OnClickRestartBtn
wait 2
expect-active RestartPnl/Spinning
expect-active EmailPnl
wait 4
expect-inactive RestartPnl/Spinning
expect-active EmailPnl
expect-inactive startBtnPnl

click OnClickWindowBtn
wait 0.5
click OnClickShutDownBtn
expect-inactive DesktopApps
expect-active GameManager.Movement
expect-global useRay true
