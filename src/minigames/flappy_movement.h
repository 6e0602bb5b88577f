#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace vb {
class Bindings;
class Body2D;
class Image;
class Node;
struct Picture;
struct Template;
}  // namespace vb

// The flappy game's controller, on the bird's node: a tap kicks the bird up, gravity pulls it
// down, pairs of hurdles scroll in from the right. Positions are the panel's canvas units; the
// field spans y -360..360.
class flappy_movement : public vb::Behaviour {
public:
    // Shared with the brick breaker: true while no game runs.
    static bool paused;
    static float score;

    // Upward speed of a tap before `scaler`, metres per second of the 2D physics.
    float force = 10.0f;
    vb::Ref<vb::Body2D> rb;
    vb::Ref<vb::Node> topHurdles;
    vb::Ref<vb::Node> BottomHurdles;
    vb::Ref<vb::Node> TapToPlay;
    vb::Ref<vb::Node> scoreText;  // child 0 holds the text
    std::vector<const vb::Template*> top;
    std::vector<const vb::Template*> bottom;
    std::vector<const vb::Picture*> Animation;
    vb::Ref<vb::Image> bird;
    float z = 0.0f;
    float scaler = 1.0f;

    void gameOver();
    void on_contact_2d(const vb::Contact2D& contact) override;

protected:
    void on_enabled() override;
    void on_disabled() override;
    void on_frame() override;

private:
    void SetUp();
    void Restart();
    void ShowScore();
    vb::Sequence FlightFrames();
    vb::Sequence Hurdles();

    bool set_up_ = false;
};

// What scripts may reach of flappy_movement (flappy_movement_bindings.cpp).
void bind_flappy_movement(vb::Bindings& bindings);
