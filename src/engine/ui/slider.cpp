/*
 * Holds a number picked from a range and shows it through the anchors of a fill and a handle.
 * Changes go through set_value_without_notify, which limits the number and redraws even if it
 * stayed the same; set_value adds the notification. Pointer input becomes a fraction of the width
 * first.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/ui/ui_rect.h"

namespace vb {

void Slider::set_range(float min, float max) {
    min_ = min;
    max_ = std::max(min, max);
    // Clamps the old value to the new range and redraws, since the same value may now sit
    // elsewhere.
    set_value(value_);
}

void Slider::set_whole_numbers(bool on) {
    whole_numbers_ = on;
    set_value(value_);
}

float Slider::clamp_value(float v) const {
    if (!std::isfinite(v)) v = min_;
    v = std::clamp(v, min_, max_);
    return whole_numbers_ ? std::round(v) : v;
}

void Slider::set_value(float v) {
    const float before = value_;
    set_value_without_notify(v);
    if (value_ != before) on_value_changed_.invoke(value_);
}

void Slider::set_value_without_notify(float v) {
    value_ = clamp_value(v);
    update_visuals();
}

// An empty range reads as 0 instead of dividing by zero.
float Slider::normalized_value() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

// With whole numbers and a range of 0..10, t = 0.34 gives 3.4, stored as 3, so normalized_value
// then returns 0.3.
void Slider::set_normalized_value(float t) { set_value(min_ + std::clamp(t, 0.0f, 1.0f) * (max_ - min_)); }

void Slider::set_fill(UiRect* fill) {
    fill_ = Ref<UiRect>(fill);
    update_visuals();
}

void Slider::set_handle(UiRect* handle) {
    handle_ = Ref<UiRect>(handle);
    update_visuals();
}

void Slider::update_visuals() {
    const float t = normalized_value();
    if (UiRect* f = fill_.get()) {
        f->set_anchors({0.0f, 0.0f}, {t, 1.0f});
        f->set_anchored_position(Vec2(0.0f));
        f->set_size_delta(Vec2(0.0f));
    }
    if (UiRect* h = handle_.get()) {
        // Both x anchors coincide, so the handle's width comes from its own size_delta.x, which is
        // kept.
        h->set_anchors({t, 0.0f}, {t, 1.0f});
        h->set_anchored_position(Vec2(0.0f));
        h->set_size_delta({h->size_delta().x, 0.0f});
    }
}

void Slider::on_drag(const PointerEvent& e) {
    const Rect r = ui_screen_rect(node());
    if (r.w <= 0.0f) return;
    set_normalized_value((e.screen_position.x - r.x) / r.w);
}

}  // namespace vb
