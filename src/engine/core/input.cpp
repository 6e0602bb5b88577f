#include "engine/core/input.h"

#include <algorithm>
#include <cmath>

namespace vb {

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
    if (down && !state_.keys[i]) state_.keys_went_down[i] = true;
    state_.keys[i] = down;
}

void ScriptedInput::pad(const PadState& pad) {
    for (std::size_t b = 0; b < pad.buttons.size(); ++b) {
        if (pad.buttons[b] && !state_.pad.buttons[b]) state_.pad_went_down[b] = true;
    }
    state_.pad = pad;
}

void ScriptedInput::move(Vec2 p) {
    state_.mouse_delta += p - state_.pointer_position;
    state_.pointer_position = p;
}

void ScriptedInput::touch_down(int id, Vec2 p) {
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

Vec2 apply_dead_zone(Vec2 stick, float dead_zone) {
    const float length = glm::length(stick);
    if (!(length > dead_zone) || dead_zone >= 1.0f) return Vec2(0.0f);
    const float scaled = std::min(1.0f, (length - dead_zone) / (1.0f - dead_zone));
    return stick * (scaled / length);
}

void pass_frame(InputFrame& held, InputFrame& out) {
    out.pointer_down = held.pointer_down;
    out.pointer_went_down = held.pointer_went_down;
    out.pointer_went_up = held.pointer_went_up;
    out.pointer_position = held.pointer_position;
    out.touches.assign(held.touches.begin(), held.touches.end());
    out.keys = held.keys;
    out.keys_went_down = held.keys_went_down;
    out.mouse_delta = held.mouse_delta;
    out.wheel = held.wheel;
    out.text.assign(held.text);
    out.screen_size = held.screen_size;
    out.pad = held.pad;
    out.pad_went_down = held.pad_went_down;
    out.walk = Vec2(0.0f);
    out.look = Vec2(0.0f);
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
    touches_.reserve(16);
    previous_touches_.reserve(16);
    frame_.touches.reserve(16);
}

void Input::stamp(const InputFrame& frame) {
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
    frame_.pointer_went_down = frame.pointer_went_down;
    frame_.pointer_went_up = frame.pointer_went_up;
    pointer_pressed_ = frame.pointer_went_down || (frame_.pointer_down && !previous_pointer_down_);
    pointer_released_ = frame.pointer_went_up || (!frame_.pointer_down && previous_pointer_down_);
    // An up with no press before it in this frame or the last (a source that lost the press)
    // has nothing to release.
    if (pointer_released_ && !previous_pointer_down_ && !frame.pointer_went_down) pointer_released_ = false;

    // Touches: a finger seen for the first time began; one gone since last frame ended and is
    // reported for this one frame.
    previous_touches_.swap(touches_);
    touches_.clear();
    for (const auto& raw : frame.touches) {
        Touch t{raw.id, raw.position, Vec2(0.0f), TouchPhase::Began};
        auto before = std::find_if(previous_touches_.begin(), previous_touches_.end(),
                                   [&](const Touch& p) { return p.id == raw.id && p.phase != TouchPhase::Ended; });
        if (before != previous_touches_.end()) {
            t.delta = raw.position - before->position;
            t.phase = (t.delta.x != 0.0f || t.delta.y != 0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
        }
        touches_.push_back(t);
    }
    for (const auto& p : previous_touches_) {
        if (p.phase == TouchPhase::Ended) continue;
        const bool still = std::any_of(frame.touches.begin(), frame.touches.end(),
                                       [&](const InputFrame::RawTouch& r) { return r.id == p.id; });
        if (!still) touches_.push_back({p.id, p.position, Vec2(0.0f), TouchPhase::Ended});
    }
}

float Input::axis_raw(std::string_view name) const {
    auto held = [&](Key k) { return key_held(k) ? 1.0f : 0.0f; };
    if (name == "Horizontal") {
        const float v = std::max(held(Key::Right), held(Key::D)) - std::max(held(Key::Left), held(Key::A));
        return v != 0.0f ? v : std::clamp(frame_.walk.x, -1.0f, 1.0f);
    }
    if (name == "Vertical") {
        const float v = std::max(held(Key::Up), held(Key::W)) - std::max(held(Key::Down), held(Key::S));
        return v != 0.0f ? v : std::clamp(frame_.walk.y, -1.0f, 1.0f);
    }
    if (name == "Mouse X") return frame_.mouse_delta.x * 0.1f;
    if (name == "Mouse Y") return -frame_.mouse_delta.y * 0.1f;
    return 0.0f;
}

}  // namespace vb
