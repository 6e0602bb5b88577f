#pragma once
#include <array>
#include <cstdint>
#include <optional>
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
    Left,
    Right,
    Up,
    Down,
    W,
    A,
    S,
    D,
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    F11,
    F12,
    E,
    B,
    C,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    T,
    U,
    V,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    Shift,
    Ctrl,
    Alt,
    Minus,
    Equals,
    LeftBracket,
    RightBracket,
    Semicolon,
    Apostrophe,
    Comma,
    Period,
    Slash,
    Backslash,
    Grave,
    Insert,
    Delete,
    Home,
    End,
    PageUp,
    PageDown,
    Count
};
inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

// A key's name as saved and as scripts write it ("W", "Up", "PageDown", "Minus"), and what the
// screen shows for it ("W", "Up", "Page Down", "-").
const char* key_name(Key key);
const char* key_label(Key key);
// By name, in any case; nothing for a name no key has.
std::optional<Key> key_from_name(std::string_view name);

// What the keyboard does in the game, each bound to one key the player may change. Walking keeps
// the arrow keys and pausing keeps Escape as well, whatever is bound, so the game can always be
// walked and left.
enum class Action : std::uint8_t {
    WalkForward,
    WalkBack,
    WalkLeft,
    WalkRight,
    Interact,
    ZoomIn,
    ZoomOut,
    Settings,
    Pause,
    Count
};
inline constexpr std::size_t kActionCount = static_cast<std::size_t>(Action::Count);
const char* action_name(Action action);  // "WalkForward"

// A game controller's buttons, by where they sit (south is A on one pad, a cross on another).
enum class PadButton : std::uint8_t {
    South,
    East,
    West,
    North,
    LeftShoulder,
    RightShoulder,
    Back,
    Start,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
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

// What a source reports for one frame: the device state at its end, and what went down and up
// during it, so that a press and a release that both land between two frames still count.
struct InputFrame {
    bool pointer_down = false;
    bool pointer_went_down = false;
    bool pointer_went_up = false;
    Vec2 pointer_position{0.0f};
    struct RawTouch {
        int id;
        Vec2 position;
    };
    std::vector<RawTouch> touches;  // fingers currently on the screen
    std::array<bool, static_cast<std::size_t>(Key::Count)> keys{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> keys_went_down{};
    Vec2 mouse_delta{0.0f};  // pixels moved this frame
    float wheel = 0.0f;
    std::string text;  // text typed this frame
    Vec2 screen_size{1280.0f, 720.0f};
    PadState pad;
    std::array<bool, static_cast<std::size_t>(PadButton::Count)> pad_went_down{};
    // Filled in by a service before the frame is stamped (the pad controls), never by a source:
    // analog walking that joins the arrow keys, a turn of the view in look-area pixels, and
    // actions done by something other than their key (the pad's button for interact).
    Vec2 walk{0.0f};
    Vec2 look{0.0f};
    std::array<bool, kActionCount> actions_went_down{};
};

// Which key does what. A key does at most one action.
class ActionMap {
public:
    ActionMap() { reset(); }

    static Key default_key(Action action);
    // The key an action keeps beside its binding, or nothing.
    static std::optional<Key> fixed_key(Action action);
    // Keys the game keeps for itself: Escape (it also cancels a binding being made), Tab (it steps
    // the settings' tabs), F11 and F12 (the window's full screen and screenshot).
    static bool reserved(Key key);

    Key key(Action action) const { return keys_[static_cast<std::size_t>(action)]; }
    // The action `key` is bound to or kept by, if any.
    std::optional<Action> holder(Key key) const;
    // Binds `key` to `action` and returns nothing; or, when another action holds the key, leaves
    // every binding as it was and returns that action. A reserved key is refused as held by the
    // action it serves (Pause for Escape) or by `action` itself.
    std::optional<Action> bind(Action action, Key key);
    void reset();
    bool is_default() const;
    // Sets a binding unchecked, for reading back a saved set; the reader keeps it consistent.
    void assign(Action action, Key key) { keys_[static_cast<std::size_t>(action)] = key; }

    // Held at the frame's end, or gone down during it, by its bound or kept key.
    bool held(const InputFrame& frame, Action action) const;
    bool went_down(const InputFrame& frame, Action action) const;

private:
    std::array<Key, kActionCount> keys_{};
};

// Copies a source's held state into the frame being stamped, then clears what is reported only
// once (mouse motion, wheel, typed text, what went down and up). No allocation once the buffers
// have grown.
void pass_frame(InputFrame& held, InputFrame& out);

// Feeds the world's input each frame: the desktop front-end, or a script in tests.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void poll(InputFrame& frame) = 0;
};

// A source whose state is set by hand; it reports the same state every frame until changed,
// except the per-frame mouse delta, wheel, typed text and edges, which are consumed once. A press
// and a release with no poll between them are one click in the next frame, as a quick tap is.
class ScriptedInput final : public InputSource {
public:
    void press(Vec2 p);
    void move(Vec2 p);
    void release();
    void touch_down(int id, Vec2 p);
    void touch_move(int id, Vec2 p);
    void touch_up(int id);
    void key(Key k, bool down);
    void type(std::string_view text) { state_.text += text; }
    void scroll(float wheel) { state_.wheel += wheel; }
    void pad(const PadState& pad);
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

    // A quick click reports pressed and released in the same frame, with held false; a release
    // and a new press in one frame report both, with held true: act on the release first.
    bool pointer_pressed() const { return pointer_pressed_; }  // went down this frame
    bool pointer_held() const { return frame_.pointer_down; }
    bool pointer_released() const { return pointer_released_; }  // went up this frame
    // True when this frame's release ended a press made in an earlier frame.
    bool pointer_release_first() const { return pointer_released_ && previous_pointer_down_; }
    Vec2 pointer_position() const { return frame_.pointer_position; }

    const std::vector<Touch>& touches() const { return touches_; }
    int touch_count() const { return static_cast<int>(touches_.size()); }

    bool key_held(Key k) const { return frame_.keys[static_cast<std::size_t>(k)]; }
    // By the action's bound key or the one it keeps; a press also counts when a service did the
    // action for this frame (the pad's button).
    bool action_held(Action a) const;
    bool action_pressed(Action a) const;
    ActionMap& actions() { return actions_; }
    const ActionMap& actions() const { return actions_; }
    // Went down this frame, even when it is up again by the frame's end.
    bool key_pressed(Key k) const {
        const auto i = static_cast<std::size_t>(k);
        return frame_.keys_went_down[i] || (frame_.keys[i] && !previous_keys_[i]);
    }
    // "Horizontal", "Vertical": -1, 0 or 1 from the walking keys (and the arrows), or else the analog walk (a
    // pad's stick, -1..1). "Mouse X", "Mouse Y": pointer motion this frame in pixels times 0.1,
    // y up. Any other name reads 0.
    float axis_raw(std::string_view name) const;
    float wheel() const { return frame_.wheel; }
    const std::string& typed_text() const { return frame_.text; }

    Vec2 screen_size() const { return frame_.screen_size; }

    const PadState& pad() const { return frame_.pad; }
    bool pad_pressed(PadButton b) const { return pad_went_down(frame_, previous_pad_, b); }
    bool pad_released(PadButton b) const { return pad_went_up(frame_, previous_pad_, b); }
    // The rules above for a frame not yet stamped, against the pad as it was the frame before.
    static bool pad_went_down(const InputFrame& frame, const PadState& before, PadButton b) {
        return frame.pad_went_down[static_cast<std::size_t>(b)] || (frame.pad.held(b) && !before.held(b));
    }
    static bool pad_went_up(const InputFrame& frame, const PadState& before, PadButton b) {
        return before.held(b) && (!frame.pad.held(b) || frame.pad_went_down[static_cast<std::size_t>(b)]);
    }
    // This frame's turn of the view from something that is not a pointer, in look-area pixels.
    Vec2 look_delta() const { return frame_.look; }

    // Set by the UI event system during the input stage when the primary pointer is over a
    // blocking UI element, so that world-space pointer handling stands aside.
    bool pointer_over_ui() const { return pointer_over_ui_; }
    void set_pointer_over_ui(bool over) { pointer_over_ui_ = over; }

private:
    bool pointer_over_ui_ = false;
    ActionMap actions_;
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
