#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace vb {
class Bindings;
class Joystick;
class PhysicsBody;
}  // namespace vb
class FixedTouchField;

// On the main camera: stands at the player's floor position at eye height and turns from the
// look input. Position follows after every per-frame update (the player has moved by then);
// rotation is smoothed in the physics steps and applied through the camera's body.
class cameraFollow : public vb::Behaviour {
public:
    float rotationSensitivity = 0.2f;  // degrees per unit of look delta
    vb::Ref<FixedTouchField> touchfield;
    vb::Ref<vb::Joystick> joystick;
    vb::Ref<vb::Node> player;
    float SmoothTime = 0.12f;
    float minX = -60.0f;
    float maxX = 60.0f;
    // True: look from the look area; false: from the mouse axes.
    bool mobileKeyboard = true;

    static constexpr float kEyeHeight = 0.65f;

    // Stands the camera at `eye` looking at `target` at once, with the player under it, so that
    // follow and look carry on from there (the scenario runner's aim).
    void aim_at(const vb::Vec3& eye, const vb::Vec3& target);
    // Turns the wanted view onto `target` from where the camera stands, as a look input would:
    // the smoothing carries the camera round over the next frames and nothing moves.
    void look_toward(const vb::Vec3& target);

protected:
    void on_created() override;
    void on_after_frame() override;
    void on_physics_step() override;

private:
    bool looking() const;
    // Sets the wanted pitch and yaw to look along `dir`; false (nothing changed) for no direction.
    bool want_view_along(const vb::Vec3& dir, float& yaw);

    float xAxis = 22.0f;  // wanted pitch, positive looks down
    float yAxis = 0.0f;   // wanted yaw before the half-turn offset; never wrapped
    vb::Vec3 targetRotation{0.0f};
    vb::Vec3 currentValue{0.0f};
    vb::Ref<vb::PhysicsBody> rb;
    bool followed_ = false;  // has turned the camera at least once
    bool resumeFromPose_ = false;
};

// What scripts may reach of cameraFollow (cameraFollow_bindings.cpp).
void bind_cameraFollow(vb::Bindings& bindings);
