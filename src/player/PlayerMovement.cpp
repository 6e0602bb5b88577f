#include "player/PlayerMovement.h"

#include <algorithm>
#include <cmath>

#include "core/GlobalValues.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/scene3d/physics3d.h"
#include "engine/tween/smooth_damp.h"
#include "engine/tween/tweens.h"
#include "engine/ui/event_system.h"
#include "engine/ui/joystick.h"
#include "ui/SoundManager.h"

namespace {
constexpr float kSpeedSmoothTime = 0.1f;
constexpr float kWalkScale = 0.33f;
}  // namespace

void PlayerMovement::on_created() {
    character = node().get<vb::CapsuleMover>();
    if (vb::CapsuleMover* mover = character.get()) mover->set_detect_collisions(true);
    if (vb::Joystick* stick = joystick.get()) stick->set_dead_zone(0.25f);
}

void PlayerMovement::on_frame() {
    const float dt = world().time().delta();
    take_speed_setting();
    if (!read_input()) return;

    vb::Vec2 dir(0.0f);
    // Only the direction is kept, so a half-pushed stick walks at full speed and diagonal keys are
    // no faster. The length test keeps a zero vector out of normalize.
    if (glm::length(input) > 1e-5f) dir = glm::normalize(input);
    if (glm::dot(dir, dir) >= 1e-10f) turn(dir, dt);
    // Runs without input too, so the walking speed eases down to zero instead of stopping dead.
    walk(dir, dt);
    fall(dt);
}

// A new speed from the settings panel counts only once the panel has closed.
void PlayerMovement::take_speed_setting() {
    if (!GlobalValues::AllowSpeedUpdate || !GlobalValues::isProfileClose) return;
    if (SoundManager* settings = SoundManager::instance) speed = settings->SpeedSliderCurrentVal;
    GlobalValues::AllowSpeedUpdate = false;
}

// False until input has first been read: the player neither walks nor falls before that.
bool PlayerMovement::read_input() {
    if (GlobalValues::joyStick && joystick) {
        input = joystick->direction();
        isMove = true;
    } else if (isKeyboard) {
        // Keys walk only while the walking controls are shown, as the stick does; otherwise
        // typing on the shop computer or pressing arrows at the bench would walk the player off;
        // nor while a text field (the settings' name) has the keys.
        const vb::Input& in = world().input();
        const auto* events = world().find_service<vb::EventSystem>();
        const bool typing = events && events->typing();
        input =
            controls_shown() && !typing ? vb::Vec2(in.axis_raw("Horizontal"), in.axis_raw("Vertical")) : vb::Vec2(0.0f);
        isMove = true;
    }
    return isMove;
}

bool PlayerMovement::controls_shown() const {
    const vb::Joystick* stick = joystick.get();
    return !stick || stick->node().active_in_hierarchy();
}

void PlayerMovement::turn(const vb::Vec2& dir, float dt) {
    const float cameraYaw = Camera ? Camera->euler().y : 0.0f;
    // With x first, atan2 measures from straight ahead: input (0, 1) gives 0 degrees and (1, 0)
    // gives 90.
    const float wanted = glm::degrees(std::atan2(dir.x, dir.y)) + cameraYaw;
    const float current = node().euler().y;
    // Takes the short way round: from 350 to a wanted 10 the target becomes 370, a turn of 20
    // degrees rather than 340 back.
    const float target = current + vb::wrap_180(wanted - current);
    const float yaw = vb::smooth_damp(current, target, velocity, dampingFactor, dt);
    node().set_euler(vb::Vec3(0.0f, yaw, 0.0f));
}

void PlayerMovement::walk(const vb::Vec2& dir, float dt) {
    const float wantedSpeed = speed * kWalkScale * glm::length(dir);
    currentSpeed = vb::smooth_damp(currentSpeed, wantedSpeed, speedVelocity, kSpeedSmoothTime, dt);
    if (vb::CapsuleMover* mover = character.get()) {
        // At speed 5 the smoothed value settles at 1.65, and doubling the frame time makes that
        // 3.3 units per second. The clamp takes effect on frames longer than half a second.
        mover->move(node().forward() * currentSpeed * std::clamp(2.0f * dt, 0.0f, 1.0f));
    }
}

void PlayerMovement::fall(float dt) {
    vb::CapsuleMover* mover = character.get();
    mVelocity.y += mGravity * dt;
    if (!mover) return;
    mover->move(mVelocity * dt);
    // Clearing the speed on the ground stops it from building up while standing. The next frame
    // adds gravity again before moving, so the body is still pressed down.
    if (mover->is_grounded() && mVelocity.y < 0.0f) mVelocity.y = 0.0f;
}

void PlayerMovement::on_mover_hit(vb::Node& other) {
    // The flag keeps repeated contacts from starting the door's turn again.
    if (doorOpen || other.name() != "Door") return;
    vb::tweens::rotate_to(other, {{"y", -110.0f}, {"time", 0.5f}, {"easetype", "linear"}});
    doorOpen = true;
}
