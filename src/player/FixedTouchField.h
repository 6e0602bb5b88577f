#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace vb {
class Bindings;
}

// A screen area that turns a finger (or mouse) drag into a per-frame delta. Pointer events
// arrive from the UI event system on this node.
class FixedTouchField : public vb::Behaviour {
public:
    // This frame's drag delta in pixels times `speed`, y up (dragging up is positive).
    vb::Vec2 TouchDist{0.0f};
    // Where the pointer was last frame, screen pixels with a top-left origin.
    vb::Vec2 PointerOld{0.0f};

protected:
    int PointerId = 0;

public:
    bool Pressed = false;

    void on_pointer_down(const vb::PointerEvent& event) override;
    void on_pointer_up(const vb::PointerEvent& event) override;

protected:
    void on_created() override;
    void on_frame() override;
    void on_disabled() override;

private:
    float speed = 1.0f;
    vb::Ref<vb::Node> joyStick;
};

// What scripts may reach of FixedTouchField (FixedTouchField_bindings.cpp).
void bind_FixedTouchField(vb::Bindings& bindings);
