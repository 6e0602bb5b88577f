/*
 * Scrolls a hurdle left while the shared paused flag is clear and destroys it beyond the far
 * limit. The shared score grows by frame time, so it counts seconds spent past the scoring line.
 */
#include "minigames/flappyHurdles.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/ui_rect.h"
#include "minigames/flappy_movement.h"

namespace {

constexpr float kScoreFromX = -640.0f;
constexpr float kGoneAtX = -1280.0f;
constexpr float kWidestRatio = 2.0f;
constexpr float kWidestScaler = 3.0f;

}  // namespace

void flappyHurdles::on_created() {
    rect = node().get<vb::UiRect>();
    const vb::Vec2 screen = world().input().screen_size();
    const float ratio = screen.x / screen.y;
    // A 1920 by 1080 screen gives 1.78, about 267 units per second at the default speed; above 2
    // the factor jumps to 3.
    scaler = ratio > kWidestRatio ? kWidestScaler : ratio;
}

void flappyHurdles::on_frame() {
    const float dt = world().time().delta();
    vb::Vec3 at = node().local_position();
    if (!flappy_movement::paused) {
        at.x -= speed * scaler * dt;
        node().set_local_position(at);
    }
    if (at.x < kGoneAtX) world().destroy(node());
    if (at.x < kScoreFromX) flappy_movement::score += dt;
}
