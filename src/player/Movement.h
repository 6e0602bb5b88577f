#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

// Drifts its node at a constant world velocity, for ever.
class Movement : public vb::Behaviour {
public:
    vb::Vec3 movementVector{0.0f};  // world units per second

protected:
    void on_frame() override;
};
