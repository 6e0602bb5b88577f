/*
 * From the first enabling on, starts another rotation shake on its node every tenth of a second,
 * until it finds flappy_movement::paused set.
 */
#include "minigames/BaloonAnimation.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "minigames/flappy_movement.h"

namespace {

const vb::Vec3 kAmplitude{0.0f, 0.0f, 2.0f};
constexpr float kShakeTime = 5.0f;
constexpr double kShakeEvery = 0.1;

}  // namespace

void BaloonAnimation::on_enabled() {
    // started_ is never reset, so enabling again starts no second loop, even after the first has
    // ended.
    if (started_) return;
    started_ = true;
    start_sequence(Shake());
}

vb::Sequence BaloonAnimation::Shake() {
    for (;;) {
        world().service<vb::Tweens>().shake_rotation(node(), kAmplitude, kShakeTime);
        co_await vb::wait(kShakeEvery);
        if (flappy_movement::paused) co_return;
    }
}
