# Played in the renderer (offscreen without a display): the app installer, its progress overlay,
# a work application running and done, and the daily missions. Runs in the build folder, so the
# pictures land there.
# A player past the first job: the first-run tutorials are over and guide no control.
# The desktop's clock stands still, so the screenshots match their references.
clock 2026-05-04 10:30
set-pref firstTime int 1

click TapToPlayObj
include ../lib/open_desktop.vbs
wait 4
click OnClickAppInstallBtn
wait 0.5
expect-active InstallList/0
screenshot app_panel.png
click InstallList/0/Install
wait 4
expect-active DesktopManager.InstallingLoadingPnl
screenshot app_progress.png
wait 6.2
click OnClickUNInstallBtn
expect-active RemoveList/0
screenshot app_remove_tab.png
click AppPnl/TitleBar/Close
wait 0.5
click DesktopIcons/Antivirus
wait 5
expect-active appsPnl/0/Body/Detail
screenshot work_app_running.png
wait 10
expect-text appsPnl/0/Body/Heading "Completed!"
screenshot work_app_done.png
click appsPnl/0/Body/Completion/DoneBtn
click DesktopIcons/MissionsBtn
wait 0.5
expect-active Missions
screenshot missions.png
