# Played in the renderer (offscreen without a display): the user PC's desktop, its start menu,
# the Wi-Fi panel, the mail list and an open mail. Runs in the build folder, so the pictures land
# there.
# A player past the first job: the first-run tutorials are over and guide no control.
# The desktop's clock stands still, so the screenshots match their references.
clock 2026-05-04 10:30
set-pref firstTime int 1
click TapToPlayObj
include ../lib/open_desktop.vbs
wait 4
expect-active DesktopApps
screenshot desktop.png
click OnClickWindowBtn
wait 0.5
expect-active startBtnPnl
screenshot desktop_start_menu.png
click OnClickWindowBtn
click WIFIBtn
wait 0.5
expect-active WIFIPnl
screenshot desktop_wifi.png
click WIFIBtn
click OnClickEmailBtn
wait 0.5
expect-active MailPanel/#0
screenshot mail_list.png
click MailPanel/#2
wait 0.5
expect-active Mail
screenshot mail_open.png
