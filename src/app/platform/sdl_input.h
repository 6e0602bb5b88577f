#pragma once
#include <vector>

#include "engine/core/input.h"

union SDL_Event;
struct _SDL_GameController;

namespace vb::platform {

// Feeds the world's input from SDL events: the mouse (or the first finger, through SDL's mouse
// emulation) to the primary pointer, fingers to the touch list in pixels, keys, mouse motion,
// the wheel and typed text, and one game controller. Coordinates are drawable pixels with a
// top-left origin.
class SdlInput final : public InputSource {
public:
    SdlInput() = default;
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Window size and drawable size differ on high-density screens.
    void set_sizes(int window_w, int window_h, int drawable_w, int drawable_h);
    // True when the event was input (and was taken).
    bool handle(const SDL_Event& event);
    void poll(InputFrame& frame) override;

    // Drops held keys and buttons, e.g. when the window loses focus mid-press.
    void release_all();

    // The game controller in use: the first one plugged in; when it is pulled out, the next one
    // still plugged in takes over. Its sticks and triggers are kept to four decimals, the way a
    // recording writes them, so a replay reads back exactly what the game saw.
    bool pad_connected() const { return state_.pad.connected; }
    int pad_instance() const { return pad_instance_; }

private:
    bool open_pad(int device_index);
    void close_pad();
    void open_any_pad();
    Vec2 to_pixels(float window_x, float window_y) const;
    InputFrame state_;
    Vec2 scale_{1.0f};
    struct Finger {
        long long id;
        int game_id;
        Vec2 position;
        bool reported = false;  // the game has seen it down
        bool lifted = false;    // up again before the game saw it: goes after one report
    };
    std::vector<Finger> fingers_;
    int next_finger_id_ = 0;
    _SDL_GameController* pad_ = nullptr;
    int pad_instance_ = -1;
};

}  // namespace vb::platform
