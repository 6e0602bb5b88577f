// Every operation the game binds for scripts, called in a random order at random moments, with
// random numbers for those that take one: none may crash. An operation may refuse (a BindingError:
// no live instance of its class) but never bring the game down. Each run is a child process, so a
// crash shows as the run's signal, and the child writes what it did as a scenario script as it
// goes: the report carries a script that replays the crash with `voltbench --headless --script`.
//
// Short form in ctest; long form by hand, under the sanitizers too (the asan preset):
//   VB_PROBE_RUNS=300 drill_tests --gtest_filter='BoundOperationProbe*'
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/session.h"
#include "drill_support.h"
#include "engine/core/bindings.h"
#include "engine/core/world.h"

namespace vb::drills {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;

app::Options probe_options(std::uint32_t seed, bool from_title) {
    app::Options options;
    options.headless = true;
    options.fresh_data = true;
    options.seed = seed;
    options.seed_given = true;
    if (!from_title) options.scene = "Game Scene";
    options.executable = VB_VOLTBENCH;
    return options;
}

// Numbers a careless caller passes: the usual small ones, the edges of an int, anything.
int some_number(std::mt19937& random) {
    static constexpr int kEdges[] = {0, 1, 2, 3, 5, -1, -2, 100, INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1};
    if (random() % 3 == 0) return static_cast<int>(random());
    return kEdges[random() % std::size(kEdges)];
}

// One run, in the child: the scene (the title or the shop floor), then every operation once in
// a shuffled order, a few frames between them, and a stretch of frames at the end so that
// whatever the calls started plays out. Each step is written to `log` before it runs.
[[noreturn]] void probe_run(std::uint32_t seed, bool from_title, const std::string& log_file) {
    std::ofstream log(log_file, std::ios::trunc);
    log << "seed " << seed << "\n";
    if (!from_title) log << "scene \"Game Scene\"\n";
    log << "fresh-data\n" << std::flush;
    {
        auto session = app::make_session(probe_options(seed, from_title));
        World& world = *session->world;
        world.load_scene(from_title ? "Loading Scene" : "Game Scene");
        std::mt19937 random(seed);
        std::vector<std::string> names = Bindings::of(world).operation_names();
        std::shuffle(names.begin(), names.end(), random);
        for (const std::string& name : names) {
            const int frames = static_cast<int>(random() % 8);
            if (frames > 0) {
                log << "frames " << frames << "\n" << std::flush;
                world.step_frames(frames, kFrame);
            }
            const int number = some_number(random);
            log << "invoke " << name << " " << number << "\n" << std::flush;
            const auto dot = name.find('.');
            // The class is looked up again: a scene load by an earlier call makes new bindings.
            if (const Bindings::Operation* fn =
                    Bindings::of(world).operation(name.substr(0, dot), name.substr(dot + 1))) {
                try {
                    (*fn)(world, number);
                } catch (const BindingError&) {
                    // refused: no live instance right now
                }
            }
        }
        log << "frames 600\n" << std::flush;
        world.step_frames(600, kFrame);
    }
    log.close();
    std::_Exit(0);
}

struct RunResult {
    int status = 0;  // the exit code, or -signal
    std::string script;
};

RunResult run_in_child(std::uint32_t seed, bool from_title, const std::string& log_file) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) probe_run(seed, from_title, log_file);
    RunResult result;
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) {
        result.status = -1000;
        return result;
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    std::ifstream in(log_file);
    std::ostringstream text;
    text << in.rdbuf();
    result.script = text.str();
    return result;
}

TEST(BoundOperationProbe, NoBoundOperationCrashesTheGame) {
    const bool long_form = std::getenv("VB_PROBE_RUNS") != nullptr;
    const long runs = knob("VB_PROBE_RUNS", 40);
    const auto budget = long_form ? std::chrono::hours(24) : std::chrono::seconds(20);
    const auto first_seed = static_cast<std::uint32_t>(knob("VB_PROBE_SEED", 1));

    DrillDir dir("vbprobe");
    const std::string log_file = (dir.path() / "probe.vbs").string();
    std::size_t operations = 0;
    {
        auto session = app::make_session(probe_options(first_seed, false));
        operations = Bindings::of(*session->world).operation_names().size();
    }
    ASSERT_GT(operations, 50u) << "the game binds its operations";

    const auto started = Clock::now();
    long run = 0, crashed = 0;
    for (; run < runs && Clock::now() - started < budget; ++run) {
        const auto seed = first_seed + static_cast<std::uint32_t>(run);
        const bool from_title = run % 4 == 3;
        const RunResult result = run_in_child(seed, from_title, log_file);
        if (result.status != 0) {
            ++crashed;
            ++run;
            ADD_FAILURE() << "run " << run << " (seed " << seed << (from_title ? ", from the title" : "")
                          << ") ended with " << result.status << "; replay it with voltbench --headless --script:\n"
                          << result.script;
            break;
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    std::printf("bound-operation probe: %ld runs, %zu operations each, %ld calls, %ld crashed, %.1f s\n", run,
                operations, run * static_cast<long>(operations), crashed, seconds);
    EXPECT_GT(run, 0);
}

}  // namespace
}  // namespace vb::drills
