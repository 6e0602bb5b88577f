#pragma once
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/listeners.h"
#include "engine/ui/ui_control.h"

namespace vb {

class Image;

// A push button: click listeners run when a press is released over it. Its target image (the
// image on its own node unless set) is tinted for the normal, pressed and disabled looks.
class Button : public UiControl {
public:
    Listeners<>& on_click() { return on_click_; }
    // What a click does, for scripts and keyboard shortcuts: listeners run if it is interactive.
    void click();

    Image* target_image() const;
    void set_target_image(Image* image);
    void set_tints(const Vec4& normal, const Vec4& pressed, const Vec4& disabled);
    bool pressed() const { return pressed_; }

protected:
    void on_created() override;
    void on_enabled() override;
    void on_press(const PointerEvent&) override;
    void on_release(const PointerEvent&) override;
    void on_click(const PointerEvent&) override;
    void on_interactable_changed() override { apply_tint(); }
    void apply_tint();

private:
    Listeners<> on_click_;
    Ref<Image> target_;
    bool has_target_ = false;
    bool pressed_ = false;
    Vec4 normal_{1.0f};
    Vec4 pressed_tint_{0.78f, 0.78f, 0.78f, 1.0f};
    Vec4 disabled_{0.78f, 0.78f, 0.78f, 0.5f};
};

}  // namespace vb
