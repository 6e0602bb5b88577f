# A sample of every game class's bindings, reached by name: node fields as CLASS.FIELD (print
# fails on a field that holds no node) and operations as invoke CLASS.OPERATION [INT].
expect-scene "Game Scene"
print GameManager.TapToPlayObj
print GameManager.HoldPoint
print GameManager.PayBillBtn
print Instruction.InstructionTxt
print Instruction.ToastPnlRect
print SoundManager._Stamp
print SoundManager.Background_music
print UITutorialManager.Swipe
print cameraFollow.player
print cameraFollow.touchfield
print PlayerMovement.Camera
print PlayerMovement.joystick
print CameraZoom.cam
invoke SoundManager.StampSound
expect-sound StampSound 1
mark Instruction.Particle
invoke Instruction.ActiveParticle 1
expect-moved Instruction.Particle > 0.1
mark GameManager.mainCamera
invoke GameManager._CamMove 1
wait 2
expect-moved GameManager.mainCamera > 0.1
invoke UITutorialManager.StartSwipeTut
expect-active UITutorialManager.Swipe
invoke UITutorialManager.CloseSwipeTut
wait 1
expect-inactive UITutorialManager.Swipe
