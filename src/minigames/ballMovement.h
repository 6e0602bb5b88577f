#pragma once
#include "engine/core/behaviour.h"

namespace vb {
class Bindings;
}

// The brick breaker's ball: a brick it hits pops. Walls, paddle and the bounce itself are the
// 2D physics' work.
class ballMovement : public vb::Behaviour {
public:
    void on_contact_2d(const vb::Contact2D& contact) override;
};

// What scripts may reach of ballMovement (ballMovement_bindings.cpp).
void bind_ballMovement(vb::Bindings& bindings);
