/*
 * Collects raw key, pointer, touch and pad state and turns it into per-frame input with presses,
 * releases and touch phases. ScriptedInput gathers events in state_ between polls, and poll hands
 * them over through pass_frame, which clears whatever may be seen only once. Input::stamp then
 * compares the new frame with the one before it. ActionMap sits on top and translates actions into
 * keys, where some actions also keep a fixed key that no rebinding removes.
 */
#include "engine/core/input.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace vb {
namespace {

struct KeyNames {
    const char* name;
    const char* label;
};
// In the order of Key.
constexpr KeyNames kKeyNames[] = {
    {"Left", "Left"},
    {"Right", "Right"},
    {"Up", "Up"},
    {"Down", "Down"},
    {"W", "W"},
    {"A", "A"},
    {"S", "S"},
    {"D", "D"},
    {"Escape", "Esc"},
    {"Return", "Enter"},
    {"Space", "Space"},
    {"Backspace", "Backspace"},
    {"Tab", "Tab"},
    {"F11", "F11"},
    {"F12", "F12"},
    {"E", "E"},
    {"B", "B"},
    {"C", "C"},
    {"F", "F"},
    {"G", "G"},
    {"H", "H"},
    {"I", "I"},
    {"J", "J"},
    {"K", "K"},
    {"L", "L"},
    {"M", "M"},
    {"N", "N"},
    {"O", "O"},
    {"P", "P"},
    {"Q", "Q"},
    {"R", "R"},
    {"T", "T"},
    {"U", "U"},
    {"V", "V"},
    {"X", "X"},
    {"Y", "Y"},
    {"Z", "Z"},
    {"0", "0"},
    {"1", "1"},
    {"2", "2"},
    {"3", "3"},
    {"4", "4"},
    {"5", "5"},
    {"6", "6"},
    {"7", "7"},
    {"8", "8"},
    {"9", "9"},
    {"F1", "F1"},
    {"F2", "F2"},
    {"F3", "F3"},
    {"F4", "F4"},
    {"F5", "F5"},
    {"F6", "F6"},
    {"F7", "F7"},
    {"F8", "F8"},
    {"F9", "F9"},
    {"F10", "F10"},
    {"Shift", "Shift"},
    {"Ctrl", "Ctrl"},
    {"Alt", "Alt"},
    {"Minus", "-"},
    {"Equals", "="},
    {"LeftBracket", "["},
    {"RightBracket", "]"},
    {"Semicolon", ";"},
    {"Apostrophe", "'"},
    {"Comma", ","},
    {"Period", "."},
    {"Slash", "/"},
    {"Backslash", "\\"},
    {"Grave", "`"},
    {"Insert", "Insert"},
    {"Delete", "Delete"},
    {"Home", "Home"},
    {"End", "End"},
    {"PageUp", "Page Up"},
    {"PageDown", "Page Down"},
};
// This checks the length only: two swapped rows would still compile and give both keys the wrong
// name.
static_assert(std::size(kKeyNames) == kKeyCount);

constexpr const char* kActionNames[] = {"WalkForward", "WalkBack", "WalkLeft", "WalkRight", "Interact",
                                        "ZoomIn",      "ZoomOut",  "Settings", "Pause"};
static_assert(std::size(kActionNames) == kActionCount);

// In the order of Action, like kActionNames; the order is not checked by the compiler.
constexpr Key kDefaultKeys[] = {Key::W, Key::S, Key::A, Key::D, Key::E, Key::Equals, Key::Minus, Key::O, Key::Escape};
static_assert(std::size(kDefaultKeys) == kActionCount);

bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast matters: tolower is undefined for a negative char, which a byte above
               // 127 can be.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool down_in(const InputFrame& frame, Key key) { return frame.keys_went_down[static_cast<std::size_t>(key)]; }
bool held_in(const InputFrame& frame, Key key) { return frame.keys[static_cast<std::size_t>(key)]; }

}  // namespace

const char* key_name(Key key) { return key < Key::Count ? kKeyNames[static_cast<std::size_t>(key)].name : ""; }

const char* key_label(Key key) { return key < Key::Count ? kKeyNames[static_cast<std::size_t>(key)].label : ""; }

// Matches the name and not the label, ignoring case: "escape" is found, "Esc" is not.
std::optional<Key> key_from_name(std::string_view name) {
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        if (same_name(name, kKeyNames[i].name)) return Key(i);
    }
    return std::nullopt;
}

const char* action_name(Action action) {
    return action < Action::Count ? kActionNames[static_cast<std::size_t>(action)] : "";
}

Key ActionMap::default_key(Action action) { return kDefaultKeys[static_cast<std::size_t>(action)]; }

// Keys that work for an action whatever is bound to it. holder counts them as taken, so another
// action cannot claim them.
std::optional<Key> ActionMap::fixed_key(Action action) {
    switch (action) {
        case Action::WalkForward:
            return Key::Up;
        case Action::WalkBack:
            return Key::Down;
        case Action::WalkLeft:
            return Key::Left;
        case Action::WalkRight:
            return Key::Right;
        case Action::Pause:
            return Key::Escape;
        default:
            return std::nullopt;
    }
}

bool ActionMap::reserved(Key key) {
    return key == Key::Escape || key == Key::Tab || key == Key::F11 || key == Key::F12 || key >= Key::Count;
}

// The first action in enum order that uses the key, as its bound or its fixed one. An action
// without a fixed key yields an empty optional, which equals no key.
std::optional<Action> ActionMap::holder(Key key) const {
    for (std::size_t i = 0; i < kActionCount; ++i) {
        if (keys_[i] == key || fixed_key(Action(i)) == key) return Action(i);
    }
    return std::nullopt;
}

// Returns nothing when the key was bound, otherwise the action that stands in the way, with the
// map unchanged. With the default keys, binding Interact to W returns WalkForward.
std::optional<Action> ActionMap::bind(Action action, Key key) {
    if (reserved(key)) {
        if (key == Key::Escape) return Action::Pause;
        // Tab, F11 and F12 belong to no action here, so the refusal is told by returning the
        // asking action itself.
        return action;
    }
    // A key the action already holds is no conflict: WalkForward may be bound to Up, its own fixed
    // key, which leaves W free for others.
    if (const auto held = holder(key); held && *held != action) return held;
    keys_[static_cast<std::size_t>(action)] = key;
    return std::nullopt;
}

void ActionMap::reset() {
    for (std::size_t i = 0; i < kActionCount; ++i) keys_[i] = kDefaultKeys[i];
}

bool ActionMap::is_default() const { return std::equal(keys_.begin(), keys_.end(), std::begin(kDefaultKeys)); }

bool ActionMap::held(const InputFrame& frame, Action action) const {
    const Key bound = key(action);
    const auto kept = fixed_key(action);
    // Counting the went-down flag as held lets a tap that began and ended between two frames still
    // act for one frame.
    return held_in(frame, bound) || down_in(frame, bound) || (kept && (held_in(frame, *kept) || down_in(frame, *kept)));
}

bool ActionMap::went_down(const InputFrame& frame, Action action) const {
    const auto kept = fixed_key(action);
    return frame.actions_went_down[static_cast<std::size_t>(action)] || down_in(frame, key(action)) ||
           (kept && down_in(frame, *kept));
}

// The went-down flag stays set until the next poll, even if release comes first, so a quick click
// is not lost. Unlike move, a press sets the position without adding to mouse_delta.
void ScriptedInput::press(Vec2 p) {
    if (!state_.pointer_down) state_.pointer_went_down = true;
    state_.pointer_down = true;
    state_.pointer_position = p;
}

void ScriptedInput::release() {
    if (state_.pointer_down) state_.pointer_went_up = true;
    state_.pointer_down = false;
}

void ScriptedInput::key(Key k, bool down) {
    const auto i = static_cast<std::size_t>(k);
    // A repeated down for a key already held is not a new press.
    if (down && !state_.keys[i]) state_.keys_went_down[i] = true;
    state_.keys[i] = down;
}

void ScriptedInput::pad(const PadState& pad) {
    for (std::size_t b = 0; b < pad.buttons.size(); ++b) {
        // Compares with the old pad state, so it has to run before state_.pad is replaced below.
        if (pad.buttons[b] && !state_.pad.buttons[b]) state_.pad_went_down[b] = true;
    }
    state_.pad = pad;
}

void ScriptedInput::move(Vec2 p) {
    // Adds up, so several moves between two polls give their total distance; the old position must
    // be read before it is overwritten.
    state_.mouse_delta += p - state_.pointer_position;
    state_.pointer_position = p;
}

void ScriptedInput::touch_down(int id, Vec2 p) {
    // Dropping any touch with this id first keeps each id in the list at most once, which the
    // matching by id in stamp relies on.
    touch_up(id);
    state_.touches.push_back({id, p});
}

void ScriptedInput::touch_move(int id, Vec2 p) {
    for (auto& t : state_.touches) {
        if (t.id == id) t.position = p;
    }
}

void ScriptedInput::touch_up(int id) {
    std::erase_if(state_.touches, [id](const InputFrame::RawTouch& t) { return t.id == id; });
}

// Silences small stick movement and stretches the rest to start from zero at the zone's edge,
// keeping the direction. With a zone of 0.2, a length of 0.6 becomes 0.4 / 0.8 = 0.5; lengths past
// 1 are cut to 1.
Vec2 apply_dead_zone(Vec2 stick, float dead_zone) {
    const float length = glm::length(stick);
    // Written as a negated test so that a NaN length also gives zero. It stops a centred stick
    // with a zone of 0 from dividing by its own length, and a zone of 1 from dividing by zero.
    if (!(length > dead_zone) || dead_zone >= 1.0f) return Vec2(0.0f);
    const float scaled = std::min(1.0f, (length - dead_zone) / (1.0f - dead_zone));
    return stick * (scaled / length);
}

// Copies the gathered state to out, then clears the one-time parts of held: movement, wheel, text
// and the went-down and went-up flags. Keys, buttons, touches and positions stay, because they
// last until the source changes them.
void pass_frame(InputFrame& held, InputFrame& out) {
    out.pointer_down = held.pointer_down;
    out.pointer_went_down = held.pointer_went_down;
    out.pointer_went_up = held.pointer_went_up;
    out.pointer_position = held.pointer_position;
    // Assigning into the existing list reuses its storage from frame to frame.
    out.touches.assign(held.touches.begin(), held.touches.end());
    out.keys = held.keys;
    out.keys_went_down = held.keys_went_down;
    out.mouse_delta = held.mouse_delta;
    out.wheel = held.wheel;
    out.text.assign(held.text);
    out.screen_size = held.screen_size;
    out.pad = held.pad;
    out.pad_went_down = held.pad_went_down;
    // The held state has no say in these three; they are reset so that a reused out does not
    // repeat last frame's values.
    out.walk = Vec2(0.0f);
    out.look = Vec2(0.0f);
    out.actions_went_down = {};
    held.mouse_delta = Vec2(0.0f);
    held.wheel = 0.0f;
    held.text.clear();
    held.pointer_went_down = false;
    held.pointer_went_up = false;
    held.keys_went_down = {};
    held.pad_went_down = {};
}

void ScriptedInput::poll(InputFrame& frame) { pass_frame(state_, frame); }

Input::Input() {
    // Room for 16 touches up front, so stamp normally has no need to grow these lists.
    touches_.reserve(16);
    previous_touches_.reserve(16);
    frame_.touches.reserve(16);
}

void Input::stamp(const InputFrame& frame) {
    // Until it is overwritten below, frame_ is still the last frame, so the previous values have
    // to be taken first. The same goes for previous_pad_.
    previous_keys_ = frame_.keys;
    previous_pointer_down_ = frame_.pointer_down;
    frame_.pointer_down = frame.pointer_down;
    frame_.pointer_position = frame.pointer_position;
    frame_.keys = frame.keys;
    frame_.keys_went_down = frame.keys_went_down;
    frame_.mouse_delta = frame.mouse_delta;
    frame_.wheel = frame.wheel;
    frame_.text.assign(frame.text);
    frame_.screen_size = frame.screen_size;
    previous_pad_ = frame_.pad;
    frame_.pad = frame.pad;
    frame_.pad_went_down = frame.pad_went_down;
    frame_.walk = frame.walk;
    frame_.look = frame.look;
    frame_.actions_went_down = frame.actions_went_down;
    frame_.pointer_went_down = frame.pointer_went_down;
    frame_.pointer_went_up = frame.pointer_went_up;
    // Either the source reports the press or the state changed since last frame. A click that
    // starts and ends within one frame leaves pointer_down false both times, so only the flags
    // show it, and both pressed and released come out true.
    pointer_pressed_ = frame.pointer_went_down || (frame_.pointer_down && !previous_pointer_down_);
    pointer_released_ = frame.pointer_went_up || (!frame_.pointer_down && previous_pointer_down_);
    // An up with no press before it in this frame or the last (a source that lost the press)
    // has nothing to release.
    if (pointer_released_ && !previous_pointer_down_ && !frame.pointer_went_down) pointer_released_ = false;

    // Touches: a finger seen for the first time began; one gone since last frame ended and is
    // reported for this one frame.
    previous_touches_.swap(touches_);
    // After the swap this clears the list from two frames ago, and both lists keep their storage.
    touches_.clear();
    for (const auto& raw : frame.touches) {
        Touch t{raw.id, raw.position, Vec2(0.0f), TouchPhase::Began};
        // An ended entry is skipped, so an id reused right after its finger lifted begins a new
        // touch instead of moving from the old position.
        auto before = std::find_if(previous_touches_.begin(), previous_touches_.end(),
                                   [&](const Touch& p) { return p.id == raw.id && p.phase != TouchPhase::Ended; });
        if (before != previous_touches_.end()) {
            t.delta = raw.position - before->position;
            t.phase = (t.delta.x != 0.0f || t.delta.y != 0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        touches_.push_back(t);
    }
    for (const auto& p : previous_touches_) {
        // Already reported as ended last frame; passing it on again would make it end every frame.
        if (p.phase == TouchPhase::Ended) continue;
        const bool still = std::any_of(frame.touches.begin(), frame.touches.end(),
                                       [&](const InputFrame::RawTouch& r) { return r.id == p.id; });
        // A lifted finger has no position of its own any more, so it ends where it was last seen.
        if (!still) touches_.push_back({p.id, p.position, Vec2(0.0f), TouchPhase::Ended});
    }
}

bool Input::action_held(Action a) const {
    const auto kept = ActionMap::fixed_key(a);
    return key_held(actions_.key(a)) || (kept && key_held(*kept));
}

bool Input::action_pressed(Action a) const {
    const auto kept = ActionMap::fixed_key(a);
    return frame_.actions_went_down[static_cast<std::size_t>(a)] || key_pressed(actions_.key(a)) ||
           (kept && key_pressed(*kept));
}

// Held keys give -1, 0 or 1 and win over the analogue walk value. That value counts when no key is
// held, and also when two opposite keys cancel out. An unknown name reads as 0 without an error.
float Input::axis_raw(std::string_view name) const {
    auto held = [&](Action a) { return action_held(a) ? 1.0f : 0.0f; };
    if (name == "Horizontal") {
        const float v = held(Action::WalkRight) - held(Action::WalkLeft);
        return v != 0.0f ? v : std::clamp(frame_.walk.x, -1.0f, 1.0f);
    }
    if (name == "Vertical") {
        const float v = held(Action::WalkForward) - held(Action::WalkBack);
        return v != 0.0f ? v : std::clamp(frame_.walk.y, -1.0f, 1.0f);
    }
    // Mouse axes are movement in this frame, not a position, and are not clamped: a delta of 20
    // gives 2.
    if (name == "Mouse X") return frame_.mouse_delta.x * 0.1f;
    // The sign is turned, so a delta of 20 in y gives -2.
    if (name == "Mouse Y") return -frame_.mouse_delta.y * 0.1f;
    return 0.0f;
}

}  // namespace vb
