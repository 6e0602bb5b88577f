/*
 * Turns pointer events and the interactable state into one of three tints on a target image, and
 * runs the click listeners. The handlers that change the look store their state first and then
 * call apply_tint(), which picks the tint afresh from the current fields.
 */
#include "engine/ui/button.h"

#include "engine/core/node.h"
#include "engine/ui/image.h"

namespace vb {

void Button::click() {
    if (is_interactive()) on_click_.invoke();
}

Image* Button::target_image() const {
    // Once a target has been set, even a null one, the node's own image is no longer used.
    if (has_target_) return target_.get();
    return node().get<Image>();
}

void Button::set_target_image(Image* image) {
    target_ = Ref<Image>(image);
    has_target_ = true;
    apply_tint();
}

void Button::set_tints(const Vec4& normal, const Vec4& pressed, const Vec4& disabled) {
    normal_ = normal;
    pressed_tint_ = pressed;
    disabled_ = disabled;
    apply_tint();
}

void Button::on_created() { apply_tint(); }

void Button::on_enabled() {
    pressed_ = false;
    apply_tint();
}

void Button::on_press(const PointerEvent&) {
    pressed_ = true;
    apply_tint();
}

void Button::on_release(const PointerEvent&) {
    pressed_ = false;
    apply_tint();
}

void Button::on_click(const PointerEvent&) { on_click_.invoke(); }

void Button::apply_tint() {
    Image* image = target_image();
    if (!image) return;
    image->set_tint(!interactable() ? disabled_ : pressed_ ? pressed_tint_ : normal_);
}

}  // namespace vb
