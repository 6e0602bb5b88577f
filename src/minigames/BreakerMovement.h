#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace vb {
class Bindings;
class Node;
class UiRect;
struct Template;
}  // namespace vb
class FixedTouchField;

// The brick breaker's controller, on the paddle's node: drags (or the arrow keys) steer the
// paddle, a press launches the ball into a fresh random pattern of bricks, and losing the ball
// or clearing the last brick ends the game. It works in the physics steps.
class BreakerMovement : public vb::Behaviour {
public:
    vb::Ref<FixedTouchField> touchField;
    float xAxis = 0.0f;  // the paddle's wanted x, negated
    vb::Ref<vb::Node> ball;
    vb::Ref<vb::Node> brickParent;
    const vb::Template* brickTemplate = nullptr;
    std::vector<vb::Vec4> brickColor;
    std::string spriteShader = "Sprite";
    vb::Ref<vb::Node> TapToPlay;
    vb::Ref<vb::UiRect> rect;
    vb::Vec2 initPos{0.0f};
    bool start = false;
    float pixelCount = 0.0f;  // the reference canvas's area: the launch is the same in any window

    void gameOver();

protected:
    void on_enabled() override;
    void on_disabled() override;
    void on_after_frame() override;
    void on_physics_step() override;

private:
    void SetUp();
    void Restart();
    void MovePaddle(float dt);
    bool playing() const;
    float pixels_per_unit() const;
    void DestroyBricks();
    void BuildLayout(int layout);
    void BuildRow(int count, float y);

    bool set_up_ = false;
    // Drag deltas arrive each frame and the paddle moves each physics step: every frame's delta
    // is summed here until the next step takes it, at any frame rate.
    float drag_ = 0.0f;
    // A press in a frame without a physics step waits here for the next step.
    bool press_waiting_ = false;
    bool stepped_this_frame_ = false;
};

// What scripts may reach of BreakerMovement (BreakerMovement_bindings.cpp).
void bind_BreakerMovement(vb::Bindings& bindings);
