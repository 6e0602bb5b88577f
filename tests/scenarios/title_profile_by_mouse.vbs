# A desktop player makes the profile with the mouse alone: the rows come in without waiting for
# a choice, and LET'S GO shows as soon as a name is typed and takes the name without Enter.
expect-scene "Loading Scene"
wait 2.5
click Next
wait 3.5
# No picture chosen: the gender and name rows are there to use all the same.
click UpdateGender
click "Option 1"
expect-pref UserGender 1
click UpdateName
type "Grace"
wait 0.5
click CloseProfilePnl
expect-pref UserName "Grace"
expect-pref isProfileSet 1
expect-text SoundManager.NameTxt/Text "Grace"
wait 1.3
expect-active Loading.LoadingAnim
wait 5
expect-scene "Game Scene"
