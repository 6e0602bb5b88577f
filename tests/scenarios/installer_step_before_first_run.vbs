# An installer step called from outside before the wizard was ever shown: the game plays on.
frames 2
invoke Window_Manager._InstallingOS
frames 120
expect-scene "Game Scene"
expect-global PcPick 0
