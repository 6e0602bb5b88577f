// The real game crashed on purpose (the hidden --debug-crash-after-frames): each way of dying
// leaves a report and a script beside it, the script replays headless to the same end, the next
// start tells of it once, and the crash folder keeps the newest five.
#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "child_process.h"
#include "drill_support.h"

namespace vb::drills {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, so it shows in the caller's checks on the
// text.
std::string read_all(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream closes at the end of the statement, so the text is on disk before a child
// process reads it.
void write_file(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// `code` is the exit code, or the negated signal when the game was killed by one.
struct Played {
    int code;
    std::string out, err;
};

// Runs the game to its end and returns all it printed. The -1000 for a failed start can be neither
// an exit code nor a negated signal.
Played play(std::vector<std::string> args) {
    args.insert(args.begin(), VB_VOLTBENCH);
    ChildProcess child(args);
    if (!child.started()) return {-1000, "", "could not start " + args.front()};
    const int code = child.finish();
    return {code, child.out(), child.err()};
}

// The report's path as the dying game names it on stderr.
std::string report_named_in(const std::string& err) {
    // The path is what stands between the mark and the next comma: "the crash report is /d/x.txt,
    // and" gives "/d/x.txt". The folder's path must therefore hold no comma. Without the mark the
    // result is empty, which the callers test before they go on.
    const std::string mark = "the crash report is ";
    const auto at = err.find(mark);
    if (at == std::string::npos) return {};
    const auto end = err.find(',', at);
    return err.substr(at + mark.size(), end - at - mark.size());
}

// rfind() from position 0 can match only at the start of the line, so this gives the first line
// that begins with `start`, or an empty string.
std::string line_with(const std::string& text, const std::string& start) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(start, 0) == 0) return line;
    }
    return {};
}

// Adds up the frames a recorded script plays: "frames 12" counts 12 and each "step " line counts
// one. A "wait" line counts nothing, so this suits the scripts the game writes but not kPlay.
long frames_in(const std::string& script) {
    std::istringstream in(script);
    long n = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("frames ", 0) == 0) n += std::stol(line.substr(7));
        if (line.rfind("step ", 0) == 0) ++n;
    }
    return n;
}

// Taps to play, walks forward a second, says where the player stands, then waits: the crash
// comes in the frame it is said, so the replay must end where the player stood, looking as he looked.
constexpr const char* kPlay =
    "wait 1\nclick GameManager.TapToPlayObj\nwait 1\ninput key w down\nwait 1\n"
    "input key w up\nwait 0.5\nprint Player\nwait 20\n";
// This sum has to follow any change to the waits in kPlay, at 60 frames a second. Otherwise the
// crash no longer falls on the frame of the print, and the positions compared in the test below
// would differ.
constexpr int kCrashFrame = 212;  // the frame of `print Player`: 60 + 2 (the click) + 60 + 60 + 30

// One way of dying: the value for --debug-crash-kind, the expected end of the process, and the
// line the report must carry.
struct Death {
    const char* kind;
    int code;
    const char* failed;
};

TEST(CrashReport, EachWayOfDyingLeavesAReportWhoseScriptReplaysToTheSameEnd) {
    // "throw" ends in SIGABRT just as "abort" does, since an uncaught exception terminates the
    // program through abort(). Only the line in the report tells the two apart.
    for (const Death death :
         {Death{"segv", -SIGSEGV, "What failed: SIGSEGV"}, Death{"abort", -SIGABRT, "What failed: SIGABRT"},
          Death{"fpe", -SIGFPE, "What failed: SIGFPE"},
          Death{"throw", -SIGABRT, "What failed: an uncaught exception: a crash asked for by"}}) {
        SCOPED_TRACE(death.kind);
        DrillDir dir("crash-report");
        const fs::path script = dir.path() / "play.vbs";
        write_file(script, kPlay);
        const Played crashed = play({"--headless", "--fresh-data", "--data-dir", dir.path().string(), "--seed", "7",
                                     "--scene", "Game Scene", "--script", script.string(), "--debug-crash-after-frames",
                                     std::to_string(kCrashFrame), "--debug-crash-kind", death.kind});
        EXPECT_EQ(crashed.code, death.code) << crashed.err;
        const fs::path report = report_named_in(crashed.err);
        ASSERT_FALSE(report.empty()) << crashed.err;
        EXPECT_EQ(report.parent_path(), dir.path() / "crashes") << "the data folder given";
        const std::string text = read_all(report);
        // At 212 frames the run is short enough to be kept whole, so the report must say that the
        // replay goes from frame 1 and from the start.
        for (const std::string& fact : {std::string(death.failed), std::string("Version: "), std::string("Seed: 7\n"),
                                        std::string("Scene: \"Game Scene\"\n"), std::string("\nBacktrace"),
                                        std::string("frames 1 to " + std::to_string(kCrashFrame) + "), from the start"),
                                        std::string("Only the input is kept")}) {
            EXPECT_NE(text.find(fact), std::string::npos) << fact << "\n" << text;
        }
        EXPECT_EQ(text.find("empty save store, not"), std::string::npos) << "this run kept its store in memory too";
        EXPECT_GE(std::count(text.begin(), text.end(), '\n'), 20) << "a backtrace of several frames\n" << text;

        // The script has the report's path with only the extension changed.
        fs::path replay = report;
        replay.replace_extension(".vbs");
        ASSERT_TRUE(fs::exists(replay));
        const std::string kept = read_all(replay);
        EXPECT_EQ(frames_in(kept), kCrashFrame);
        EXPECT_NE(text.find("--script " + replay.string()), std::string::npos) << "the report names its script";

        // The recorded script holds input but no checks, hence "0 passed, 0 failed". It ends with
        // 0 because the crash came from the debug option, which the replay is not given.
        const Played as_is = play({"--headless", "--script", replay.string()});
        EXPECT_EQ(as_is.code, 0) << as_is.err;
        EXPECT_NE(as_is.out.find("0 passed, 0 failed"), std::string::npos) << as_is.out;

        const fs::path checked = dir.path() / "checked.vbs";
        // The added lines run after the last recorded frame, which is the moment of the crash.
        // That isGamePlay is true shows that the tap to play was replayed too.
        write_file(checked, kept + "print Player\nexpect-global isGamePlay true\n");
        const Played replayed = play({"--headless", "--script", checked.string()});
        EXPECT_EQ(replayed.code, 0) << replayed.err << replayed.out;
        // Where the player stood in the same run without the crash (a crash loses what stdout held).
        const Played whole =
            play({"--headless", "--fresh-data", "--seed", "7", "--scene", "Game Scene", "--script", script.string()});
        // The run without the crash uses the same seed, scene and script, so its printed line must
        // equal the replay's character for character.
        const std::string stood = line_with(whole.out, "\"Player\"");
        ASSERT_FALSE(stood.empty()) << whole.out;
        EXPECT_EQ(line_with(replayed.out, "\"Player\""), stood) << "the replay walks as far as the run did";
    }
}

TEST(CrashReport, ALongRunKeepsItsLastThirtySecondsAndSaysWhereTheReplayStarts) {
    DrillDir dir("crash-long");
    // 3000 frames are 50 seconds, more than the recording keeps, so the beginning is lost. The
    // 5000 frames asked for let the run reach the crash. With no kind given, the crash is a
    // SIGSEGV.
    const Played crashed = play({"--headless", "--fresh-data", "--data-dir", dir.path().string(), "--scene",
                                 "Game Scene", "--frames", "5000", "--debug-crash-after-frames", "3000"});
    EXPECT_EQ(crashed.code, -SIGSEGV) << crashed.err;
    const fs::path report = report_named_in(crashed.err);
    ASSERT_FALSE(report.empty()) << crashed.err;
    const std::string text = read_all(report);
    EXPECT_NE(text.find("The run had played for longer: the replay starts a fresh game at \"Game Scene\""),
              std::string::npos)
        << text;
    fs::path replay = report;
    replay.replace_extension(".vbs");
    const long kept = frames_in(read_all(replay));
    // At least the last 1800 frames must be there. The upper bound of 2160 leaves room for a
    // recording that is not cut at exactly thirty seconds.
    EXPECT_GE(kept, 30 * 60);
    EXPECT_LE(kept, 36 * 60);
    // The range in the report must agree with the script: with 2000 frames kept it would read
    // "frames 1001 to 3000)".
    EXPECT_NE(text.find("frames " + std::to_string(3000 - kept + 1) + " to 3000)"), std::string::npos) << text;
    const Played replayed = play({"--headless", "--script", replay.string()});
    EXPECT_EQ(replayed.code, 0) << replayed.err;
}

TEST(CrashReport, TheNextStartTellsOfItOnceOnStderrAndInANoteOnTheTitle) {
    DrillDir dir("crash-told");
    const std::string data = dir.path().string();
    const Played crashed = play({"--headless", "--fresh-data", "--data-dir", data, "--frames", "20",
                                 "--debug-crash-after-frames", "5", "--debug-crash-kind", "abort"});
    ASSERT_EQ(crashed.code, -SIGABRT) << crashed.err;
    const std::string report = report_named_in(crashed.err);

    // The note sits on the title over everything, and closes.
    const fs::path note = dir.path() / "note.vbs";
    // A check that fails makes the game exit with a code other than 0, so the exit code tested
    // below covers every line of this script.
    write_file(note,
               "expect-active CrashNotePnl\nexpect-scene \"Loading Scene\"\nclick CloseCrashNote\nframes 2\n"
               "expect-inactive CrashNotePnl\n");
    // The same data folder is what links this start to the crashed run; --fresh-data is left out
    // here and in the later starts.
    const Played next = play({"--headless", "--data-dir", data, "--script", note.string()});
    EXPECT_EQ(next.code, 0) << next.err << next.out;
    EXPECT_NE(next.err.find("voltbench: the game crashed last time; its report is " + report + " (please send it"),
              std::string::npos)
        << next.err;

    // The start before has already told of the crash, so this one must be silent.
    const Played after = play({"--headless", "--data-dir", data, "--frames", "2"});
    EXPECT_EQ(after.code, 0) << after.err;
    EXPECT_EQ(after.err.find("crashed"), std::string::npos) << "told once only: " << after.err;
    const fs::path untold = dir.path() / "untold.vbs";
    // Here the failure is the proof: a note that existed but was hidden would satisfy the line and
    // end with 0, while a node that was never made gives 1.
    write_file(untold, "frames 2\nexpect-inactive CrashNotePnl\n");
    EXPECT_EQ(play({"--headless", "--data-dir", data, "--script", untold.string()}).code, 1)
        << "no note: the line fails for want of the node";
}

TEST(CrashReport, OnlyTheNewestFiveAreKeptAndARunInMemoryWritesToTheTemporaryFolder) {
    DrillDir dir("crash-five");
    const std::string data = dir.path().string();
    std::vector<std::string> reports;
    // Seven crashes are two more than are kept, so the reports at positions 0 and 1 must go and
    // those at 2 to 6 must stay.
    for (int i = 0; i < 7; ++i) {
        const Played crashed = play(
            {"--headless", "--fresh-data", "--data-dir", data, "--frames", "10", "--debug-crash-after-frames", "2"});
        ASSERT_EQ(crashed.code, -SIGSEGV) << crashed.err;
        reports.push_back(report_named_in(crashed.err));
    }
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.path() / "crashes")) {
        // Other files in the folder are left out of the comparison.
        if (entry.path().filename().string().rfind("crash-", 0) == 0) left.push_back(entry.path().string());
    }
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected;
    // Each kept report brings its script, so ten paths are expected; a script left behind by a
    // deleted report would show as an extra. Both lists are sorted because a directory is read in
    // no fixed order.
    for (std::size_t i = 2; i < reports.size(); ++i) {
        fs::path script = reports[i];
        expected.push_back(reports[i]);
        expected.push_back(script.replace_extension(".vbs").string());
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);

    // No data folder named: the report goes to the temporary folder, and the game says where.
    const char* saved = std::getenv("TMPDIR");
    // The text is copied because setenv() may invalidate the pointer from getenv(). Afterwards
    // `saved` is only tested for null, which tells an unset variable from an empty one.
    const std::string saved_tmp = saved ? saved : "";
    ::setenv("TMPDIR", data.c_str(), 1);
    // The child inherits the changed TMPDIR, so the report lands in a folder the test can look
    // into.
    const Played in_memory = play({"--headless", "--fresh-data", "--frames", "10", "--debug-crash-after-frames", "2"});
    // The environment belongs to the whole test process, so it is put back as soon as the child
    // has ended, ahead of the checks.
    if (saved)
        ::setenv("TMPDIR", saved_tmp.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    EXPECT_EQ(in_memory.code, -SIGSEGV);
    const fs::path report = report_named_in(in_memory.err);
    EXPECT_EQ(report.parent_path(), dir.path() / "voltbench-crashes") << in_memory.err;
    EXPECT_TRUE(fs::exists(report));
}

}  // namespace
}  // namespace vb::drills
