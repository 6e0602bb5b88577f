/*
 * Runs the flappy round around the static paused flag. Enabling the node shows the overlay; a held
 * press in on_frame hides it and calls Restart, which clears the flag and starts two sequences,
 * one for the bird's pictures and one for the hurdles. While the round runs, on_frame turns
 * presses into flaps and tilts the bird. Touching a hurdle, leaving the field or disabling the
 * node leads to gameOver, which clears the field and shows the overlay again.
 */
#include "minigames/flappy_movement.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/physics2d/physics2d.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "minigames/minigame_input.h"
#include "ui/SoundManager.h"

bool flappy_movement::paused = true;
float flappy_movement::score = 0.0f;

namespace {

constexpr float kFieldHalfHeight = 360.0f;
constexpr float kFlapTilt = 30.0f;
constexpr float kFallTilt = -20.0f;
constexpr float kFlapTiltRate = 20.0f;
// A flap is one event, not a rate: its tilt is the one a 60 Hz frame gives, at any frame rate.
constexpr float kFlapFrame = 1.0f / 60.0f;
constexpr float kRunningGravity = 150.0f;
constexpr double kFrameTime = 0.08;
constexpr int kHurdleWaits[] = {3, 4, 5};

float screen_scaler(const vb::World& world) {
    const vb::Vec2 screen = world.input().screen_size();
    // Height over width: 1920x1080 gives 0.5625 and is kept, while 2400x1080 gives 0.45 and is
    // raised to 0.55.
    return std::clamp(screen.y / screen.x, 0.55f, 1.0f);
}

SoundManager* sound() { return SoundManager::instance; }

}  // namespace

void flappy_movement::on_enabled() {
    // The panel has just opened, so no flappy round runs; whatever the brick breaker left in the
    // shared flag, this game can start.
    paused = true;
    if (vb::Node* overlay = TapToPlay.get()) overlay->set_active(true);
    if (!set_up_) SetUp();
}

void flappy_movement::on_disabled() { gameOver(); }

void flappy_movement::SetUp() {
    set_up_ = true;
    paused = true;
    bird = node().get<vb::Image>();
    vb::ResourceFolders& folders = world().resources();
    Animation = folders.pictures("MiniGame/BirdAnimation/");
    top = folders.templates("MiniGame/0/");
    bottom = folders.templates("MiniGame/1/");
    scaler = screen_scaler(world());
    rb = node().get<vb::Body2D>();
}

void flappy_movement::on_frame() {
    const float dt = world().time().delta();
    vb::Node* overlay = TapToPlay.get();
    const bool overlay_shown = overlay && overlay->active_in_hierarchy();

    // Tested before the start check below, so the press that starts a round does not also flap in
    // that frame.
    if (minigames::game_pressed(world()) && !paused && !overlay_shown) {
        if (sound()) sound()->MiniGameTapSound();
        if (vb::Body2D* body = rb.get()) body->set_velocity({0.0f, force * scaler * vb::kCanvasUnitsPerMetre});
        const vb::Vec3 at = minigames::place_in_parent(node());
        // A flap also puts the bird back at x 0, keeping its height.
        minigames::set_place_in_parent(node(), {0.0f, at.y, 0.0f});
        // Closes 20/60, a third, of the gap to the flap tilt: from -20 degrees one flap gives
        // about -3.3.
        z += (kFlapTilt - z) * std::min(1.0f, kFlapTiltRate * kFlapFrame);
        ShowScore();
    } else {
        // The cap at 1 keeps a frame longer than a second from tilting past the target.
        z += (kFallTilt - z) * std::min(1.0f, dt);
    }

    node().set_euler({0.0f, 0.0f, z});

    if (overlay_shown) {
        if (vb::Body2D* body = rb.get()) body->set_gravity_scale(0.0f);
        if (minigames::game_held(world()) && paused) {
            overlay->set_active(false);
            Restart();
        }
    } else if (vb::Body2D* body = rb.get()) {
        body->set_gravity_scale(kRunningGravity);
    }

    const float y = minigames::place_in_parent(node()).y;
    // Falling out ends only a running round, while rising out resets the bird even when paused.
    if ((!paused && y < -kFieldHalfHeight) || y > kFieldHalfHeight) gameOver();
}

void flappy_movement::Restart() {
    // Cleared before the sequences start, because both end themselves once they find it set.
    paused = false;
    start_sequence(FlightFrames());
    scaler = std::clamp(scaler, 0.55f, 1.0f);
    start_sequence(Hurdles());
}

vb::Sequence flappy_movement::FlightFrames() {
    for (;;) {
        for (const vb::Picture* frame : Animation) {
            co_await vb::wait(kFrameTime);
            if (vb::Image* image = bird.get()) image->set_picture(frame);
        }
        // An empty list must leave here: the inner loop would never wait, and the outer one would
        // spin for ever.
        if (paused || Animation.empty()) co_return;
    }
}

vb::Sequence flappy_movement::Hurdles() {
    for (;;) {
        vb::Random& random = world().random();
        // Top and bottom are checked separately, so a missing list or container on one side does
        // not stop the other.
        if (!top.empty() && topHurdles)
            world().instantiate(*top[std::size_t(random.range(0, int(top.size())))], topHurdles.get());
        if (!bottom.empty() && BottomHurdles) {
            world().instantiate(*bottom[std::size_t(random.range(0, int(bottom.size())))], BottomHurdles.get());
        }
        co_await vb::wait(kHurdleWaits[random.range(0, 3)]);
        if (paused) co_return;
    }
}

void flappy_movement::on_contact_2d(const vb::Contact2D& contact) {
    if (contact.phase != vb::ContactPhase::Enter || !contact.other) return;
    // A contact after the round has ended is ignored, so it neither plays the fail sound nor
    // resets again.
    if (contact.other->tag() != "hurdles" || paused) return;
    if (sound()) sound()->MiniGameFailSound();
    gameOver();
}

void flappy_movement::ShowScore() {
    vb::Node* holder = scoreText.get();
    vb::Node* text = holder ? holder->child(0) : nullptr;
    if (vb::TextLabel* label = text ? text->get<vb::TextLabel>() : nullptr) {
        label->set_text(std::to_string(static_cast<int>(score)));
    }
}

void flappy_movement::gameOver() {
    // Zeroed before ShowScore, so the label goes back to 0 too.
    score = 0.0f;
    ShowScore();
    paused = true;
    if (vb::Body2D* body = rb.get()) body->set_velocity({0.0f, 0.0f});
    // Ends both sequences even in mid-wait; a quick restart would clear paused again and leave the
    // old ones running beside the new.
    stop_all_sequences();
    minigames::set_place_in_parent(node(), {0.0f, 0.0f, 0.0f});
    for (vb::Node* container : {topHurdles.get(), BottomHurdles.get()}) {
        if (!container) continue;
        // Outside a frame a node goes at once, so the last goes first.
        for (std::size_t i = container->child_count(); i-- > 0;) world().destroy(*container->child(i));
    }
    if (vb::Node* overlay = TapToPlay.get()) overlay->set_active(true);
}
