#pragma once
#include <vector>

#include "engine/core/input.h"

union SDL_Event;

namespace vb::platform {

// Feeds the world's input from SDL events: the mouse (or the first finger, through SDL's mouse
// emulation) to the primary pointer, fingers to the touch list in pixels, keys, mouse motion,
// the wheel and typed text. Coordinates are drawable pixels with a top-left origin.
class SdlInput final : public InputSource {
public:
    // Window size and drawable size differ on high-density screens.
    void set_sizes(int window_w, int window_h, int drawable_w, int drawable_h);
    // True when the event was input (and was taken).
    bool handle(const SDL_Event& event);
    void poll(InputFrame& frame) override;

    // Drops held keys and buttons, e.g. when the window loses focus mid-press.
    void release_all();

private:
    Vec2 to_pixels(float window_x, float window_y) const;
    InputFrame state_;
    Vec2 scale_{1.0f};
    struct Finger {
        long long id;
        int game_id;
        Vec2 position;
    };
    std::vector<Finger> fingers_;
    int next_finger_id_ = 0;
};

}  // namespace vb::platform
