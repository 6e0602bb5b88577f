#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace vb {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int id = 0;
    Vec2 position{0.0f};  // pixels, top-left origin
    Vec2 delta{0.0f};     // pixels moved since the last frame
    TouchPhase phase = TouchPhase::Began;
};

enum class Key : std::uint8_t {
    Left, Right, Up, Down, W, A, S, D, Escape, Return, Space, Backspace, Tab, F11, F12, Count
};

// A game controller's buttons, by where they sit (south is A on one pad, a cross on another).
enum class PadButton : std::uint8_t {
    South, East, West, North, LeftShoulder, RightShoulder, Back, Start,
    DpadUp, DpadDown, DpadLeft, DpadRight, Count
};

// One game controller as the device reports it: sticks -1..1 with y up, triggers 0..1.
struct PadState {
    bool connected = false;
    Vec2 left{0.0f};
    Vec2 right{0.0f};
    float left_trigger = 0.0f;
    float right_trigger = 0.0f;
    std::array<bool, static_cast<std::size_t>(PadButton::Count)> buttons{};

    bool held(PadButton b) const { return buttons[static_cast<std::size_t>(b)]; }
};

// A stick position with the dead zone cut out: zero inside `dead_zone` (a fraction of the
// throw), then rising evenly to length 1 at the rim, so a small push still moves slowly.
Vec2 apply_dead_zone(Vec2 stick, float dead_zone);

// What a source reports for one frame: the raw device state, not edges.
struct InputFrame {
    bool pointer_down = false;
    Vec2 pointer_position{0.0f};
    struct RawTouch {
        int id;
        Vec2 position;
    };
    std::vector<RawTouch> touches;  // fingers currently on the screen
    std::array<bool, static_cast<std::size_t>(Key::Count)> keys{};
    Vec2 mouse_delta{0.0f};  // pixels moved this frame
    float wheel = 0.0f;
    std::string text;  // text typed this frame
    Vec2 screen_size{1280.0f, 720.0f};
    PadState pad;
    // Filled in by a service before the frame is stamped (the pad controls), never by a source:
    // analog walking that joins the arrow keys, and a turn of the view in look-area pixels.
    Vec2 walk{0.0f};
    Vec2 look{0.0f};
};

// Copies a source's held state into the frame being stamped, then clears what is reported only
// once (mouse motion, wheel, typed text). No allocation once the buffers have grown.
void pass_frame(InputFrame& held, InputFrame& out);

// Feeds the world's input each frame: the desktop front-end, or a script in tests.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void poll(InputFrame& frame) = 0;
};

// A source whose state is set by hand; it reports the same state every frame until changed,
// except the per-frame mouse delta, wheel and typed text, which are consumed once.
class ScriptedInput final : public InputSource {
public:
    void press(Vec2 p) { state_.pointer_down = true; state_.pointer_position = p; }
    void move(Vec2 p);
    void release() { state_.pointer_down = false; }
    void touch_down(int id, Vec2 p);
    void touch_move(int id, Vec2 p);
    void touch_up(int id);
    void key(Key k, bool down) { state_.keys[static_cast<std::size_t>(k)] = down; }
    void type(std::string_view text) { state_.text += text; }
    void scroll(float wheel) { state_.wheel += wheel; }
    void pad(const PadState& pad) { state_.pad = pad; }
    const PadState& pad() const { return state_.pad; }
    void set_screen_size(Vec2 size) { state_.screen_size = size; }
    void poll(InputFrame& frame) override;

private:
    InputFrame state_;
};

// The input of the current frame, stamped once at its start.
class Input {
public:
    Input();
    void stamp(const InputFrame& frame);

    bool pointer_pressed() const { return pointer_pressed_; }    // went down this frame
    bool pointer_held() const { return frame_.pointer_down; }
    bool pointer_released() const { return pointer_released_; }  // went up this frame
    Vec2 pointer_position() const { return frame_.pointer_position; }

    const std::vector<Touch>& touches() const { return touches_; }
    int touch_count() const { return static_cast<int>(touches_.size()); }

    bool key_held(Key k) const { return frame_.keys[static_cast<std::size_t>(k)]; }
    bool key_pressed(Key k) const { return key_held(k) && !previous_keys_[static_cast<std::size_t>(k)]; }
    // "Horizontal", "Vertical": -1, 0 or 1 from arrows and WASD, or else the analog walk (a
    // pad's stick, -1..1). "Mouse X", "Mouse Y": pointer motion this frame in pixels times 0.1,
    // y up. Any other name reads 0.
    float axis_raw(std::string_view name) const;
    float wheel() const { return frame_.wheel; }
    const std::string& typed_text() const { return frame_.text; }

    Vec2 screen_size() const { return frame_.screen_size; }

    const PadState& pad() const { return frame_.pad; }
    bool pad_pressed(PadButton b) const { return frame_.pad.held(b) && !previous_pad_.held(b); }
    bool pad_released(PadButton b) const { return !frame_.pad.held(b) && previous_pad_.held(b); }
    // This frame's turn of the view from something that is not a pointer, in look-area pixels.
    Vec2 look_delta() const { return frame_.look; }

    // Set by the UI event system during the input stage when the primary pointer is over a
    // blocking UI element, so that world-space pointer handling stands aside.
    bool pointer_over_ui() const { return pointer_over_ui_; }
    void set_pointer_over_ui(bool over) { pointer_over_ui_ = over; }

private:
    bool pointer_over_ui_ = false;
    InputFrame frame_;
    std::array<bool, static_cast<std::size_t>(Key::Count)> previous_keys_{};
    PadState previous_pad_;
    bool previous_pointer_down_ = false;
    bool pointer_pressed_ = false;
    bool pointer_released_ = false;
    std::vector<Touch> touches_;
    std::vector<Touch> previous_touches_;
};

}  // namespace vb
