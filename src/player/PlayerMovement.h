#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace vb {
class Bindings;
class CapsuleMover;
class Joystick;
}  // namespace vb

// First-person walking on the player's node, next to its capsule mover. Input is taken relative
// to the camera's heading; the body turns smoothly toward it and always walks along its own
// forward, so a walk curves while it turns. Gravity pulls the body down.
class PlayerMovement : public vb::Behaviour {
public:
    vb::Ref<vb::Node> Camera;  // its world yaw makes the input relative
    vb::Ref<vb::Joystick> joystick;

private:
    vb::Vec3 mVelocity{0.0f};  // fall velocity; only y changes

public:
    float velocity = 3.0f;  // rate of the yaw smoothing, degrees per second
    float dampingFactor = 0.1f;
    float speed = 5.0f;
    float currentSpeed = 0.0f;
    float mGravity = -30.0f;

private:
    float speedVelocity = 0.0f;
    vb::Ref<vb::CapsuleMover> character;

public:
    // Read the keyboard axes while the joystick is not dragged.
    bool isKeyboard = false;

    void on_mover_hit(vb::Node& other) override;

protected:
    void on_created() override;
    void on_frame() override;

private:
    void take_speed_setting();
    bool read_input();
    bool controls_shown() const;
    void turn(const vb::Vec2& dir, float dt);
    void walk(const vb::Vec2& dir, float dt);
    void fall(float dt);

    bool isMove = false;
    vb::Vec2 input{0.0f};
    bool doorOpen = false;
};

// What scripts may reach of PlayerMovement (PlayerMovement_bindings.cpp).
void bind_PlayerMovement(vb::Bindings& bindings);
