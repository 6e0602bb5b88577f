#pragma once
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/listeners.h"
#include "engine/ui/ui_control.h"
#include "engine/ui/ui_rect.h"

namespace vb {

class UiRect;

// An on-screen stick on its node's rectangle (the base); the handle is a child rectangle that
// follows the finger. Direction: y up, length at most 1, zero while the finger is inside the
// dead zone (a fraction of the base's radius). The handle travels handle_range radii at most.
// Hooks the game adds: on_drag runs on the first touch and every move, on_release after the
// stick was let go (direction zero, handle centred), on_disable when its node is hidden or it is
// disabled (the stick lets go first).
class Joystick : public UiControl {
public:
    Vec2 direction() const { return direction_; }
    float horizontal() const { return direction_.x; }
    float vertical() const { return direction_.y; }
    float dead_zone() const { return dead_zone_; }
    void set_dead_zone(float fraction) { dead_zone_ = fraction; }
    float handle_range() const { return handle_range_; }
    void set_handle_range(float radii) { handle_range_ = radii; }
    UiRect* handle() const { return handle_.get(); }
    void set_handle(UiRect* handle);
    bool dragging() const { return dragging_; }

    Listeners<>& on_drag() { return on_drag_; }
    Listeners<>& on_release() { return on_release_; }
    Listeners<>& on_disable() { return on_disable_; }

protected:
    void on_press(const PointerEvent& e) override { follow(e); }
    void on_drag(const PointerEvent& e) override { follow(e); }
    void on_release(const PointerEvent& e) override;
    void on_disabled() override;

private:
    void follow(const PointerEvent& e);
    void let_go();

    Vec2 direction_{0.0f};
    float dead_zone_ = 0.0f;
    float handle_range_ = 1.0f;
    bool dragging_ = false;
    int pointer_id_ = 0;
    Ref<UiRect> handle_;
    Listeners<> on_drag_;
    Listeners<> on_release_;
    Listeners<> on_disable_;
};

}  // namespace vb
