#pragma once
// The walking and look code smooth through these, in a file of their own: the engine's 3D
// collision and smoothing headers cannot share one translation unit yet (both define
// vb::kUnlimited).

// Critically damped, no speed limit; `rate` is the caller's field, kept between calls.
float smooth_toward(float current, float target, float& rate, float smooth_time, float dt);
