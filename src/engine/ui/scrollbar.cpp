/*
 * Turns a scrollbar's value, size and direction into handle anchors, and pointer positions back
 * into a value. Each setter refreshes the handle through update_handle; pointer input goes through
 * along and then set_value, which notifies listeners only on a real change. Value and grab offset
 * are measured from the bar's logical start, so only along and update_handle deal with direction.
 */
#include "engine/ui/scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/ui/ui_rect.h"

namespace vb {

namespace {
bool vertical(ScrollbarDirection d) {
    return d == ScrollbarDirection::BottomToTop || d == ScrollbarDirection::TopToBottom;
}
bool reversed(ScrollbarDirection d) {
    return d == ScrollbarDirection::RightToLeft || d == ScrollbarDirection::TopToBottom;
}
}  // namespace

void Scrollbar::set_value(float v) {
    const float before = value_;
    set_value_without_notify(v);
    if (value_ != before) on_value_changed_.invoke(value_);
}

void Scrollbar::set_value_without_notify(float v) {
    // std::clamp would let NaN through; infinities also become 0.
    value_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
    update_handle();
}

void Scrollbar::set_size(float s) {
    size_ = std::clamp(s, 0.0f, 1.0f);
    update_handle();
}

void Scrollbar::set_direction(ScrollbarDirection d) {
    direction_ = d;
    update_handle();
}

void Scrollbar::set_handle(UiRect* handle) {
    handle_ = Ref<UiRect>(handle);
    update_handle();
}

void Scrollbar::update_handle() {
    UiRect* h = handle_.get();
    if (!h) return;
    float start = value_ * (1.0f - size_);
    // Mirrors the handle: value 0.25 with size 0.2 starts at 0.2, or at 0.6 when reversed.
    if (reversed(direction_)) start = 1.0f - size_ - start;
    const float end = start + size_;
    if (vertical(direction_)) {
        h->set_anchors({0.0f, start}, {1.0f, end});
    } else {
        h->set_anchors({start, 0.0f}, {end, 1.0f});
    }
    h->set_anchored_position(Vec2(0.0f));
    h->set_size_delta(Vec2(0.0f));
}

float Scrollbar::along(const PointerEvent& e) const {
    const Rect r = ui_screen_rect(node());
    float t = vertical(direction_) ? (r.y + r.h - e.screen_position.y) / std::max(r.h, 1e-3f)
                                   : (e.screen_position.x - r.x) / std::max(r.w, 1e-3f);
    if (reversed(direction_)) t = 1.0f - t;
    return t;
}

void Scrollbar::on_press(const PointerEvent& e) {
    const float t = along(e);
    const float centre = value_ * (1.0f - size_) + size_ * 0.5f;
    // Grabbing the handle keeps the finger where it took it; pressing beside it jumps there.
    grab_ = std::abs(t - centre) <= size_ * 0.5f ? t - centre : 0.0f;
    on_drag(e);
}

void Scrollbar::on_drag(const PointerEvent& e) {
    const float free = 1.0f - size_;
    // A handle that fills the bar has no travel to divide by.
    if (free <= 1e-5f) return;
    // Undoes update_handle: pointer at 0.5, size 0.2 and no grab give (0.5 - 0.1) / 0.8 = 0.5.
    set_value((along(e) - grab_ - size_ * 0.5f) / free);
}

}  // namespace vb
