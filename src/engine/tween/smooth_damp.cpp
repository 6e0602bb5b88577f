/*
 * Moves a float, a vector or an angle toward a target like a damped spring, one step per call. The
 * only state kept between calls is the caller's velocity, so each smoothed value needs its own.
 * The angle forms first swap the target for its nearest equivalent and then use the float form.
 */
#include "engine/tween/smooth_damp.h"

#include <algorithm>
#include <cmath>

namespace vb {

namespace {

// The spring's decay over one step, exp(-omega * dt), by a polynomial that stays stable for any dt.
float decay(float omega, float dt) {
    const float x = omega * dt;
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

}  // namespace

float smooth_damp(float current, float target, float& velocity, float smooth_time, float max_speed, float dt) {
    if (dt <= 0.0f) return current;
    // omega divides by this, so the floor keeps a zero or negative time from giving an infinite or
    // reversed spring.
    smooth_time = std::max(kMinSmoothTime, smooth_time);
    const float omega = 2.0f / smooth_time;
    const float k = decay(omega, dt);
    const float max_change = max_speed * smooth_time;
    // The speed cap limits the gap the spring sees: with max_speed 10 and smooth_time 0.3 it pulls
    // as if the target were at most 3 away.
    const float change = std::clamp(current - target, -max_change, max_change);
    const float goal = current - change;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * k;
    float out = goal + (change + temp) * k;
    // Never step past the real target: stop on it instead.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = 0.0f;
    }
    return out;
}

float smooth_damp(float current, float target, float& velocity, float smooth_time, float dt) {
    return smooth_damp(current, target, velocity, smooth_time, kUnlimited, dt);
}

Vec3 smooth_damp(const Vec3& current, const Vec3& target, Vec3& velocity, float smooth_time, float max_speed,
                 float dt) {
    if (dt <= 0.0f) return current;
    smooth_time = std::max(kMinSmoothTime, smooth_time);
    const float omega = 2.0f / smooth_time;
    const float k = decay(omega, dt);
    Vec3 change = current - target;
    const float max_change = max_speed * smooth_time;
    const float length = glm::length(change);
    // Scaling the whole vector keeps its direction, which a clamp per axis would bend.
    if (length > max_change) change *= max_change / length;
    const Vec3 goal = current - change;
    const Vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * k;
    Vec3 out = goal + (change + temp) * k;
    // Positive once the step has crossed the plane through the target that lies square to the
    // approach.
    if (glm::dot(target - current, out - target) > 0.0f) {
        out = target;
        velocity = Vec3(0.0f);
    }
    return out;
}

Vec3 smooth_damp(const Vec3& current, const Vec3& target, Vec3& velocity, float smooth_time, float dt) {
    return smooth_damp(current, target, velocity, smooth_time, kUnlimited, dt);
}

float smooth_damp_angle(float current, float target, float& velocity, float smooth_time, float max_speed, float dt) {
    // From 350 toward 10 the target becomes 370, so the value climbs 20 instead of falling 340.
    return smooth_damp(current, current + wrap_180(target - current), velocity, smooth_time, max_speed, dt);
}

float smooth_damp_angle(float current, float target, float& velocity, float smooth_time, float dt) {
    return smooth_damp_angle(current, target, velocity, smooth_time, kUnlimited, dt);
}

}  // namespace vb
