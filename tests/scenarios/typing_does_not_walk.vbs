# Keys typed into the settings' name field are letters, not steps: W, A, S and D spell a name
# without walking the player off behind the panel, and walk again once the field lets go.
set-pref firstTime int 1
click TapToPlayObj
wait 1
click settingPnlStatus
wait 0.7
click ProfileTab
click NameTxt
mark Player
key w down
wait 0.6
key w up
key d down
wait 0.6
key d up
wait 0.4
expect-moved Player < 0.05
click SettingPnlClose
wait 0.7
expect-inactive SettingPnl
mark Player
key w down
wait 0.6
key w up
wait 0.4
expect-moved Player > 1
