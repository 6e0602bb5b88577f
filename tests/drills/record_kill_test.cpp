// `--record` under SIGKILL: the game records a session in a window and is killed at a random
// moment. The file it leaves must hold whole lines only, have grown at least once a second while
// the game ran (so the kill loses at most the last second), and replay headless to its end,
// saying the recording was cut short.
//
// Needs a display (the suite runs under xvfb-run); skipped without one.
// Short form in ctest; long form by hand: VB_RECORD_KILL_ROUNDS=200 drill_tests --gtest_filter='RecordKill*'
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "child_process.h"
#include "drill_support.h"

namespace vb::drills {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// How late a flush may come on a busy machine, on top of the second it may wait.
constexpr auto kSlack = 500ms;

std::string read_all(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

long size_of(const fs::path& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

TEST(RecordKillDrill, AKilledRecordingReplaysUpToASecondBeforeTheKill) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display to record in";
    const bool long_form = std::getenv("VB_RECORD_KILL_ROUNDS") != nullptr;
    const long rounds = knob("VB_RECORD_KILL_ROUNDS", 3);
    const auto budget = long_form ? std::chrono::hours(24) : std::chrono::seconds(30);
    std::mt19937 random(static_cast<std::uint32_t>(knob("VB_RECORD_KILL_SEED", 28)));

    DrillDir dir("vbrecordkill");
    const fs::path file = dir.path() / "session.vbs";
    long round = 0, steps_checked = 0;
    double longest_gap = 0.0, longest_tail = 0.0;
    const auto started = Clock::now();
    while (round < rounds && Clock::now() - started < budget) {
        ++round;
        fs::remove(file);
        ChildProcess game({VB_VOLTBENCH, "--record", file.string(), "--scene", "Game Scene", "--seed",
                           std::to_string(round), "--window", "320x240"});
        ASSERT_TRUE(game.started());
        // The clock starts when the game says it records: the file and its settings are there.
        while (game.err().find("recording the session") == std::string::npos &&
               game.pump(std::chrono::milliseconds(20))) {}
        ASSERT_NE(game.err().find("recording the session"), std::string::npos) << game.err();
        const auto kill_after = std::chrono::milliseconds(300 + random() % 3700);
        const auto recording_since = Clock::now();
        auto last_growth = recording_since;
        long last_size = size_of(file);
        double gap = 0.0;
        while (Clock::now() - recording_since < kill_after) {
            game.pump(std::chrono::milliseconds(10));
            const long size = size_of(file);
            if (size != last_size) {
                gap = std::max(gap, std::chrono::duration<double>(Clock::now() - last_growth).count());
                last_growth = Clock::now();
                last_size = size;
            }
        }
        game.kill_now();
        const auto killed_at = Clock::now();
        EXPECT_EQ(game.finish(), -SIGKILL) << game.err();
        const double tail = std::chrono::duration<double>(killed_at - last_growth).count();
        longest_gap = std::max(longest_gap, gap);
        longest_tail = std::max(longest_tail, tail);
        const double allowed = std::chrono::duration<double>(1s + kSlack).count();
        EXPECT_LE(gap, allowed) << "round " << round << ": the file stood still that long while the game ran";
        EXPECT_LE(tail, allowed) << "round " << round << ": what was played in the last " << tail << " s is lost";

        const std::string text = read_all(file);
        ASSERT_FALSE(text.empty()) << "round " << round;
        EXPECT_EQ(text.back(), '\n') << "round " << round << ": the file ends mid-line";
        EXPECT_EQ(text.find("\nend-recording\n"), std::string::npos) << "round " << round;
        long steps = 0;
        for (auto at = text.find("\nstep "); at != std::string::npos; at = text.find("\nstep ", at + 1)) ++steps;
        if (kill_after > 1s + kSlack) {
            EXPECT_GT(steps, 0) << "round " << round << ": nothing of the play reached the file";
        }
        steps_checked += steps;

        ChildProcess replay({VB_VOLTBENCH, "--headless", "--script", file.string()});
        ASSERT_TRUE(replay.started());
        EXPECT_EQ(replay.finish(), 1) << "round " << round << "\n" << replay.err();
        EXPECT_NE(replay.err().find("the recording was cut short"), std::string::npos) << replay.err();
        EXPECT_NE(replay.out().find("0 passed, 1 failed"), std::string::npos) << replay.out();
        if (::testing::Test::HasFailure()) break;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    std::printf(
        "record kill drill: %ld rounds, %ld recorded frames replayed, longest stand-still %.2f s, "
        "longest loss before a kill %.2f s, %.1f s\n",
        round, steps_checked, longest_gap, longest_tail, seconds);
    EXPECT_GT(round, 0);
}

}  // namespace
}  // namespace vb::drills
