/*
 * Runs the bind function of each listed game class, one after another, on a single shared Bindings
 * object, so that one call registers them all.
 */
#include "scenes/game_bindings.h"

#include "computer/AppWorkController.h"
#include "computer/ApplicationWork.h"
#include "computer/DesktopManager.h"
#include "computer/Mail_Manager.h"
#include "computer/Missions.h"
#include "computer/Window_Manager.h"
#include "core/AdManager.h"
#include "engine/core/bindings.h"
#include "minigames/BaloonAnimation.h"
#include "minigames/BreakerMovement.h"
#include "minigames/Bubble_Manager.h"
#include "minigames/ballMovement.h"
#include "minigames/bubble_move.h"
#include "minigames/flappyHurdles.h"
#include "minigames/flappy_movement.h"
#include "player/CameraZoom.h"
#include "player/FixedTouchField.h"
#include "player/Movement.h"
#include "player/PlayerMovement.h"
#include "player/cameraFollow.h"
#include "player/sunRotation.h"
#include "shop/Shop_Inventory.h"
#include "ui/Captions.h"
#include "ui/CoinAnim.h"
#include "ui/FrameCounter.h"
#include "ui/HighContrastMarks.h"
#include "ui/Instruction.h"
#include "ui/Loading.h"
#include "ui/ProfileManager.h"
#include "ui/SaveMark.h"
#include "ui/SoundManager.h"
#include "ui/TutorialCutout.h"
#include "ui/TutorialManager.h"
#include "ui/UITutorialManager.h"
#include "workshop/Components.h"
#include "workshop/CustomPC.h"
#include "workshop/Dragables.h"
#include "workshop/GameController.h"
#include "workshop/GameManager.h"
#include "workshop/make_btn.h"

namespace vb::game {

// The caller owns the Bindings object, which is passed on by reference and filled in place. The
// calls are grouped by the folder of the class's header, and a new entry needs both that include
// and its call.
void bind_game_classes(Bindings& bindings) {
    bind_AdManager(bindings);

    bind_CoinAnim(bindings);
    bind_SaveMark(bindings);
    bind_Captions(bindings);
    bind_FrameCounter(bindings);
    bind_HighContrastMarks(bindings);
    bind_Instruction(bindings);
    bind_Loading(bindings);
    bind_ProfileManager(bindings);
    bind_SoundManager(bindings);
    bind_TutorialCutout(bindings);
    bind_TutorialManager(bindings);
    bind_UITutorialManager(bindings);

    // The function names keep the exact spelling of their classes, so bind_cameraFollow and
    // bind_CameraZoom differ in their first letter on purpose.
    bind_cameraFollow(bindings);
    bind_CameraZoom(bindings);
    bind_FixedTouchField(bindings);
    bind_Movement(bindings);
    bind_PlayerMovement(bindings);
    bind_sunRotation(bindings);

    // The built-in play addresses flappy_movement by this name, as in flappy_movement.TapToPlay,
    // so a renamed class means changing the script lines too.
    bind_flappy_movement(bindings);
    bind_flappyHurdles(bindings);
    bind_BaloonAnimation(bindings);
    bind_BreakerMovement(bindings);
    bind_ballMovement(bindings);
    bind_Bubble_Manager(bindings);
    bind_bubble_move(bindings);

    bind_DesktopManager(bindings);
    bind_Mail_Manager(bindings);
    bind_ApplicationWork(bindings);
    bind_AppWorkController(bindings);
    bind_Missions(bindings);
    bind_Window_Manager(bindings);

    bind_Shop_Inventory(bindings);

    // GameManager is the class the built-in play names most, for the interactor, the bench and the
    // bill, so its field names are tied to those steps.
    bind_Components(bindings);
    bind_CustomPC(bindings);
    bind_Dragables(bindings);
    bind_GameController(bindings);
    bind_GameManager(bindings);
    bind_make_btn(bindings);
}

}  // namespace vb::game
