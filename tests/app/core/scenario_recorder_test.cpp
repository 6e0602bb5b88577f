// A recording as the file holds it: whole frames on disk at least once a second, a closing line,
// a replay that tells a cut-short recording, write failures told when they happen.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "app/core/scenario_recorder.h"
#include "app/core/scenario_script.h"
#include "scenario_fixture.h"

namespace vb::app::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string read_all(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ScenarioRecorderTest : public ScenarioTest {
protected:
    ScenarioRecorderTest() {
        dir_ = fs::temp_directory_path() / ("vb-recorder-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        file_ = dir_ / "session.vbs";
    }
    ~ScenarioRecorderTest() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // A pointer pressed on the user PC's spot, held for a while and let go, at 60 frames a second.
    static void play(ScenarioRecorder& recorder, int frames) {
        InputFrame input;
        for (int i = 0; i < frames; ++i) {
            input.pointer_down = i >= 2 && i < frames - 2;
            input.pointer_position = {float(100 + i), 200.0f};
            recorder.frame(input, 1.0 / 60.0);
        }
    }

    fs::path dir_;
    fs::path file_;
};

TEST_F(ScenarioRecorderTest, AClosedRecordingEndsWithItsClosingLineAndReplays) {
    {
        ScenarioRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.open(file_.string(), 5, "Game Scene", {1280.0f, 720.0f}, &error)) << error;
        play(recorder, 20);
        ASSERT_TRUE(recorder.close(&error)) << error;
    }
    const std::string text = read_all(file_);
    ASSERT_GE(text.size(), 15u);
    EXPECT_EQ(text.substr(text.size() - 14), "end-recording\n") << text;
    // The run settings read past the line that marks a recording.
    const RunSettings settings = read_run_settings(text);
    EXPECT_EQ(settings.seed, std::optional<std::uint32_t>(5));
    EXPECT_EQ(settings.scene, std::optional<std::string>("Game Scene"));
    EXPECT_TRUE(settings.fresh_data);

    EXPECT_EQ(run(text + "expect-global PcPick 0\n"), kScenarioPassed) << err.str();
    EXPECT_EQ(summary(), "1 passed, 0 failed");
    ASSERT_EQ(recorder->frames.size(), 20u);
    EXPECT_TRUE(recorder->frames[5].held);
    EXPECT_FALSE(recorder->frames[19].held);
}

// Killed before it closed: what it holds plays, and the replay says the recording was cut short.
// A last line cut off mid-word is not played: "step 0.01" is not the step that was recorded.
TEST_F(ScenarioRecorderTest, ACutShortRecordingPlaysWhatItHoldsAndFails) {
    struct Case {
        const char* tail;
        std::size_t frames;
    };
    const Case cases[] = {
        {"step 0.016667\nstep 0.016667\n", 2},
        {"step 0.016667\nstep 0.01", 1},
        {"step 0.016667\ninput type \"Ad", 1},
        {"step 0.016667\ninp", 1},
    };
    for (const Case& c : cases) {
        recorder->frames.clear();
        const std::string script = std::string("recording\nfresh-data\nscreen 1280 720\n") + c.tail;
        EXPECT_EQ(run(script), kScenarioFailed) << c.tail;
        EXPECT_NE(err.str().find("the recording was cut short"), std::string::npos) << c.tail << err.str();
        EXPECT_EQ(recorder->frames.size(), c.frames) << c.tail;
        EXPECT_EQ(summary(), "0 passed, 1 failed") << c.tail;
    }
    // A script that is no recording keeps every rule: a half line is still a mistake.
    EXPECT_EQ(run("frames 1\nfra"), kScenarioUnreadable);
    EXPECT_EQ(run("frames 1\nwait 0.01"), kScenarioPassed);
    // Lines added after the closing line by hand are played and checked.
    EXPECT_EQ(run("recording\nstep 0.016667\nend-recording\nexpect-global PcPick 1\n"), kScenarioFailed);
    EXPECT_NE(err.str().find("expected"), std::string::npos) << err.str();
}

// What was recorded is on disk within a second, not when some buffer fills.
TEST_F(ScenarioRecorderTest, WhatIsRecordedReachesTheFileWithinTheFlushTime) {
    ScenarioRecorder recorder(100ms);
    std::string error;
    ASSERT_TRUE(recorder.open(file_.string(), 1, "Game Scene", {1280.0f, 720.0f}, &error)) << error;
    const std::size_t header = read_all(file_).size();
    EXPECT_GT(header, 0u) << "the run settings are on disk at once";
    play(recorder, 3);
    EXPECT_EQ(read_all(file_).size(), header) << "a few frames wait for the next flush";
    std::this_thread::sleep_for(120ms);
    play(recorder, 1);
    const std::string text = read_all(file_);
    std::size_t steps = 0;
    for (auto at = text.find("\nstep "); at != std::string::npos; at = text.find("\nstep ", at + 1)) ++steps;
    EXPECT_EQ(steps, 4u) << text;
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(ScenarioRecorder::kFlushEvery, std::chrono::steady_clock::duration(1s));
}

// A newline in the file's name cannot add a line to the script it writes.
TEST_F(ScenarioRecorderTest, TheFilesNameCannotAddALine) {
    const fs::path sneaky = dir_ / "a\nset-pref Dollar int 999\n.vbs";
    ScenarioRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.open(sneaky.string(), 1, "Game Scene", {1280.0f, 720.0f}, &error)) << error;
    ASSERT_TRUE(recorder.close(&error)) << error;
    std::optional<scenario::ParseError> problem;
    for (const auto& line : scenario::split_script(read_all(sneaky), problem)) {
        EXPECT_NE(line.words.front().text, "set-pref") << "line " << line.number;
    }
    EXPECT_FALSE(problem);
}

TEST_F(ScenarioRecorderTest, AFileThatCannotBeWrittenIsToldAtOnce) {
    struct Case {
        std::string file;
        const char* said;
    };
    const Case cases[] = {
        {"/dev/full", "the disk is full"},
        {(dir_ / "no-such-folder" / "x.vbs").string(), "check that the folder exists"},
        {dir_.string(), "check that the folder exists"},
    };
    for (const Case& c : cases) {
        ScenarioRecorder recorder;
        std::string error;
        EXPECT_FALSE(recorder.open(c.file, 1, "Game Scene", {1280.0f, 720.0f}, &error)) << c.file;
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
        EXPECT_FALSE(recorder.is_open());
    }
}

// The disk fills while the game plays: the failure is told at the next flush, the recorder stops
// writing, and the file keeps whole lines. In a child process, whose file size limit plays the
// full disk.
TEST_F(ScenarioRecorderTest, ADiskThatFillsDuringPlayIsToldWhenItHappens) {
    const pid_t pid = fork();
    if (pid == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        ScenarioRecorder recorder(0ms);
        std::string error;
        if (!recorder.open(file_.string(), 1, "Game Scene", {1280.0f, 720.0f}, &error)) std::_Exit(10);
        int frames = 0;
        std::string failure;
        for (; frames < 5000 && failure.empty(); ++frames) {
            play(recorder, 1);
            failure = recorder.take_failure();
        }
        if (failure.find("stopped: ") == std::string::npos || failure.find("the game plays on") == std::string::npos)
            std::_Exit(11);
        if (frames >= 5000) std::_Exit(12);
        play(recorder, 10);  // nothing more is written, nothing is told twice
        if (!recorder.take_failure().empty() || recorder.is_open()) std::_Exit(13);
        if (!recorder.close(&error)) std::_Exit(14);
        std::_Exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_LE(fs::file_size(file_), 4096u);
    // The replay plays every whole line, leaves a cut one out and says it was cut short.
    EXPECT_EQ(run(read_all(file_)), kScenarioFailed) << err.str();
    EXPECT_NE(err.str().find("cut short"), std::string::npos) << err.str();
    EXPECT_GT(recorder->frames.size(), 100u);
}

}  // namespace
}  // namespace vb::app::testing
