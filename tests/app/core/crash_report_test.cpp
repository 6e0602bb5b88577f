// What a crash report keeps of a session: the last 30 seconds of input in a ring that costs a
// frame no allocation, written as a script that replays from where the ring begins; and the
// crash folder, kept to the newest reports and told of once.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/app.h"
#include "app/core/crash_report.h"
#include "scenario_fixture.h"
#include "support/allocation_counter.h"

namespace vb::app::testing {
namespace {

namespace fs = std::filesystem;

// The number of lines in `script` that start with `prefix`.
int lines_starting(const std::string& script, const std::string& prefix) {
    std::istringstream in(script);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.rfind(prefix, 0) == 0;
    return n;
}

// The frames a script runs: the sum of its `frames N` lines and one for each `step`.
long frames_run(const std::string& script) {
    std::istringstream in(script);
    long n = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("frames ", 0) == 0) n += std::stol(line.substr(7));
        if (line.rfind("step ", 0) == 0) ++n;
    }
    return n;
}

// The pointer moves one pixel a frame, so a move line names the frame it came in.
InputFrame moving_pointer(long frame) {
    InputFrame input;
    input.pointer_position = {float(frame % 1000), float(frame / 1000)};
    return input;
}

struct Rate {
    const char* name;
    double dt;
};

TEST(InputRing, KeepsTheLastThirtySecondsAtAnyFrameRate) {
    for (const Rate rate :
         {Rate{"a script's 60", 1.0 / 60.0}, Rate{"a window's 144", 0.006944}, Rate{"a slow window's 24", 0.041667}}) {
        SCOPED_TRACE(rate.name);
        InputRing ring;
        const long total = long(75.0 / rate.dt);
        for (long f = 0; f < total; ++f) ring.frame(moving_pointer(f), rate.dt, 1.0f, "Game Scene");
        EXPECT_EQ(ring.frame_count(), total);
        EXPECT_GE(ring.seconds(), 30.0);
        EXPECT_LE(ring.seconds(), 30.0 + 30.0 / (InputRing::kChunks - 1) + rate.dt);
        EXPECT_GT(ring.first_frame(), 0) << "75 s cannot all be kept";
        EXPECT_NEAR(double(ring.frames()) * rate.dt, ring.seconds(), 1e-6 * double(total));

        const std::string script = ring.script(9);
        EXPECT_EQ(frames_run(script), ring.frames());
        // Every kept frame moved the pointer; the first one kept is where the ring begins.
        EXPECT_EQ(lines_starting(script, "input move "), ring.frames() + 1) << "one a frame, and one in the held state";
        const long last = total - 1;
        const std::string last_move =
            "input move " + std::to_string(last % 1000) + " " + std::to_string(last / 1000) + "\n";
        EXPECT_NE(script.find(last_move + (rate.dt == 1.0 / 60.0 ? "frames 1\n" : "step ")), std::string::npos);
        EXPECT_EQ(script.substr(script.size() - 14), "end-recording\n");
    }
}

TEST(InputRing, AShortRunIsKeptWholeFromItsStart) {
    InputRing ring;
    for (long f = 0; f < 600; ++f)
        ring.frame(moving_pointer(f), 1.0 / 60.0, 1.0f, f < 300 ? "Loading Scene" : "Game Scene");
    EXPECT_EQ(ring.first_frame(), 0);
    EXPECT_EQ(ring.frames(), 600);
    EXPECT_STREQ(ring.start_scene(), "\"Loading Scene\"");
    EXPECT_STREQ(ring.scene(), "\"Game Scene\"");
    const std::string script = ring.script(42);
    EXPECT_EQ(script.rfind("recording\nseed 42\nscene \"Loading Scene\"\nfresh-data\nscreen 1280 720\n", 0), 0u)
        << script;
    EXPECT_EQ(frames_run(script), 600);
}

// A ring that begins mid-session starts the replay holding what the player held then, and it
// keeps the game's time scale: the replay's game sees the same input in the same frames.
class InputRingReplay : public ScenarioTest {};

TEST_F(InputRingReplay, AReplayThatBeginsMidSessionHoldsWhatWasHeldThen) {
    InputRing ring;
    InputFrame input;
    input.screen_size = {1280.0f, 720.0f};
    const long total = 60 * 50;
    const long w_down_at = 60 * 2;  // held long before the ring begins, let go near the end
    const long w_up_at = total - 30;
    for (long f = 0; f < total; ++f) {
        input.keys[std::size_t(Key::W)] = f >= w_down_at && f < w_up_at;
        input.pointer_down = f >= total - 100 && f < total - 90;
        input.pointer_position = {300.0f, 200.0f + float(f % 7)};
        ring.frame(input, 1.0 / 60.0, f >= 60 * 4 ? 2.0f : 1.0f, "Game Scene");
    }
    ASSERT_GT(ring.first_frame(), w_down_at);
    const std::string script = ring.script(3);
    EXPECT_NE(script.find("input key w down\n"), std::string::npos);
    EXPECT_NE(script.find("time-scale 2\n"), std::string::npos) << "the scale set before the ring began";

    ASSERT_EQ(run(script), kScenarioPassed) << err.str() << script.substr(0, 400);
    ASSERT_EQ(long(recorder->frames.size()), ring.frames());
    const long kept_from = ring.first_frame();
    for (long i = 0; i < ring.frames(); ++i) {
        const long f = kept_from + i;
        const SeenFrame& seen = recorder->frames[std::size_t(i)];
        ASSERT_EQ(seen.w_held, f >= w_down_at && f < w_up_at) << "frame " << f;
        ASSERT_EQ(seen.held, f >= total - 100 && f < total - 90) << "frame " << f;
        ASSERT_EQ(seen.pointer.y, 200.0f + float(f % 7)) << "frame " << f;
    }
    EXPECT_NEAR(recorder->frames.back().game_time - recorder->frames.front().game_time,
                2.0 * double(ring.frames() - 1) / 60.0, 1e-3);
}

TEST(InputRing, AFrameAllocatesNothingOnceTheChunksHaveBeenUsed) {
    if (!test::allocations_counted()) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    InputRing ring;
    InputFrame input;
    input.touches.reserve(4);
    long f = 0;
    // Every kind of change a device reports, every frame: pointer, keys, fingers, the pad, the wheel.
    auto play = [&](long frames) {
        for (long end = f + frames; f < end; ++f) {
            input.pointer_position = {float(f % 1280), float(f % 720)};
            input.pointer_down = f % 3 == 0;
            input.keys[std::size_t(Key::Backspace)] = f % 2 == 0;
            input.keys_went_down[std::size_t(Key::Escape)] = f % 5 == 0;
            input.touches.clear();
            if (f % 4 < 2) input.touches.push_back({int(f % 4) + 1, {float(f % 100), 50.0f}});
            input.pad.connected = f % 50 != 0;
            input.pad.left = {float(f % 10) / 10.0f, -0.5f};
            input.pad.buttons[std::size_t(PadButton::LeftShoulder)] = f % 2 == 1;
            input.wheel = f % 6 == 0 ? 1.0f : 0.0f;
            ring.frame(input, f % 2 ? 1.0 / 60.0 : 0.016702, 1.0f, "Game Scene");
        }
    };
    play(60 * 40);  // every chunk filled once
    EXPECT_EQ(test::allocations_during([&] { play(60 * 40); }), 0);
}

// A crash folder with reports written over several seconds, and one of them twice in a second.
class CrashFolder : public ::testing::Test {
protected:
    CrashFolder() : dir_(fs::temp_directory_path() / ("vb-crashes-" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~CrashFolder() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    void add(const std::string& stem, bool with_script = true) {
        std::ofstream(dir_ / (stem + ".txt")) << "voltbench crashed\n";
        if (with_script) std::ofstream(dir_ / (stem + ".vbs")) << "recording\nend-recording\n";
    }
    std::string folder() const { return dir_.string(); }
    fs::path dir_;
};

TEST_F(CrashFolder, PruningKeepsTheNewestFiveWithTheirScripts) {
    const std::vector<std::string> stems = {
        "crash-20261230-235959", "crash-20270101-000000", "crash-20270101-000000-2", "crash-20270101-000000-3",
        "crash-20270101-090000", "crash-20270102-080000", "crash-20270102-080001",   "crash-20270102-100000"};
    // Written in no particular order; the names alone say which is newer.
    for (std::size_t i : {4u, 0u, 7u, 2u, 1u, 6u, 3u, 5u}) add(stems[i], i != 5);
    std::ofstream(dir_ / "notes.txt") << "not a report\n";
    EXPECT_EQ(crash_report_stems(folder()), stems);

    prune_crash_reports(folder(), kKeptCrashReports);
    EXPECT_EQ(crash_report_stems(folder()), std::vector<std::string>(stems.end() - 5, stems.end()));
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(fs::exists(dir_ / (stems[i] + ".txt"))) << stems[i];
        EXPECT_FALSE(fs::exists(dir_ / (stems[i] + ".vbs"))) << stems[i];
    }
    EXPECT_TRUE(fs::exists(dir_ / (stems[3] + ".vbs")));
    EXPECT_TRUE(fs::exists(dir_ / "notes.txt"));

    prune_crash_reports(folder(), kKeptCrashReports);
    EXPECT_EQ(crash_report_stems(folder()).size(), 5u) << "pruning again deletes nothing more";
}

TEST_F(CrashFolder, TheNewestReportIsToldOnceAndANewerOneAgain) {
    EXPECT_EQ(take_untold_crash_report(folder()), "") << "an empty folder";
    EXPECT_EQ(take_untold_crash_report((dir_ / "missing").string()), "");
    add("crash-20270101-000000");
    add("crash-20270101-090000");
    EXPECT_EQ(take_untold_crash_report(folder()), (dir_ / "crash-20270101-090000.txt").string());
    EXPECT_EQ(take_untold_crash_report(folder()), "");
    add("crash-20270101-090000-2");
    EXPECT_EQ(take_untold_crash_report(folder()), (dir_ / "crash-20270101-090000-2.txt").string());
    EXPECT_EQ(take_untold_crash_report(folder()), "");
}

TEST(CrashFolderOf, ARunInMemoryWithoutADataFolderWritesToATemporaryOne) {
    Options options;
    options.fresh_data = true;
    bool shared = true;
    const std::string temp = crash_folder(options, &shared);
    EXPECT_FALSE(shared);
    EXPECT_EQ(fs::path(temp).parent_path(), fs::temp_directory_path());

    options.data_dir = "/some/data";
    EXPECT_EQ(crash_folder(options, &shared), "/some/data/crashes");
    EXPECT_TRUE(shared) << "a data folder named with --fresh-data is where the report goes";
    options.fresh_data = false;
    EXPECT_EQ(crash_folder(options, &shared), "/some/data/crashes");
    EXPECT_TRUE(shared);
}

}  // namespace
}  // namespace vb::app::testing
