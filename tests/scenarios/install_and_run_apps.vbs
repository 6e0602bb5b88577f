# The user PC's apps as a player uses them: install the antivirus, run its scan to the done
# button from its desktop icon, look at the daily missions, then remove the antivirus again.

# A player past the first job: the first-run tutorials are over and guide no control.
set-pref firstTime int 1

click TapToPlayObj
include lib/open_desktop.vbs
expect-active DesktopApps
expect-pref Install0 0
expect-pref Install5 0
expect-inactive DesktopIcons/Antivirus
expect-active DesktopIcons/MissionsBtn

click OnClickAppInstallBtn
wait 0.5
expect-active InstallList/0
expect-inactive RemoveList/0
click InstallList/0/Install
expect-pref Install0 1
expect-active DesktopManager.InstallingLoadingPnl
expect-text DesktopManager.StatusTxt "Installing..."
expect-text DesktopManager.Title "Antivirus"
expect-sound _Install_Remove_ScanSound 1
# A second press while the overlay runs installs nothing.
click InstallingLoadingPnl
expect-pref Install1 0
wait 10.1
expect-inactive DesktopManager.InstallingLoadingPnl
expect-inactive InstallList/0
expect-active DesktopIcons/Antivirus
click AppPnl/TitleBar/Close
wait 0.5
expect-inactive AppPnl

click DesktopIcons/Antivirus
expect-active appsPnl/0
expect-text appsPnl/0/Body/Heading "Scanning the PC for viruses..."
wait 6
expect-active appsPnl/0/Body/Detail
expect-sound _AntivrousScanSound 1
wait 5
expect-active appsPnl/0/Body/Completion
expect-text appsPnl/0/Body/Detail/CardFiles "48,213Files"
expect-text appsPnl/0/Body/Detail/Percent "100 %"
wait 4
expect-text appsPnl/0/Body/Heading "Completed!"
click appsPnl/0/Body/Completion/DoneBtn
expect-inactive appsPnl/0

click DesktopIcons/MissionsBtn
wait 0.5
expect-active Missions
expect-text MissionPnl/0 "Complete 3 Mail"
expect-text MissionPnl/1/Reward "600 Rewad On Task Complete"
expect-pref MissionMaxTask 0
click Missions/TitleBar/Close
wait 0.5
expect-inactive Missions

click OnClickAppInstallBtn
wait 0.5
click OnClickUNInstallBtn
expect-active RemoveList/0
click RemoveList/0/Remove
expect-pref Install0 0
expect-text DesktopManager.StatusTxt "Removing..."
wait 5
expect-active DesktopIcons/Antivirus
wait 5.1
expect-inactive DesktopIcons/Antivirus
expect-inactive RemoveList/0
click OnClickInstallBtn
expect-active InstallList/0
