#pragma once
#include "engine/core/behaviour.h"
#include "engine/ui/listeners.h"

namespace vb {
class Bindings;
}

// A 3D object that acts as a button: pressing the pointer on its collider fires clickEvent.
class make_btn : public vb::Behaviour {
public:
    vb::Listeners<> clickEvent;

    void on_pointer_down(const vb::PointerEvent&) override {
        if (is_active_and_enabled()) clickEvent.invoke();
    }
};

// What scripts may reach of make_btn (make_btn_bindings.cpp).
void bind_make_btn(vb::Bindings& bindings);
