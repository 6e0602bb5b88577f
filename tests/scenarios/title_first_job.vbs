# The game as a new player starts it: the title, the profile, the loading animation, then the
# first job with both tutorials advancing, and the settings panel in the game scene.
expect-scene "Loading Scene"
wait 2.5
click Next
wait 3
expect-text Loading.Txt "Welcome To Voltbench. Create Your Profile"
expect-sound TextTypeSound 1
expect-sound _PanelOpenSound 1

# The picture grows the next rows in; the name grows the confirm button in.
click UpdateProfilePic
click "Option 2"
wait 3.5
expect-pref UserProfile 2
click UpdateGender
click "Option 1"
expect-pref UserGender 1
click UpdateName
type "Ada \"Ace\" O'Neil"
key return down
key return up
wait 1.5
expect-pref UserName "Ada \"Ace\" O'Neil"
expect-pref isProfileSet 1
click CloseProfilePnl
wait 1.3
expect-active Loading.LoadingAnim
expect-scene "Loading Scene"
wait 5
expect-scene "Game Scene"
expect-pref Glow 1
expect-text SoundManager.NameTxt/Text "Ada \"Ace\" O'Neil"

# World step 0 came with the shop; the screen tutorial waits for the user PC's screen.
expect-active TutorialHints/#0
expect-inactive TutorialHints/#1
expect-inactive ScreenTut
click TapToPlayObj
wait 3
aim GameManager.UserPC
click GameManager.Interactor
wait 1
click userPCBtn
wait 1
click ScreenBtn
wait 1.2
expect-active ScreenTut
expect-active ScreenTut/#0
expect-pref Tutorial 0

# The screen tutorial lets through only the control it points at.
click OnClickEmailBtn
wait 0.6
expect-inactive EmailPnl
click WIFIBtn
wait 0.6
expect-active WIFIPnl
expect-active ScreenTut/#1
click ConnectBtn
wait 1.2
expect-text ConnectBtn "DisConnect"
expect-active ScreenTut/#2
expect-inactive ScreenTut/#1
click OnClickAppInstallBtn
wait 1.2
expect-active ScreenTut/#3
click AppPnl/TitleBar/Close
expect-active AppPnl
click InstallList/0/Install
wait 0.5
expect-active ScreenTut/#4
wait 10
expect-active ScreenTut/#5
expect-active DesktopIcons/Antivirus
click OnClickAppInstallBtn
wait 1.2
expect-inactive AppPnl
expect-active ScreenTut/#6
click OnClickEmailBtn
wait 1.2
expect-active EmailPnl
expect-active ScreenTut/#7
click MailPanel/0
wait 1

# Taking an order: world step 1, and screen step 8 closes the overlay.
click AssignTask
wait 1
expect-inactive ScreenTut
expect-inactive TutorialHints/#0
expect-active TutorialHints/#1
expect-pref Tutorial 1

# The customer's PC picked up: world step 2.
aim GameManager.EmptyPC
click GameManager.Interactor
wait 1
expect-inactive TutorialHints/#1
expect-active TutorialHints/#2
expect-pref Tutorial 2

# The same settings panel in the game scene: music off, the panel closed again.
click settingPnlStatus
wait 0.6
expect-active SoundManager.SettingPnl
expect-global isProfileClose false
click ToggleMusic
expect-active SoundManager.MusicOff
expect-inactive SoundManager.MusicOn
click settingPnlStatus
wait 0.6
expect-inactive SoundManager.SettingPnl
expect-global isProfileClose true
