/*
 * Exposes the router's camera, draggable and manager references to scripts as fields; the extra
 * includes complete the types that its header only forward declares.
 */
#include "workshop/GameController.h"

#include "engine/core/bindings.h"
#include "engine/scene3d/camera.h"
#include "workshop/Dragables.h"
#include "workshop/GameManager.h"

void bind_GameController(vb::Bindings& bindings) {
    bindings.bind_class<GameController>("GameController")
        .field("maincamera", &GameController::maincamera)
        .field("dragables", &GameController::dragables)
        .field("GM", &GameController::GM);
}
