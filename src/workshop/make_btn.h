#pragma once
#include "engine/core/behaviour.h"
#include "engine/ui/listeners.h"

// A 3D object that acts as a button: pressing the pointer on its collider fires clickEvent.
class make_btn : public vb::Behaviour {
public:
    vb::Listeners<> clickEvent;

    void on_pointer_down(const vb::PointerEvent&) override {
        if (is_active_and_enabled()) clickEvent.invoke();
    }
};
