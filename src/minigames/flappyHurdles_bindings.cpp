/*
 * Registers flappyHurdles for scripts by name, together with its rect field.
 */
#include "minigames/flappyHurdles.h"

#include "engine/core/bindings.h"
#include "engine/ui/ui_rect.h"

void bind_flappyHurdles(vb::Bindings& bindings) {
    bindings.bind_class<flappyHurdles>("flappyHurdles").field("rect", &flappyHurdles::rect);
}
