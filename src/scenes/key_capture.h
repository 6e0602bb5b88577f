#pragma once
#include <optional>

#include "engine/core/input.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace vb::game {

// Something that waits for the player to press the key it is to be bound to.
class KeyListener : public Behaviour {
public:
    virtual void key_chosen(Key key) = 0;
    virtual void listening_cancelled() = 0;
};

// While a listener waits, the next key pressed goes to it and no key of the frames in between
// reaches the game; Escape, or the pad's east button, cancels (the pad's start does too, through
// the pause controls' step back). The pause controls hand it each frame first, so that Escape
// cancels here instead of backing out.
class KeyCapture final : public Service {
public:
    static KeyCapture& install(World& world);

    void listen(KeyListener& listener);
    void cancel();
    bool listening() const { return listener_.get() != nullptr; }

    // True when it took this frame's keys.
    bool take(InputFrame& frame);

private:
    Ref<KeyListener> listener_;
    PadState previous_pad_;
};

}  // namespace vb::game
