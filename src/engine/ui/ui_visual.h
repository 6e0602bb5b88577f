#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace vb {

// What images and labels share: a colour, a tint that controls apply on top of it (a button's
// pressed and disabled looks), and whether the element catches pointers.
class UiVisual : public Behaviour {
public:
    const Vec4& color() const { return color_; }
    void set_color(const Vec4& c) { color_ = c; }
    float alpha() const { return color_.a; }
    void set_alpha(float a) { color_.a = a; }
    const Vec4& tint() const { return tint_; }
    void set_tint(const Vec4& t) { tint_ = t; }
    // The colour to draw with.
    Vec4 draw_color() const { return color_ * tint_; }

    // A raycast target blocks pointers and receives them, whatever its alpha.
    bool raycast_target() const { return raycast_target_; }
    void set_raycast_target(bool on) { raycast_target_ = on; }

private:
    Vec4 color_{1.0f};
    Vec4 tint_{1.0f};
    bool raycast_target_ = true;
};

}  // namespace vb
