#pragma once
#include "engine/core/ref.h"
#include "engine/ui/listeners.h"
#include "engine/ui/ui_control.h"

namespace vb {

class UiRect;

// A value between min and max picked along the node's rectangle, left to right. The fill
// rectangle stretches from the left to the value; the handle rectangle sits on it. Pressing or
// dragging anywhere on the slider moves the value to the pointer.
class Slider : public UiControl {
public:
    float min_value() const { return min_; }
    float max_value() const { return max_; }
    void set_range(float min, float max);
    bool whole_numbers() const { return whole_numbers_; }
    void set_whole_numbers(bool on);
    float value() const { return value_; }
    void set_value(float v);
    void set_value_without_notify(float v);
    // 0..1 along the range.
    float normalized_value() const;
    void set_normalized_value(float t);

    void set_fill(UiRect* fill);
    void set_handle(UiRect* handle);
    Listeners<float>& on_value_changed() { return on_value_changed_; }

protected:
    void on_press(const PointerEvent& e) override { on_drag(e); }
    void on_drag(const PointerEvent& e) override;

private:
    float clamp_value(float v) const;
    void update_visuals();

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool whole_numbers_ = false;
    Ref<UiRect> fill_;
    Ref<UiRect> handle_;
    Listeners<float> on_value_changed_;
};

}  // namespace vb
