#include "minigames/BreakerMovement.h"

#include <algorithm>
#include <string>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/physics2d/physics2d.h"
#include "engine/scene3d/material.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "minigames/flappy_movement.h"
#include "minigames/minigame_input.h"
#include "player/FixedTouchField.h"
#include "ui/SoundManager.h"

namespace {

constexpr float kPaddleReach = 590.0f;
constexpr float kPaddleFollowRate = 10.0f;
// The arrow keys move the wanted x this fast, canvas units per second.
constexpr float kKeySpeed = 900.0f;
constexpr float kFieldBottom = -360.0f;
constexpr float kLaunchDivisor = 25.0f;
// The ball is launched as on the canvas's reference screen, whatever the window's pixels: the
// field is laid out in canvas units, so a launch measured in pixels made a large window's ball
// too fast to play.
constexpr float kCanvasWidth = 1280.0f;
constexpr float kCanvasHeight = 720.0f;
constexpr float kRowStep = 60.0f;
constexpr float kBrickStep = 100.0f;

SoundManager* sound() { return SoundManager::instance; }

void show(vb::Node* node, bool on) {
    if (node) node->set_active(on);
}

}  // namespace

void BreakerMovement::on_enabled() {
    show(TapToPlay.get(), true);
    if (!set_up_) SetUp();
}

void BreakerMovement::on_disabled() { DestroyBricks(); }

void BreakerMovement::SetUp() {
    set_up_ = true;
    pixelCount = kCanvasWidth * kCanvasHeight;
    rect = node().get<vb::UiRect>();
    if (vb::Node* b = ball.get()) initPos = vb::Vec2(minigames::place_in_parent(*b));
}

void BreakerMovement::on_after_frame() {
    FixedTouchField* field = touchField.get();
    if (field && field->Pressed && field->node().active_in_hierarchy()) drag_ += field->TouchDist.x / pixels_per_unit();
    if (!stepped_this_frame_ && minigames::game_pressed(world())) press_waiting_ = true;
    stepped_this_frame_ = false;
}

void BreakerMovement::on_physics_step() {
    const float dt = world().time().delta();
    const bool pressed = minigames::game_pressed(world()) || press_waiting_;
    press_waiting_ = false;
    stepped_this_frame_ = true;

    MovePaddle(dt);

    if (start) {
        vb::Node* bricks = brickParent.get();
        vb::Node* b = ball.get();
        // A missing brick parent counts as cleared, so such a round ends at the next step.
        const bool cleared = !bricks || bricks->child_count() == 0;
        const bool lost = b && minigames::place_in_parent(*b).y < kFieldBottom;
        if (cleared || lost) {
            gameOver();
            if (sound()) sound()->MiniGameFailSound();
            // gameOver has just shown the overlay and cleared start, so without this return a
            // press in the same step would start a new round at once.
            return;
        }
    }

    vb::Node* overlay = TapToPlay.get();
    if (!start && overlay && overlay->active_in_hierarchy() && pressed) Restart();
}

// Screen pixels per canvas unit of the paddle's field, so that a drag across the same part of the
// field moves the paddle as far in any window.
float BreakerMovement::pixels_per_unit() const {
    const vb::Node* field = node().parent();
    const float ppu = field ? vb::ui_frame(*field).pixels_per_unit : 1.0f;
    return ppu > 0.0f ? ppu : 1.0f;
}

// The paddle waits under the start card: only a running game steers it.
bool BreakerMovement::playing() const {
    const vb::Node* overlay = TapToPlay.get();
    return start && !(overlay && overlay->active_in_hierarchy());
}

void BreakerMovement::MovePaddle(float dt) {
    FixedTouchField* field = touchField.get();
    const bool field_shown = playing() && field && field->node().active_in_hierarchy();
    const bool dragging = field_shown && field->Pressed;
    const float keys = field_shown ? world().input().axis_raw("Horizontal") : 0.0f;
    if (!dragging) drag_ = 0.0f;
    if (!dragging && keys == 0.0f) return;
    xAxis = std::clamp(xAxis - drag_ - keys * kKeySpeed * dt, -kPaddleReach, kPaddleReach);
    drag_ = 0.0f;
    const vb::Vec3 at = node().local_position();
    const vb::Vec3 wanted{-xAxis, 0.0f, 0.0f};
    node().set_local_position(at + (wanted - at) * std::min(1.0f, kPaddleFollowRate * dt));
}

void BreakerMovement::Restart() {
    start = true;
    show(TapToPlay.get(), false);
    flappy_movement::paused = false;
    node().set_local_position({0.0f, 0.0f, 0.0f});
    xAxis = 0.0f;
    drag_ = 0.0f;
    if (vb::Body2D* body = ball ? ball->get<vb::Body2D>() : nullptr) {
        body->add_force({0.0f, pixelCount * (kCanvasHeight / kCanvasWidth) / kLaunchDivisor});
    }
    if (FixedTouchField* field = touchField.get()) field->node().set_active(true);
    BuildLayout(world().random().range(0, 3));
}

void BreakerMovement::gameOver() {
    xAxis = 0.0f;
    show(TapToPlay.get(), true);
    if (vb::Node* b = ball.get()) {
        if (vb::Body2D* body = b->get<vb::Body2D>()) {
            // The ball is stopped before it is put back, so that it doesn't carry the old motion
            // into the next round.
            body->set_angular_velocity(0.0f);
            body->set_velocity({0.0f, 0.0f});
        }
        minigames::set_place_in_parent(*b, {initPos.x, initPos.y, 0.0f});
    }
    if (FixedTouchField* field = touchField.get()) field->node().set_active(false);
    flappy_movement::paused = true;
    start = false;
    DestroyBricks();
}

void BreakerMovement::DestroyBricks() {
    vb::Node* bricks = brickParent.get();
    if (!bricks) return;
    // Outside a frame a node goes at once, so the last goes first.
    for (std::size_t i = bricks->child_count(); i-- > 0;) world().destroy(*bricks->child(i));
}

// Rows run down from y = 0, each centred on x = 0: a pyramid (1, 3, ...), the pyramid upside
// down without its widest row, or both together as a diamond.
void BreakerMovement::BuildLayout(int layout) {
    // For r = 3 the pyramid has rows of 1, 3, 5, the upside-down one 3, 1, and the diamond 1, 3,
    // 5, 3, 1, which is 13 bricks. For r = 2 the upside-down one is a single brick.
    const int r = world().random().range_inclusive(2, 3);
    // Shared by both loops, so the diamond's lower half carries on below its upper half.
    float y = 0.0f;
    if (layout == 0 || layout == 2) {
        for (int n = 1; n <= 2 * r - 1; n += 2, y -= kRowStep) BuildRow(n, y);
    }
    if (layout == 1 || layout == 2) {
        for (int n = 2 * r - 3; n >= 1; n -= 2, y -= kRowStep) BuildRow(n, y);
    }
}

void BreakerMovement::BuildRow(int count, float y) {
    vb::Node* parent = brickParent.get();
    if (!parent || !brickTemplate) return;
    // Five bricks start at -200 and end at 200, in steps of 100.
    const float first = -float(count - 1) * kBrickStep * 0.5f;
    for (int i = 0; i < count; ++i) {
        vb::Node& brick = world().instantiate(*brickTemplate, parent);
        // One material per brick, so a picked colour doesn't spread to the others.
        auto material = vb::Material::create(spriteShader);
        if (!brickColor.empty()) {
            const auto pick = std::size_t(world().random().range(0, int(brickColor.size())));
            material->set_color(vb::kSpriteColor, brickColor[pick]);
        }
        // Numbered within the row, so the names repeat from row to row.
        material->set_name("Mat_" + std::to_string(i + 1));
        if (vb::Image* image = brick.get<vb::Image>()) image->set_material(std::move(material));
        brick.set_local_position({first + float(i) * kBrickStep, y, 0.0f});
    }
}
