/*
 * Lets scripts end a round through gameOver and reach the controller's references to other
 * objects. The steering state, the start flag and the brick settings are left out of this binding.
 */
#include "minigames/BreakerMovement.h"

#include "engine/core/bindings.h"
#include "engine/ui/ui_rect.h"
#include "player/FixedTouchField.h"

void bind_BreakerMovement(vb::Bindings& bindings) {
    bindings.bind_class<BreakerMovement>("BreakerMovement")
        .call("gameOver", &BreakerMovement::gameOver)
        .field("touchField", &BreakerMovement::touchField)
        .field("ball", &BreakerMovement::ball)
        .field("brickParent", &BreakerMovement::brickParent)
        .field("TapToPlay", &BreakerMovement::TapToPlay)
        .field("rect", &BreakerMovement::rect);
}
