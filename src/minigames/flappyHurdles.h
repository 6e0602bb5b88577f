#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace vb {
class Bindings;
class UiRect;
}  // namespace vb

// One hurdle of the flappy game: scrolls left while a game runs, scores while it is past the
// bird, and goes once it has left the field. Its local x counts from the field's right edge.
class flappyHurdles : public vb::Behaviour {
public:
    vb::Ref<vb::UiRect> rect;
    float speed = 150.0f;  // canvas units per second before `scaler`
    float scaler = 1.0f;

protected:
    void on_created() override;
    void on_frame() override;
};

// What scripts may reach of flappyHurdles (flappyHurdles_bindings.cpp).
void bind_flappyHurdles(vb::Bindings& bindings);
