/*
 * Exposes the tap handler and the two node references of bubble_move to scripts under their C++
 * names.
 */
#include "minigames/bubble_move.h"

#include "engine/core/bindings.h"

void bind_bubble_move(vb::Bindings& bindings) {
    bindings.bind_class<bubble_move>("bubble_move")
        .call("_onCLick", &bubble_move::_onCLick)
        .field("coin_bar", &bubble_move::coin_bar)
        .field("bubble_destroy", &bubble_move::bubble_destroy);
}
