/*
 * Hands the next key press to one waiting listener and blanks the frame's keys, actions and text
 * while it waits. A chosen key, Escape or the pad's east button ends the wait.
 */
#include "scenes/key_capture.h"

namespace vb::game {

KeyCapture& KeyCapture::install(World& world) {
    if (auto* capture = world.find_service<KeyCapture>()) return *capture;
    return world.add_service<KeyCapture>();
}

void KeyCapture::listen(KeyListener& listener) {
    // A listener that asks again is not cancelled by its own call.
    if (KeyListener* before = listener_.get(); before && before != &listener) before->listening_cancelled();
    listener_ = &listener;
}

void KeyCapture::cancel() {
    KeyListener* listener = listener_.get();
    // Cleared before the callback, so listening() is already false inside it and a new listen()
    // made there is kept.
    listener_ = nullptr;
    if (listener) listener->listening_cancelled();
}

bool KeyCapture::take(InputFrame& frame) {
    const PadState before = previous_pad_;
    // Recorded even with no listener, so a button already held when listening starts is not taken
    // for a fresh press.
    previous_pad_ = frame.pad;
    KeyListener* listener = listener_.get();
    if (!listener) return false;
    // The pad's start reaches back() through the pad controls, which cancels there.
    const bool pad_back = Input::pad_went_down(frame, before, PadButton::East);
    std::optional<Key> pressed;
    // Of several keys pressed in one frame, the lowest index wins.
    for (std::size_t k = 0; k < kKeyCount && !pressed; ++k) {
        if (frame.keys_went_down[k]) pressed = Key(k);
    }
    // Nothing of these frames walks, interacts or types.
    frame.keys.fill(false);
    frame.keys_went_down.fill(false);
    frame.actions_went_down.fill(false);
    frame.text.clear();
    if (pad_back || pressed == Key::Escape) {
        cancel();
    } else if (pressed) {
        listener_ = nullptr;
        listener->key_chosen(*pressed);
    }
    return true;
}

}  // namespace vb::game
