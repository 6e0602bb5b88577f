/*
 * Forwards to the engine's smooth_damp with kUnlimited as the speed cap.
 */
#include "player/smoothing.h"

#include "engine/tween/smooth_damp.h"

float smooth_toward(float current, float target, float& rate, float smooth_time, float dt) {
    return vb::smooth_damp(current, target, rate, smooth_time, vb::kUnlimited, dt);
}
