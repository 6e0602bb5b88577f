#include "player/cameraFollow.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/scene3d/physics3d.h"
#include "player/FixedTouchField.h"
#include "player/smoothing.h"

void cameraFollow::on_created() { rb = node().get<vb::PhysicsBody>(); }

bool cameraFollow::looking() const {
    const FixedTouchField* field = touchfield.get();
    return field && field->node().active_in_hierarchy();
}

void cameraFollow::on_after_frame() {
    if (!looking()) return;
    const vb::Input& in = world().input();
    const vb::Vec2 look = mobileKeyboard ? touchfield->TouchDist : vb::Vec2(in.axis_raw("Mouse X"), in.axis_raw("Mouse Y"));
    yAxis += look.x * rotationSensitivity;
    const float pitchDelta = look.y * rotationSensitivity;
    xAxis = std::clamp(xAxis - pitchDelta, minX, maxX);

    if (vb::Node* body = player.get()) {
        const vb::Vec3 feet = body->position();
        const vb::Vec3 target(feet.x, kEyeHeight, feet.z);
        const vb::Vec3 current = node().position();
        const float t = std::clamp(10.0f * world().time().delta(), 0.0f, 1.0f);
        node().set_position(current + (target - current) * t);
    }
}

void cameraFollow::on_physics_step() {
    if (!looking()) return;
    const float dt = world().time().delta();
    const vb::Vec3 wanted(xAxis, yAxis + 180.0f, 0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        targetRotation[axis] = smooth_toward(targetRotation[axis], wanted[axis], currentValue[axis], SmoothTime, dt);
    }
    const vb::Quat rotation = vb::euler_to_quat(targetRotation);
    if (vb::PhysicsBody* body = rb.get()) {
        body->move_rotation(rotation);
    } else {
        node().set_rotation(rotation);
    }
}
