/*
 * Remembers the latest pointer to press here; another pointer's release still reaches the
 * listeners but leaves the area pressed.
 */
#include "engine/ui/pointer_area.h"

namespace vb {

void PointerArea::on_pointer_down(const PointerEvent& e) {
    pressed_ = true;
    pointer_id_ = e.pointer_id;
    on_down_.invoke(e);
}

void PointerArea::on_pointer_up(const PointerEvent& e) {
    if (e.pointer_id == pointer_id_) pressed_ = false;
    on_up_.invoke(e);
}

}  // namespace vb
