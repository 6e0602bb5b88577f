#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "engine/tween/tweens.h"

namespace vb::test {

constexpr double kFrame = 1.0 / 60.0;

// A world with one node and the tween service, stepped in 1/60 s frames.
class TweenFixture : public ::testing::Test {
protected:
    World world;
    Tweens& tweens = world.service<Tweens>();
    Node& node = world.create_node("Target");

    void frames(int n) { world.step_frames(n, kFrame); }
    void seconds(double s) { frames(static_cast<int>(std::lround(s / kFrame))); }
};

// Signed angular distance a - b in degrees, in (-180, 180].
inline float angle_diff(float a, float b) { return wrap_180(a - b); }

}  // namespace vb::test
