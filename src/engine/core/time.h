#pragma once
#include <cstdint>

namespace vb {

// Game time is scaled by `scale`; real time is not. Inside a physics step, delta() is the fixed step.
struct Time {
    double now = 0.0;       // game seconds since the world started
    double real_now = 0.0;  // real seconds since the world started
    float frame_delta = 0.0f;
    float real_delta = 0.0f;
    float scale = 1.0f;
    // While paused game time stands still, and so does `play_now`: the real seconds the world has
    // run unpaused, which real-time waits and timers count so that they wait out a pause too.
    bool paused = false;
    double play_now = 0.0;
    float play_delta = 0.0f;
    float fixed_delta = 0.02f;
    std::uint64_t frame = 0;
    bool in_physics_step = false;
    bool in_frame = false;  // a frame is running; `frame` is its number, else the next one's

    float delta() const { return in_physics_step ? fixed_delta : frame_delta; }
};

}  // namespace vb
