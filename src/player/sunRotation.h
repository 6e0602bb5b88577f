#pragma once
#include "engine/core/behaviour.h"

// Bobs its node up and down and swings it a full turn back and forth, for ever.
class sunRotation : public vb::Behaviour {
protected:
    void on_first_frame() override;
};
