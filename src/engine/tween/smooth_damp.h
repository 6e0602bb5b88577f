#pragma once
#include <limits>

#include "engine/core/math.h"

namespace vb {

inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();
inline constexpr float kMinSmoothTime = 1e-4f;

// Critically damped smoothing toward `target`: no overshoot, most of the way there after about
// `smooth_time` seconds. `velocity` is the caller's field, kept between calls; `max_speed` caps
// the rate; `dt` is the frame's time step (nothing moves when it is 0).
float smooth_damp(float current, float target, float& velocity, float smooth_time, float max_speed, float dt);
float smooth_damp(float current, float target, float& velocity, float smooth_time, float dt);
Vec3 smooth_damp(const Vec3& current, const Vec3& target, Vec3& velocity, float smooth_time, float max_speed, float dt);
Vec3 smooth_damp(const Vec3& current, const Vec3& target, Vec3& velocity, float smooth_time, float dt);
// Angles in degrees; takes the shortest way round. The result is not wrapped.
float smooth_damp_angle(float current, float target, float& velocity, float smooth_time, float max_speed, float dt);
float smooth_damp_angle(float current, float target, float& velocity, float smooth_time, float dt);

}  // namespace vb
