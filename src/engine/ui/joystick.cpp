/*
 * Turns a pointer position into a stick direction and moves the handle to match. Presses and drags
 * share one path; release and disabling share another, which zeroes the stick before their
 * listeners run.
 */
#include "engine/ui/joystick.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/ui/ui_rect.h"

namespace vb {

void Joystick::set_handle(UiRect* handle) { handle_ = Ref<UiRect>(handle); }

void Joystick::follow(const PointerEvent& e) {
    const UiFrame frame = ui_frame(node());
    const Rect r = frame.screen();
    // The floor keeps the division below finite on a rectangle with no size.
    const float radius_px = std::max(0.5f * std::min(r.w, r.h), 1e-3f);
    Vec2 input = (e.screen_position - r.centre()) / radius_px;
    input.y = -input.y;  // screen y grows downwards
    const float length = glm::length(input);
    if (length > 1.0f) input /= length;
    // Past the dead zone the input is not rescaled: with 0.2, a length of 0.25 stays 0.25.
    direction_ = glm::length(input) < dead_zone_ ? Vec2(0.0f) : input;
    if (UiRect* h = handle_.get()) {
        const Vec2 size = frame.max - frame.min;
        const float radius_units = 0.5f * std::min(size.x, size.y);
        h->set_anchored_position(input * radius_units * handle_range_);
    }
    dragging_ = true;
    pointer_id_ = e.pointer_id;
    on_drag_.invoke();
}

void Joystick::let_go() {
    direction_ = Vec2(0.0f);
    dragging_ = false;
    if (UiRect* h = handle_.get()) h->set_anchored_position(Vec2(0.0f));
}

void Joystick::on_release(const PointerEvent&) {
    let_go();
    on_release_.invoke();
}

void Joystick::on_disabled() {
    let_go();
    on_disable_.invoke();
}

}  // namespace vb
