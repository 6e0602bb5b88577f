#pragma once
#include <chrono>
#include <cstdint>
#include <string>

#include "engine/core/input.h"

namespace vb::app {

// The recorder's line writing on its own: each frame's changes to the input as `input` lines (and
// `screen` when the size changed), appended to a text against the input seen the frame before.
// It only appends, so once the text and its own lists have grown a frame allocates nothing.
class InputLines {
public:
    // Forgets what was seen: the next frame is told against an input at rest on this screen.
    void reset(Vec2 screen);
    // Appends the changes from the frame seen last to `now`, and remembers `now`.
    void changes(const InputFrame& now, std::string& out);
    // Appends what takes an input at rest to what is held now (the screen, the pointer, fingers,
    // keys, the pad): where a replay starts in the middle of a session.
    void held(std::string& out) const;

private:
    void pointer(const InputFrame& now, std::string& out) const;
    void touches(const InputFrame& now, std::string& out) const;
    void keys(const InputFrame& now, std::string& out) const;
    void pad(const InputFrame& frame, std::string& out);

    InputFrame last_;
    PadState last_pad_;
};

// Writes a played session as a scenario script: every frame's changes to the input (pointer,
// fingers, keys, wheel, typed text, the pad, the screen size) as `input` lines, then the frame
// itself as `step DT` with the time step the window gave. `voltbench --script FILE` plays it back
// to the same end. The format is in docs/scenarios.md.
//
// What is recorded reaches the file at least once a second, whole frames at a time, so a game
// killed mid-session leaves a recording that replays up to a second before the kill; a closed
// recording ends with `end-recording`, so a replay can tell a cut-short one.
class ScenarioRecorder {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kFlushEvery = std::chrono::seconds(1);

    explicit ScenarioRecorder(Clock::duration flush_every = kFlushEvery) : flush_every_(flush_every) {}
    ~ScenarioRecorder();
    ScenarioRecorder(const ScenarioRecorder&) = delete;
    ScenarioRecorder& operator=(const ScenarioRecorder&) = delete;

    // Starts FILE with the run settings (seed, first scene, an empty store) and the screen size.
    // False, with the reason in *error, when the file cannot be written.
    bool open(const std::string& file, std::uint32_t seed, const std::string& scene, Vec2 screen, std::string* error);
    bool is_open() const { return fd_ >= 0; }

    // The time step as the script writes it; the recorded run must step by this very value so
    // that the replay, which reads it back, takes the same steps.
    static double script_step(double dt);

    // The input a device reported for the frame about to run, and that frame's time step.
    void frame(const InputFrame& input, double dt);

    // Hands what is pending to the file now.
    void flush();

    // The first write that failed since the last call (a full disk, the file gone), or empty.
    // The recording stops there and the game plays on; the front-end tells the player.
    std::string take_failure();

    // Writes the closing line and closes; false when some write failed, with the reason.
    bool close(std::string* error);

private:
    void write_out(const std::string& text);
    void fail(int error_number);

    Clock::duration flush_every_;
    Clock::time_point last_flush_{};
    int fd_ = -1;
    std::string file_;
    std::string pending_;  // whole frames not yet in the file
    std::string failure_;
    std::string failure_reason_, failure_advice_;
    bool failed_ = false;
    InputLines lines_;
};

}  // namespace vb::app
