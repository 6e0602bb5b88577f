#pragma once
#include "engine/core/input.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

class SoundManager;

namespace vb {
class Joystick;
}

namespace vb::game {

// Plays the game with a game controller alone, in the window and in a script alike. Where the
// walking controls are shown (and no window lies over the centre dot), the left stick walks, the
// right stick looks and the south button acts on what the centre dot is on, as the interact key. Elsewhere (the
// desktop, the shop, the bench, a mini-game) the left stick moves a visible cursor that is the pointer, the south
// button is its press and the right stick scrolls. The shoulders and triggers zoom like the mouse wheel; start is
// Escape (the pause controls back out or pause), and opens and closes the settings where nothing backs out. Moving or
// clicking the mouse hands the pointer back to it. The scenes hand it what it acts on as they build it: the settings
// object and the on-screen stick of the walking controls; without them start does nothing and the pad only points.
class PadControls final : public Service {
public:
    static constexpr float kDeadZone = 0.2f;
    static constexpr float kLookPixelsPerSecond = 900.0f;    // a full right stick turns 180 degrees a second
    static constexpr float kCursorScreensPerSecond = 0.9f;   // screen heights at full deflection
    static constexpr float kScrollNotchesPerSecond = 12.0f;  // right stick, on canvases
    static constexpr float kZoomNotchesPerSecond = 6.0f;     // shoulders and triggers

    // Adds the service to the world once; the scenes call it when they are registered.
    static PadControls& install(World& world);
    // For the scene builders: each does nothing in a world without the service (a fixture).
    static void use_settings(World& world, SoundManager& settings);
    static void use_walking_controls(World& world, Joystick& stick);

    void set_settings(SoundManager& settings);
    void set_walking_controls(Joystick& stick);

    void on_input_frame(World& world, InputFrame& frame) override;

    // Where the pad's cursor is (pixels, top-left origin) and whether it is the pointer now.
    Vec2 cursor() const { return cursor_; }
    bool cursor_shown() const { return owns_pointer_ && !walking_; }

private:
    void walk_and_look(InputFrame& frame, const PadState& pad, float dt);
    void move_cursor(InputFrame& frame, const PadState& pad, float dt);
    void zoom(InputFrame& frame, const PadState& pad, float dt) const;
    bool walking_controls_in_charge(World& world, Vec2 centre) const;
    void open_settings() const;
    void show_cursor(World& world, const InputFrame& frame);
    void hide_cursor();
    void reset();

    bool walking_ = false;
    bool owns_pointer_ = false;
    Vec2 cursor_{-1.0f};
    PadState previous_;
    Vec2 device_pointer_{0.0f};
    bool device_down_ = false;
    Ref<Node> cursor_node_;
    Ref<SoundManager> settings_;
    Ref<Joystick> stick_;
};

}  // namespace vb::game
