#pragma once
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/core/input.h"

namespace vb::app {

// Writes a played session as a scenario script: every frame's changes to the input (pointer,
// fingers, keys, wheel, typed text, the pad, the screen size) as `input` lines, then the frame
// itself as `step DT` with the time step the window gave. `voltbench --script FILE` plays it back
// to the same end. The format is in docs/scenarios.md.
class ScenarioRecorder {
public:
    // Starts FILE with the run settings (seed, first scene, an empty store) and the screen size.
    // False, with the reason in *error, when the file cannot be written.
    bool open(const std::string& file, std::uint32_t seed, const std::string& scene, Vec2 screen, std::string* error);
    bool is_open() const { return out_.is_open(); }

    // The time step as the script writes it; the recorded run must step by this very value so
    // that the replay, which reads it back, takes the same steps.
    static double script_step(double dt);

    // The input a device reported for the frame about to run, and that frame's time step.
    void frame(const InputFrame& input, double dt);

    // Flushes and closes; false when some write failed (a full disk), with the reason.
    bool close(std::string* error);

private:
    void write_pointer(const InputFrame& now);
    void write_touches(const InputFrame& now);
    void write_keys(const InputFrame& now);
    void write_pad(const PadState& now);
    void line(const char* text);

    std::ofstream out_;
    std::string file_;
    std::string buffer_;
    InputFrame last_;
    PadState last_pad_;
};

}  // namespace vb::app
