/*
 * Stores the interactable flag and calls on_interactable_changed only when it flips.
 */
#include "engine/ui/ui_control.h"

namespace vb {

void UiControl::set_interactable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    on_interactable_changed();
}

}  // namespace vb
