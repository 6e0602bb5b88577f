#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/sequence.h"

// A decoration that keeps shaking gently while a flappy or brick game runs.
class BaloonAnimation : public vb::Behaviour {
protected:
    void on_enabled() override;

private:
    vb::Sequence Shake();
    bool started_ = false;
};
