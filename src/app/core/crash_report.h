#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/scenario_recorder.h"
#include "engine/core/world.h"

namespace vb::app {

struct Options;

// The last stretch of a session's input, as the recorder writes it, kept in memory so that a
// crash can leave it behind as a script. It is held in a few chunks of a few seconds each: when
// the newest is full the oldest is written over, so it always holds at least `keep_seconds` (and
// at most one chunk more), unless a flood of input filled chunks early. Everything it needs is
// allocated when it is made; a frame then only appends into room it already has.
class InputRing {
public:
    static constexpr double kKeepSeconds = 30.0;
    static constexpr int kChunks = 7;
    static constexpr std::size_t kChunkBytes = 256 * 1024;

    explicit InputRing(double keep_seconds = kKeepSeconds);

    // One frame: the input as the device gave it, the real time step, the game's time scale and
    // the scene the frame runs in.
    void frame(const InputFrame& input, double dt, float time_scale, std::string_view scene);

    // The frames kept, the first one's number (counting from 0 at the run's start), and their
    // real time. Nothing is lost yet while first_frame() is 0.
    long frames() const { return frame_count_ - first_frame(); }
    long first_frame() const;
    long frame_count() const { return frame_count_; }
    double seconds() const;
    // The scene the kept input begins in, and the one the last frame ran in; both quoted.
    const char* start_scene() const;
    const char* scene() const { return scene_.c_str(); }

    // The kept input as a recording that a replay plays from a fresh game: the run settings, what
    // was held when it begins, its frames, the closing line. Written piece by piece to `sink`,
    // which may be a write(2) in a signal handler: nothing here allocates.
    using Sink = void (*)(void* context, const char* text, std::size_t size);
    void write_script(std::uint32_t seed, Sink sink, void* context) const;
    std::string script(std::uint32_t seed) const;  // the same, as a text

private:
    struct Chunk {
        std::string held;   // what was held when it began
        std::string lines;  // its frames
        std::string scene;  // quoted
        float time_scale = 1.0f;
        long first_frame = 0;
        long frames = 0;
        double seconds = 0.0;
        std::size_t run_at = std::string::npos;  // where a trailing `frames N` line starts
        long run = 0;
    };
    void begin_chunk();
    const Chunk& oldest() const;

    double chunk_seconds_;
    std::vector<Chunk> chunks_;
    int newest_ = 0;
    int used_ = 1;
    long frame_count_ = 0;
    float time_scale_ = 1.0f;
    std::string scene_;  // quoted
    std::string scene_name_;
    InputLines lines_;
};

// Reports kept in a crash folder: `crash-YYYYMMDD-HHMMSS-mmm.txt` (UTC; what failed, a backtrace, the run)
// with its `.vbs` script beside it. The stems oldest first.
std::vector<std::string> crash_report_stems(const std::string& folder);
// Deletes all but the newest `keep` reports, each with its script.
void prune_crash_reports(const std::string& folder, std::size_t keep);
inline constexpr std::size_t kKeptCrashReports = 5;

// Where this run's reports go: the crash folder in the data folder, or a temporary folder when
// the run keeps its store in memory and names no data folder. `shared` is false for the latter,
// which no later start looks into.
std::string crash_folder(const Options& options, bool* shared = nullptr);

// The newest report in `folder` that no start has told of yet, marked told; empty when none.
std::string take_untold_crash_report(const std::string& folder);

// From now on a fatal signal (SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS) or an uncaught exception
// writes a report of this run into its crash folder before the process ends. Once per process;
// the sessions' worlds feed the ring through CrashInputFeed.
void install_crash_reporter(const Options& options, const std::string& first_scene);

// Tells of a report a crash left since the last start: one line on stderr, and a note on the
// title that the player can close. Only for a crash folder that later starts look into.
void tell_of_last_crash(World& world, const Options& options);

// The first service of every world: gives each frame's input, before any service turns one
// device into another, to the crash reporter's ring once it is installed. It also carries out
// the hidden --debug-crash-after-frames, for the tests that crash the game on purpose.
class CrashInputFeed final : public Service {
public:
    void on_input_frame(World& world, InputFrame& frame) override;
    void on_frame_end(World& world) override;
};

}  // namespace vb::app
