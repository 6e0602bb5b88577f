#pragma once
#include "engine/core/behaviour.h"

namespace vb {
class Bindings;
}

// Bobs its node up and down and swings it a full turn back and forth, for ever.
class sunRotation : public vb::Behaviour {
protected:
    void on_first_frame() override;
};

// What scripts may reach of sunRotation (sunRotation_bindings.cpp).
void bind_sunRotation(vb::Bindings& bindings);
