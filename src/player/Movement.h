#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace vb {
class Bindings;
}

// Drifts its node at a constant world velocity, for ever.
class Movement : public vb::Behaviour {
public:
    vb::Vec3 movementVector{0.0f};  // world units per second

protected:
    void on_frame() override;
};

// What scripts may reach of Movement (Movement_bindings.cpp).
void bind_Movement(vb::Bindings& bindings);
