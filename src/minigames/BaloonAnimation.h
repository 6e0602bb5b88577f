#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/sequence.h"

namespace vb {
class Bindings;
}

// A decoration that keeps shaking gently while a flappy or brick game runs.
class BaloonAnimation : public vb::Behaviour {
protected:
    void on_enabled() override;

private:
    vb::Sequence Shake();
    bool started_ = false;
};

// What scripts may reach of BaloonAnimation (BaloonAnimation_bindings.cpp).
void bind_BaloonAnimation(vb::Bindings& bindings);
