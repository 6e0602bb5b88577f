#include "workshop/GameController.h"

#include "engine/core/bindings.h"

void bind_GameController(vb::Bindings& bindings) {
    bindings.bind_class<GameController>("GameController");
}
