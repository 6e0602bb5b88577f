#pragma once
#include "engine/core/ref.h"
#include "engine/ui/listeners.h"
#include "engine/ui/ui_control.h"

namespace vb {

class UiRect;

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A bar with a handle; value 0..1 (always clamped) says where the handle sits along the bar,
// size 0..1 how much of it the handle covers. The handle is a child rectangle whose anchors
// the bar sets; dragging it, or pressing the bar beside it, moves the value.
class Scrollbar : public UiControl {
public:
    float value() const { return value_; }
    void set_value(float v);
    void set_value_without_notify(float v);
    float size() const { return size_; }
    void set_size(float s);
    ScrollbarDirection direction() const { return direction_; }
    void set_direction(ScrollbarDirection d);
    UiRect* handle() const { return handle_.get(); }
    void set_handle(UiRect* handle);
    Listeners<float>& on_value_changed() { return on_value_changed_; }

protected:
    void on_press(const PointerEvent& e) override;
    void on_drag(const PointerEvent& e) override;

private:
    float along(const PointerEvent& e) const;  // pointer position along the bar, 0..1 from its start
    void update_handle();

    float value_ = 0.0f;
    float size_ = 0.2f;
    float grab_ = 0.0f;
    ScrollbarDirection direction_ = ScrollbarDirection::BottomToTop;
    Ref<UiRect> handle_;
    Listeners<float> on_value_changed_;
};

}  // namespace vb
