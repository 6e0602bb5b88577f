#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/events.h"
#include "engine/ui/listeners.h"

namespace vb {

// An invisible area of the node's rectangle that catches pointers and reports presses and
// releases with the pointer's id and position (look areas, paddles).
class PointerArea : public Behaviour {
public:
    Listeners<const PointerEvent&>& on_down() { return on_down_; }
    Listeners<const PointerEvent&>& on_up() { return on_up_; }
    bool pressed() const { return pressed_; }
    int pointer_id() const { return pointer_id_; }

    void on_pointer_down(const PointerEvent& e) override;
    void on_pointer_up(const PointerEvent& e) override;

protected:
    void on_disabled() override { pressed_ = false; }

private:
    Listeners<const PointerEvent&> on_down_;
    Listeners<const PointerEvent&> on_up_;
    bool pressed_ = false;
    int pointer_id_ = 0;
};

}  // namespace vb
