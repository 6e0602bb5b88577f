/*
 * Keeps a wanted pitch and yaw in xAxis and yAxis and eases the camera toward them. on_after_frame
 * adds the look input to these angles and draws the camera to the player's eye point;
 * on_physics_step smooths targetRotation toward them and applies it to the body, or to the node if
 * there is none. Both do nothing while the touch field is missing or hidden. aim_at and
 * look_toward set the same angles from a direction, and aim_at also skips the smoothing.
 */
#include "player/cameraFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/scene3d/physics3d.h"
#include "engine/tween/smooth_damp.h"
#include "player/FixedTouchField.h"
#include "ui/SoundManager.h"

void cameraFollow::on_created() { rb = node().get<vb::PhysicsBody>(); }

bool cameraFollow::looking() const {
    const FixedTouchField* field = touchfield.get();
    return field && field->node().active_in_hierarchy();
}

void cameraFollow::on_after_frame() {
    if (!looking()) return;
    const vb::Input& in = world().input();
    const vb::Vec2 look =
        (mobileKeyboard ? touchfield->TouchDist : vb::Vec2(in.axis_raw("Mouse X"), in.axis_raw("Mouse Y"))) +
        in.look_delta();
    yAxis += look.x * rotationSensitivity;
    const bool inverted = SoundManager::instance && SoundManager::instance->InvertLook;
    const float pitchDelta = look.y * rotationSensitivity * (inverted ? -1.0f : 1.0f);
    // Positive pitch looks down, so an upward look is subtracted; inversion flips this axis only.
    xAxis = std::clamp(xAxis - pitchDelta, minX, maxX);

    if (vb::Node* body = player.get()) {
        const vb::Vec3 feet = body->position();
        const vb::Vec3 target(feet.x, kEyeHeight, feet.z);
        const vb::Vec3 current = node().position();
        // At 0.02 s the camera covers a fifth of the gap; from 0.1 s on it arrives without
        // overshooting.
        const float t = std::clamp(10.0f * world().time().delta(), 0.0f, 1.0f);
        node().set_position(current + (target - current) * t);
    }
}

void cameraFollow::on_physics_step() {
    if (!looking()) {
        resumeFromPose_ = followed_;
        return;
    }
    const float dt = world().time().delta();
    const vb::Vec3 wanted(xAxis, yAxis + 180.0f, 0.0f);
    if (resumeFromPose_) {
        // Others turned the camera while the look was off; ease back from there instead of
        // jumping to where the smoothing stood before.
        const vb::Vec3 pose = node().euler();
        // Takes the pose angles nearest the wanted ones: a yaw of 350 against a wanted 10 becomes
        // -10, a turn of 20 degrees instead of 340.
        targetRotation = wanted + vb::Vec3(vb::wrap_180(pose.x - wanted.x), vb::wrap_180(pose.y - wanted.y),
                                           vb::wrap_180(pose.z - wanted.z));
        currentValue = vb::Vec3(0.0f);
        resumeFromPose_ = false;
    }
    followed_ = true;
    for (int axis = 0; axis < 3; ++axis) {
        targetRotation[axis] = vb::smooth_damp(targetRotation[axis], wanted[axis], currentValue[axis], SmoothTime, dt);
    }
    const vb::Quat rotation = vb::euler_to_quat(targetRotation);
    if (vb::PhysicsBody* body = rb.get()) {
        body->move_rotation(rotation);
    } else {
        node().set_rotation(rotation);
    }
}

bool cameraFollow::want_view_along(const vb::Vec3& dir, float& yaw) {
    const float length = glm::length(dir);
    if (length < 1e-5f) return false;
    yaw = glm::degrees(std::atan2(dir.x, dir.z));
    // The clamp keeps a rounding error from taking the ratio outside the range of asin.
    const float pitch = glm::degrees(std::asin(std::clamp(-dir.y / length, -1.0f, 1.0f)));
    // Keep the wanted yaw unwrapped: the nearest equivalent of the new heading.
    yAxis += vb::wrap_180((yaw - 180.0f) - yAxis);
    xAxis = std::clamp(pitch, minX, maxX);
    return true;
}

void cameraFollow::aim_at(const vb::Vec3& eye, const vb::Vec3& target) {
    float yaw = 0.0f;
    if (!want_view_along(target - eye, yaw)) return;
    // With the smoothed angles equal to the wanted ones and the rates at zero, the next physics
    // step has nothing left to ease.
    targetRotation = vb::Vec3(xAxis, yAxis + 180.0f, 0.0f);
    currentValue = vb::Vec3(0.0f);
    node().set_position(eye);
    node().set_rotation(vb::euler_to_quat(targetRotation));
    if (vb::Node* body = player.get()) {
        body->set_position(vb::Vec3(eye.x, body->position().y, eye.z));
        body->set_euler(vb::Vec3(0.0f, yaw, 0.0f));
    }
}

void cameraFollow::look_toward(const vb::Vec3& target) {
    float yaw = 0.0f;
    want_view_along(target - node().position(), yaw);
}
