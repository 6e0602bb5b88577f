/*
 * Feeds short scripts to the scenario runner and checks the exit code, the text sent to err, the
 * closing tally, and what reached the game through the fixture's recorder, counters and pref
 * store. Code 2 means the script could not be read and nothing ran, 1 that a command or
 * expectation failed while running, 0 that it played to its end. Each test gets a fresh world, but
 * several runs inside one test share it, so frames and counters are reset by hand where their
 * numbers matter. The fixture's run() empties out and err first; tests that call run_scenario
 * directly must do that themselves.
 */
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "scenario_fixture.h"

namespace vb::app::testing {
namespace {

// One row of a table-driven test. The message is looked for anywhere in err, and searching for ""
// succeeds on any text, so a table with "" rows has to test for an empty err separately, as the
// expectations table does.
struct ScriptCase {
    const char* script;
    int code;
    const char* message;  // a piece of what goes to err; "" for none
};

// ---- exit 2: scripts that cannot be read ----

TEST_F(ScenarioTest, BadLinesAreReportedWithTheirLineAndExitTwo) {
    // These rows fail while the script is being read, so a bad argument is caught here although
    // the target or state it concerns is never looked at. Where a message ends in "known:" or
    // lists a few names, the row pins just the start of the list, so new names sorting later do
    // not break it.
    const ScriptCase cases[] = {
        {"wait 1\nfly away", 2, "t.vbs:2: unknown command \"fly\"; known: aim, app-state, click"},
        {"wait", 2, "t.vbs:1: wait: wrong number of words (usage: wait SECONDS)"},
        {"wait soon", 2, "t.vbs:1: wait: \"soon\" is not a number (usage: wait SECONDS)"},
        {"frames 1.5", 2, "\"1.5\" is not a whole number"},
        {"press 10 20 30", 2, "usage: press X Y | press TARGET"},
        {"key qq down", 2, "\"qq\" is not a key name; known:"},
        {"key w sideways", 2, "\"sideways\" is neither down nor up"},
        {"expect-interactable Panel yes", 2, "\"yes\" is neither true nor false"},
        {"expect-pref Dollar => 3", 2, "\"=>\" is not one of = != < <= > >="},
        {"expect-pref UserName < \"Bo\"", 2, "a text compares only with = or !="},
        {"expect-global Money 3", 2, "unknown global \"Money\"; known: AllowSpeedUpdate"},
        {"expect-global useRay < true", 2, "useRay compares only with = or !="},
        {"expect-global useRay 1", 2, "useRay is true or false, not \"1\""},
        {"expect-global PcPick two", 2, "\"two\" is not a number"},
        {"expect-sound ClickBtnSound 1.5", 2, "is not a whole number"},
        {"set-pref Dollar int lots", 2, "set-pref: \"lots\" is not a whole number"},
        {"set-pref Dollar float 1", 2, "\"float\" is neither int nor text"},
        {"invoke Bump", 2, "\"Bump\" is not CLASS.OPERATION"},
        {"expect-near Panel 1 2 3", 2,
         "usage: expect-near TARGET X Y Z TOLERANCE | expect-near TARGET TARGET2 TOLERANCE"},
        {"click \"User PC", 2, "t.vbs:1: a double quote is opened and never closed"},
        {"time-scale 1e30", 2, "t.vbs:1: time-scale: \"1e30\" is outside 0 to 100"},
        {"time-scale 100.5", 2, "is outside 0 to 100"},
        {"time-scale -1", 2, "is outside 0 to 100"},
        {"time-scale inf", 2, "\"inf\" is not a number"},
        {"time-scale nan", 2, "\"nan\" is not a number"},
        {"expect-pref Dollar 99999999999", 2, "\"99999999999\" is outside the range of a saved int"},
        {"expect-pref Dollar >= -2147483649", 2, "is outside the range of a saved int"},
        {"frames 99999999999", 2, "\"99999999999\" is outside the whole numbers a script can use"},
        {"fly\x01\x1b[2J", 2, "unknown command \"fly\\x01\\x1b[2J\""},
        {"click \"a\"b", 2, "after the closing quote of \"a\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.script), c.code) << c.script;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << c.script << "\n  err: " << err.str();
        // An unreadable script counts as neither a pass nor a failure, unlike a command that fails
        // while running, which gives "0 passed, 1 failed".
        EXPECT_EQ(summary(), "0 passed, 0 failed") << c.script;
    }
}

TEST_F(ScenarioTest, ControlBytesInALineAreNeverEchoedRaw) {
    static constexpr char kScript[] = "set-pref \0key\x07 text \"a\x1b\"\nbogus\0";
    // The length is passed because a string built from the bare pointer would end at the first
    // zero byte, right after "set-pref ". Subtracting 1 drops the terminator the compiler adds and
    // keeps the zero bytes written in the literal.
    const std::string script(kScript, sizeof kScript - 1);
    EXPECT_EQ(run(script), kScenarioUnreadable);
    // Newlines may appear because they end the messages. The cast matters where char is signed: a
    // byte from 0x80 up would be negative there and fail the 0x20 test, though such bytes are no
    // control bytes here.
    for (char c : err.str()) EXPECT_TRUE(c == '\n' || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f)) << int(c);
    EXPECT_NE(err.str().find("t.vbs:2: unknown command \"bogus\\x00\""), std::string::npos) << err.str();
}

TEST_F(ScenarioTest, ATimeScaleInRangeIsTaken) {
    // Both ends of the range, 100 and 0, are accepted. The last value written stays on the world
    // after the run ends, which is what the next line reads.
    EXPECT_EQ(run("time-scale 100\ntime-scale 0\ntime-scale 0.25"), kScenarioPassed) << err.str();
    EXPECT_FLOAT_EQ(world->time().scale, 0.25f);
}

TEST_F(ScenarioTest, ABadLineStopsTheScriptBeforeAnythingRuns) {
    // The first two lines are good and would run if lines were executed as they are read. That the
    // bump count stays 0 and no frame is recorded shows the whole script is checked first.
    EXPECT_EQ(run("invoke Counter.Bump\nwait 1\nbogus"), kScenarioUnreadable);
    EXPECT_EQ(counter->bumps, 0);
    EXPECT_TRUE(recorder->frames.empty());
}

TEST_F(ScenarioTest, ScriptFilesAreReadAndAMissingOneExitsTwo) {
    // The process id in the folder's name keeps test processes running at the same time from
    // sharing or deleting each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("vb_scenario_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "ok.vbs").string();
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before the runner opens it.
    std::ofstream(file) << "# a file\ninvoke Counter.Bump\nexpect-active Panel\n";
    EXPECT_EQ(run_scenario(*world, file, out, err), kScenarioPassed) << err.str();
    EXPECT_EQ(counter->bumps, 1);
    EXPECT_EQ(summary(), "1 passed, 0 failed");

    const std::string missing = (dir / "missing.vbs").string();
    out.str("");
    err.str("");
    EXPECT_EQ(run_scenario(*world, missing, out, err), kScenarioUnreadable);
    // Searching backwards from position 0 and getting 0 means "starts with". Line number 0 marks
    // trouble with the file as a whole, not with one of its lines.
    EXPECT_EQ(err.str().rfind(missing + ":0: cannot open the script", 0), 0u) << err.str();
    EXPECT_EQ(summary(), "0 passed, 0 failed");
    std::filesystem::remove_all(dir);
}

// Files that are not scripts exit 2 with what they are, without being read into memory whole.
TEST_F(ScenarioTest, AFolderOrAnEndlessFileIsNotAScript) {
    const auto dir = std::filesystem::temp_directory_path() / ("vb_scenario_dir_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string huge = (dir / "huge.vbs").string();
    {
        // The inner block closes the stream before the runner reads the file. Each line is a valid
        // command, so the size, just past the limit of 4 MiB (4194304 bytes), is the one thing
        // left to refuse.
        std::ofstream f(huge);
        for (int i = 0; i < 300000; ++i) f << "frames 0      \n";  // 4.2 MB of good lines
    }
    const ScriptCase cases[] = {
        {"", 2, "is a folder, not a script"},
        {"/dev/zero", 2, "the script is larger than 4 MiB"},
        {"huge.vbs", 2, "the script is larger than 4 MiB"},
    };
    for (const auto& c : cases) {
        // The script column holds a file name in this table: "" stands for the folder itself, a
        // leading slash for an absolute path used as it is, and other names are placed inside the
        // folder.
        const std::string file = *c.script == 0       ? dir.string()
                                 : c.script[0] == '/' ? c.script
                                                      : (dir / c.script).string();
        out.str("");
        err.str("");
        EXPECT_EQ(run_scenario(*world, file, out, err), c.code) << file;
        EXPECT_EQ(err.str().rfind(file + ":0: ", 0), 0u) << err.str();
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_EQ(summary(), "0 passed, 0 failed");
    }
    std::filesystem::remove_all(dir);
}

// `include FILE` splices FILE's lines in where it stands, FILE found beside the including
// script; what goes wrong inside it is told at its own file and line.
TEST_F(ScenarioTest, IncludedLinesPlayWhereTheIncludeStandsAndReportAtTheirOwnFile) {
    const auto dir = std::filesystem::temp_directory_path() / ("vb_scenario_inc_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "lib");
    // Returns the full path for handing to run_scenario. Opening the stream truncates the file, so
    // main.vbs can be rewritten for each case, and the temporary is closed before the function
    // returns.
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    };
    // This library includes add.vbs by its bare name. There is no add.vbs beside main.vbs, so the
    // name resolves just when it is looked up from the folder of the file that holds the include.
    write("lib/bump.vbs", "# a shared opening\ninvoke Counter.Bump\ninclude add.vbs\nexpect-active Panel\n");
    write("lib/add.vbs", "invoke Counter.Add 4\n");
    write("lib/bad_word.vbs", "invoke Counter.Bump\nwait soon\n");
    write("lib/fails.vbs", "\nexpect-inactive Panel\n");
    write("lib/setting.vbs", "seed 3\n");
    write("lib/loop_a.vbs", "include loop_b.vbs\n");
    write("lib/loop_b.vbs", "include loop_a.vbs\n");
    write("lib/empty.vbs", "# nothing\n");
    struct Case {
        const char* script;
        int code;
        const char* message;  // a piece of err, "" for none
        const char* summary;
        int bumps;
    };
    // The first row bumps once in the library and once in main, with one expectation in each: 2
    // bumps, "2 passed". In the second the bump stands before the include, yet bumps stays 0,
    // since included files are read before anything runs. A file that cannot be included is told
    // at the include line in main.vbs, while a loop is told in loop_b.vbs, where the file already
    // open is named again.
    const Case cases[] = {
        {"include lib/bump.vbs\ninvoke Counter.Bump\nexpect-active Panel\n", 0, "", "2 passed, 0 failed", 2},
        {"invoke Counter.Bump\ninclude lib/bad_word.vbs\n", 2, "lib/bad_word.vbs:2: wait: \"soon\" is not a number",
         "0 passed, 0 failed", 0},
        {"include lib/bump.vbs\ninclude lib/fails.vbs\n", 1, "lib/fails.vbs:2: expected \"Panel\" inactive",
         "1 passed, 1 failed", 1},
        {"wait 0\ninclude lib/missing.vbs\n", 2, "main.vbs:2: include \"lib/missing.vbs\"", "0 passed, 0 failed", 0},
        {"include lib\n", 2, "main.vbs:1: include \"lib\"", "0 passed, 0 failed", 0},
        {"include lib/setting.vbs\n", 2, "lib/setting.vbs:1: seed: a run setting belongs at the top of the script",
         "0 passed, 0 failed", 0},
        {"include lib/loop_a.vbs\n", 2, "lib/loop_b.vbs:1: include: \"loop_a.vbs\" is already being read",
         "0 passed, 0 failed", 0},
        {"include lib/empty.vbs\n", 2, "main.vbs:2: no commands", "0 passed, 0 failed", 0},
        {"include\n", 2, "main.vbs:1: include: wrong number of words (usage: include FILE)", "0 passed, 0 failed", 0},
    };
    for (const Case& c : cases) {
        const std::string file = write("main.vbs", c.script);
        // The cases share one world, so the counter must go back to its start or the bumps of
        // earlier rows would add up.
        counter->bumps = 0;
        counter->last = -1;
        out.str("");
        err.str("");
        EXPECT_EQ(run_scenario(*world, file, out, err), c.code) << c.script << err.str();
        if (*c.message) {
            EXPECT_NE(err.str().find(c.message), std::string::npos) << c.script << "\n  err: " << err.str();
        } else {
            EXPECT_EQ(err.str(), "") << c.script;
        }
        EXPECT_EQ(summary(), c.summary) << c.script;
        EXPECT_EQ(counter->bumps, c.bumps) << c.script;
    }
    write("main.vbs", "include lib/bump.vbs\n");
    // Put back to -1 so that the 4 checked below can come from nowhere but the nested add.vbs of
    // this run.
    counter->last = -1;
    out.str("");
    EXPECT_EQ(run_scenario(*world, (dir / "main.vbs").string(), out, err), kScenarioPassed) << err.str();
    EXPECT_EQ(counter->last, 4) << "a library's own include is found beside the library";
    std::filesystem::remove_all(dir);
}

// ---- expectations: held (exit 0) and the first one that did not (exit 1) ----

TEST_F(ScenarioTest, ExpectationsHoldOrReportWhatWasFound) {
    store.set_int("Dollar", 120);
    store.set_text("UserName", "Ada Lovelace");
    GlobalValues::PcPick = 2;
    GlobalValues::useRay = false;
    // For a list the global's value is its size: these two entries make "expect-global
    // CompListForRepir111 2" hold, while DamageItems222, left empty, is found as 0.
    GlobalValues::CompListForRepir111 = {Ref<Node>(cpu), Ref<Node>(other_cpu)};
    // A count that is not zero when a run begins. The row expecting 0 would find 3 if the runner
    // compared the raw count.
    clicks_played = 3;
    // Inner is active itself but sits under the inactive Hidden, so it counts as inactive. The
    // User PC is at (0, 0, 5): 1 away from (0, 0, 6), over the tolerance of 0.5, and exactly 5
    // from the camera at the origin, which a tolerance of 5 still accepts. A bare "CPU" matches
    // two nodes and is an error, while "Panel/CPU" picks one.
    const ScriptCase cases[] = {
        {"expect-active Panel", 0, ""},
        {"expect-inactive Inner", 0, ""},
        {"expect-active Inner", 1, "t.vbs:1: expected \"Inner\" active, found inactive (a parent is inactive)"},
        {"expect-inactive Panel/CPU", 1, "t.vbs:1: expected \"Panel/CPU\" inactive, found active"},
        {"expect-active CPU", 1, "t.vbs:1: 2 nodes match \"CPU\""},
        {"expect-pref Dollar 120", 0, ""},
        {"expect-pref Dollar >= 100", 0, ""},
        {"expect-pref Dollar < 100", 1, "t.vbs:1: expected pref \"Dollar\" < 100, found 120"},
        {"expect-pref UserName \"Ada Lovelace\"", 0, ""},
        {"expect-pref UserName != Bob", 0, ""},
        {"expect-pref UserName Bob", 1, "expected pref \"UserName\" = Bob, found \"Ada Lovelace\""},
        {"expect-pref Glow 1", 1, "expected pref \"Glow\" = 1, found nothing stored under it"},
        {"expect-global PcPick 2", 0, ""},
        {"expect-global PcPick > 2", 1, "t.vbs:1: expected global PcPick > 2, found 2"},
        {"expect-global useRay false", 0, ""},
        {"expect-global useRay = true", 1, "expected global useRay = true, found false"},
        {"expect-global CompListForRepir111 2", 0, ""},
        {"expect-global DamageItems222 1", 1, "expected global DamageItems222 = 1 (its size), found 0"},
        {"expect-global Dollar 120", 0, ""},
        {"expect-sound ClickBtnSound 0", 0, ""},  // counted from the start of the run
        {"expect-sound TapSound 0", 1, "there is no sound cue TapSound; known: ClickBtnSound"},
        {"expect-near \"User PC\" 0 0 5 0.01", 0, ""},
        {"expect-near \"User PC\" 0 0 6 0.5", 1,
         "expected \"User PC\" within 0.5 of (0, 0, 6), found (0, 0, 5), 1 away"},
        {"expect-near \"User PC\" \"Main Camera\" 5", 0, ""},
        {"expect-near \"User PC\" \"Main Camera\" 4.5", 1,
         "within 4.5 of \"Main Camera\" at (0, 0, 0), found (0, 0, 5), 5 away"},
        {"expect-moved Panel 0", 1, "\"Panel\" was never marked: write mark Panel before it moves"},
        {"mark Panel\nexpect-moved Panel 0", 0, ""},
        {"expect-scene Nowhere", 1, "expected scene \"Nowhere\", found \"\""},
        {"expect-text Panel \"x\"", 1, "expected text \"x\" on \"Panel\", found no text label on or below it"},
        {"expect-interactable Panel true", 1, "expected \"Panel\" interactable true, found no control on it"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.script), c.code) << c.script << "\n  err: " << err.str();
        if (*c.message) {
            EXPECT_NE(err.str().find(c.message), std::string::npos) << c.script << "\n  err: " << err.str();
        } else {
            // A run that passes must leave err empty, so a stray message fails the test even when
            // the exit code is 0.
            EXPECT_EQ(err.str(), "") << c.script;
        }
    }
}

TEST_F(ScenarioTest, CountsExpectationsAndStopsAtTheFirstFailure) {
    EXPECT_EQ(run("expect-active Panel\nexpect-inactive Inner\nwait 0.1\nexpect-active Inner\ninvoke Counter.Bump\n"
                  "expect-active Panel"),
              kScenarioFailed);
    EXPECT_EQ(summary(), "2 passed, 1 failed");
    EXPECT_EQ(err.str().rfind("t.vbs:4: expected", 0), 0u) << err.str();
    EXPECT_EQ(counter->bumps, 0);  // nothing after the failure ran

    // The tally starts from zero with each run; carried over, it would read 4 passed, 1 failed.
    EXPECT_EQ(run("expect-active Panel\nexpect-active GPU\n"), kScenarioPassed);
    EXPECT_EQ(summary(), "2 passed, 0 failed");
}

TEST_F(ScenarioTest, SoundsCountFromTheStartOfTheRun) {
    clicks_played = 5;
    // Adds an operation that raises the number the fixture's ClickBtnSound cue reports. Starting
    // at 5, two calls make it 7, and the run sees 7 - 5 = 2.
    Bindings::of(*world).add_operation("Counter", "Click", [this](World&, std::optional<int>) { ++clicks_played; });
    EXPECT_EQ(run("invoke Counter.Click\ninvoke Counter.Click\nexpect-sound ClickBtnSound 2\n"
                  "expect-sound ClickBtnSound <= 1"),
              kScenarioFailed);
    EXPECT_NE(err.str().find("t.vbs:4: expected sound ClickBtnSound started <= 1 times, found 2"), std::string::npos)
        << err.str();
}

TEST_F(ScenarioTest, MarksFollowTheNodeThroughRenames) {
    // The game renames nodes while it runs; the mark stays with the node, not with its name.
    Bindings::of(*world).add_operation("Counter", "RenameGpu", [this](World&, std::optional<int>) {
        // Panel's children were added in the order CPU, GPU, Spaced Name, so index 1 is the GPU.
        // Adding a child in front of it in the fixture would make this rename another node.
        Node* gpu = panel->child(1);
        gpu->set_name("Renamed");
        // The step (3, 4, 0) has length 5, so the node has moved exactly 5 from its mark: the
        // first check holds and "< 4.9" fails.
        gpu->set_position(gpu->position() + Vec3(3.0f, 4.0f, 0.0f));
    });
    // The mark is set under the old name and asked for under the new one, so a mark stored by name
    // would be reported as missing here.
    EXPECT_EQ(run("mark GPU\ninvoke Counter.RenameGpu\nexpect-moved Renamed 5\nexpect-moved Renamed < 4.9"),
              kScenarioFailed);
    EXPECT_EQ(summary(), "1 passed, 1 failed");
    EXPECT_NE(err.str().find("t.vbs:4: expected \"Renamed\" moved < 4.9, found 5"), std::string::npos) << err.str();
    // A fresh run forgets the marks of the last one.
    EXPECT_EQ(run("expect-moved Renamed 0"), kScenarioFailed);
    EXPECT_NE(err.str().find("was never marked"), std::string::npos) << err.str();
}

// ---- frames, time and input ----

TEST_F(ScenarioTest, WaitAndFramesRunWholeFramesAndTimeScaleSlowsGameTimeOnly) {
    EXPECT_EQ(run("wait 0.5\nframes 3\nwait 0.01"), kScenarioPassed);
    EXPECT_EQ(recorder->frames.size(), 30u + 3u + 1u);  // 0.01 s rounds to one frame

    recorder->frames.clear();
    EXPECT_EQ(run("time-scale 0.5\nframes 60"), kScenarioPassed);
    ASSERT_EQ(recorder->frames.size(), 60u);
    const SeenFrame& first = recorder->frames.front();
    const SeenFrame& last = recorder->frames.back();
    // Sixty samples span 59 steps. At scale 0.5 a step of 1/60 s advances game time by 1/120 s,
    // while real time, checked next, still advances by the full 1/60 s.
    EXPECT_NEAR(last.game_time - first.game_time, 59.0 / 120.0, 1e-4);
    EXPECT_NEAR(last.real_time - first.real_time, 59.0 / 60.0, 1e-4);
    EXPECT_FLOAT_EQ(world->time().scale, 0.5f);
    // These are well-formed numbers, so the script is read without complaint and the values are
    // refused when the command runs: exit 1 instead of 2, and no frame may have been stepped.
    for (const char* bad : {"wait -0.5", "wait 1e12", "frames -2", "drag \"User PC\" \"User PC\" -1"}) {
        recorder->frames.clear();
        EXPECT_EQ(run(bad), kScenarioFailed) << bad;
        EXPECT_EQ(err.str().rfind("t.vbs:1: ", 0), 0u) << bad << ": " << err.str();
        EXPECT_TRUE(recorder->frames.empty()) << bad;
    }
}

TEST_F(ScenarioTest, RawPointerTouchKeyAndTextEachRunAFrame) {
    ASSERT_EQ(run("press 10 20\nmove 30 40\nrelease\ntouch 1 5 6\ntouch-move 1 7 8\ntouch-up 1\n"
                  "key w down\nkey w up\ntype \"hi there\""),
              kScenarioPassed)
        << err.str();
    const auto& f = recorder->frames;
    // Nine commands, one frame each, so f[i] is what the game saw during the command at index i. A
    // command that took no frame, or two, would shift the checks below.
    ASSERT_EQ(f.size(), 9u);
    EXPECT_TRUE(f[0].held);
    EXPECT_EQ(f[0].pointer, Vec2(10, 20));
    EXPECT_TRUE(f[1].held);
    EXPECT_EQ(f[1].pointer, Vec2(30, 40));
    EXPECT_FALSE(f[2].held);
    EXPECT_EQ(f[3].touches, 1);
    EXPECT_EQ(f[3].first_touch, Vec2(5, 6));
    EXPECT_EQ(f[4].first_touch, Vec2(7, 8));
    EXPECT_EQ(f[5].touches, 1);  // the finger is seen lifting in this frame ...
    EXPECT_TRUE(f[6].w_held);
    EXPECT_EQ(f[6].touches, 0);  // ... and is gone in the next
    EXPECT_FALSE(f[7].w_held);
    EXPECT_EQ(f[8].typed, "hi there");
}

TEST_F(ScenarioTest, ClickPressesOnTheProjectedColliderCentreThenReleases) {
    ASSERT_EQ(run("click \"User PC\""), kScenarioPassed) << err.str();
    ASSERT_EQ(recorder->frames.size(), 2u);
    EXPECT_TRUE(recorder->frames[0].held);
    EXPECT_FALSE(recorder->frames[1].held);
    // The User PC sits straight ahead of the camera, so its centre lands in the middle of a 1280
    // by 720 screen, at (640, 360).
    EXPECT_NEAR(recorder->frames[0].pointer.x, 640.0f, 0.01f);
    EXPECT_NEAR(recorder->frames[0].pointer.y, 360.0f, 0.01f);
    EXPECT_EQ(user_pc_presses->downs, 1);
    EXPECT_EQ(user_pc_presses->ups, 1);
}

TEST_F(ScenarioTest, ClickFailsWhenThereIsNothingToPointAt) {
    const ScriptCase cases[] = {
        {"click \"Far PC\"", 1, "t.vbs:1: cannot point at \"Far PC\": its collider's centre is behind the camera"},
        {"click Panel", 1, "cannot point at \"Panel\": it is neither a UI element nor a node with a collider"},
        {"click Nowhere", 1, "t.vbs:1: no node matches \"Nowhere\""},
        {"drag \"User PC\" Panel", 1, "cannot point at \"Panel\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.script), c.code) << c.script;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << c.script << "\n  err: " << err.str();
        // A command that cannot be carried out counts as one failure, though it is no expectation.
        EXPECT_EQ(summary(), "0 passed, 1 failed");
    }
    // Off to the side: in front of the camera but outside its view.
    user_pc->set_position({30.0f, 0.0f, 1.0f});
    // At 30 across and 1 ahead, the node is about 88 degrees off the camera's axis. It has a valid
    // direction in front of the camera, so the message must differ from the one for a collider
    // behind it.
    EXPECT_EQ(run("click \"User PC\""), kScenarioFailed);
    EXPECT_NE(err.str().find("its collider's centre is off screen"), std::string::npos) << err.str();
    EXPECT_EQ(user_pc_presses->downs, 0);
}

TEST_F(ScenarioTest, DragMovesInEvenStepsBetweenTwoTargets) {
    // The second target is at the same depth, 1 unit to the side, with a box small enough (0.2
    // wide) not to overlap the User PC's. The 0.1 s in the script is 6 frames at 60 a second,
    // hence six moves.
    Node& target = shop->add_child("Drop");
    target.set_position({1.0f, 0.0f, 5.0f});
    target.add<BoxCollider>(Vec3(0.2f));
    ASSERT_EQ(run("drag \"User PC\" Drop 0.1"), kScenarioPassed) << err.str();
    const auto& f = recorder->frames;
    ASSERT_EQ(f.size(), 1u + 6u + 1u);  // press, six moves, release
    EXPECT_TRUE(f[0].held);
    const float start = f[0].pointer.x;
    const float end = f[6].pointer.x;
    // Without this, a drag that never moved would pass the loop below, since start and end would
    // be equal at each step.
    EXPECT_GT(end, start);
    for (int i = 1; i <= 6; ++i) {
        // The first move already covers a sixth of the way, the third is at half, and the sixth
        // reaches the target while the pointer is still held. The release then takes a frame of
        // its own.
        EXPECT_NEAR(f[std::size_t(i)].pointer.x, start + (end - start) * float(i) / 6.0f, 0.01f);
        EXPECT_TRUE(f[std::size_t(i)].held);
    }
    EXPECT_FALSE(f[7].held);
    EXPECT_EQ(user_pc_presses->downs, 1);
}

TEST_F(ScenarioTest, AimPutsTheCameraOneUnitFromTheColliderAndHoldsThePointer) {
    user_pc->set_position({3.0f, 2.0f, 6.0f});
    Vec3 hook_eye{0.0f}, hook_target{0.0f};
    int hooked = 0;
    // The hook keeps references to locals of this test, so it may be called just while the test
    // body runs. It reports the eye and target the runner chose, to compare with where the camera
    // really went.
    Registry::of(*world).set_aim_hook([&](World&, const Vec3& eye, const Vec3& target) {
        ++hooked;
        hook_eye = eye;
        hook_target = target;
    });
    // The camera should stop exactly 1 unit away; the extra 0.001 leaves room for float rounding.
    ASSERT_EQ(run("aim \"User PC\"\nexpect-near \"Main Camera\" \"User PC\" 1.001"), kScenarioPassed) << err.str();
    EXPECT_EQ(hooked, 1);
    EXPECT_EQ(hook_target, Vec3(3.0f, 2.0f, 6.0f));
    EXPECT_NEAR(glm::length(camera_node->position() - hook_target), 1.0f, 1e-4f);
    EXPECT_EQ(camera_node->position(), hook_eye);
    const Vec3 to_target = glm::normalize(hook_target - camera_node->position());
    // The dot product of two unit vectors is 1 when they point the same way, so this checks that
    // the camera looks at the collider as well as standing near it.
    EXPECT_NEAR(glm::dot(camera_node->forward(), to_target), 1.0f, 1e-4f);
    ASSERT_EQ(recorder->frames.size(), 2u);
    EXPECT_TRUE(recorder->frames[0].held);
    EXPECT_FALSE(recorder->frames[1].held);

    EXPECT_EQ(run("aim Panel"), kScenarioFailed);
    EXPECT_NE(err.str().find("\"Panel\" has no collider to aim at"), std::string::npos) << err.str();
}

// ---- operations, store, screenshots, output ----

TEST_F(ScenarioTest, InvokeCallsTheSingleLiveInstance) {
    ASSERT_EQ(run("invoke Counter.Bump\ninvoke Counter.Bump\ninvoke Counter.Add 7"), kScenarioPassed) << err.str();
    EXPECT_EQ(counter->bumps, 2);
    EXPECT_EQ(counter->last, 7);

    const ScriptCase cases[] = {
        {"invoke Counter.Fly", 1, "t.vbs:1: there is no operation Counter.Fly; known: Counter.Add, Counter.Bump"},
        {"invoke Counter.Add", 1, "t.vbs:1: Counter.Add: Counter.Add needs a number"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.script), c.code) << c.script;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << c.script << "\n  err: " << err.str();
    }
    // With its node destroyed and a frame stepped, the class stays registered but has no instance.
    // The error must then be about a missing live Counter, not about an unknown operation.
    world->destroy(counter->node());
    world->step(1.0 / 60.0);
    EXPECT_EQ(run("invoke Counter.Bump"), kScenarioFailed);
    EXPECT_NE(err.str().find("Counter.Bump: there is no live Counter in the scene"), std::string::npos) << err.str();
}

TEST_F(ScenarioTest, SetPrefWritesTheStore) {
    ASSERT_EQ(run("set-pref Dollar int 250\nset-pref UserName text \"Grace Hopper\"\nexpect-pref Dollar 250\n"
                  "expect-global Dollar 250\nexpect-pref UserName \"Grace Hopper\""),
              kScenarioPassed)
        << err.str();
    // Read straight from the store, so the check does not depend on the script's own expect
    // commands. In the script, Dollar also answers to expect-global with the value just stored as
    // a pref.
    EXPECT_EQ(store.get_int("Dollar"), 250);
    EXPECT_EQ(store.get_text("UserName"), "Grace Hopper");
}

TEST_F(ScenarioTest, ScreenshotGoesThroughTheFrontEndHook) {
    // The fixture sets no screenshot hook, so the command fails as it would without a window.
    EXPECT_EQ(run("screenshot shot.png"), kScenarioFailed);
    EXPECT_NE(err.str().find("t.vbs:1: screenshot needs a renderer: run with --window"), std::string::npos)
        << err.str();

    std::string asked;
    // The hook's return value is its error text: an empty string means the picture was taken, and
    // other text is passed on to err after the file name.
    Registry::of(*world).set_screenshot_hook([&](World&, const std::string& file) {
        asked = file;
        return file == "bad.png" ? std::string("the folder is read-only") : std::string();
    });
    EXPECT_EQ(run("screenshot \"my shot.png\""), kScenarioPassed);
    EXPECT_EQ(asked, "my shot.png");
    EXPECT_EQ(run("screenshot bad.png"), kScenarioFailed);
    EXPECT_NE(err.str().find("screenshot \"bad.png\": the folder is read-only"), std::string::npos) << err.str();
}

TEST_F(ScenarioTest, PrintDumpAndSayWriteToOut) {
    // The doubled backslash reaches the script as \n inside quotes, which say turns into a real
    // line break: "step one" and "done" come out on two lines.
    ASSERT_EQ(run("print Panel/GPU\ndump Hidden\nsay \"step one\\ndone\""), kScenarioPassed) << err.str();
    // The whole output is compared, so a change in format shows up here. print gives the full path
    // even when asked by a shorter one. dump marks Hidden as inactive but not Inner, whose own
    // flag is still on, and indents children by two spaces.
    EXPECT_EQ(out.str(),
              "\"Shop/Panel/GPU\" active=true position=(0, 0, 0)\n"
              "\"Hidden\" (inactive) position=(0, 0, 0)\n"
              "  \"Inner\" position=(0, 0, 0)\n"
              "step one\ndone\n"
              "0 passed, 0 failed\n");
    ASSERT_EQ(run("dump"), kScenarioPassed);
    EXPECT_NE(out.str().find("\"Shop\" position=(0, 0, 0)\n  \"Panel\""), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("\"Main Camera\" position="), std::string::npos) << out.str();
}

TEST_F(ScenarioTest, FramesGoThroughTheFrontEndsFrameHook) {
    int hooked = 0;
    // With a hook set, advancing the world is the hook's job: without w.step here no frame would
    // reach the game.
    Registry::of(*world).set_frame_hook([&](World& w, double dt) {
        ++hooked;
        EXPECT_DOUBLE_EQ(dt, 1.0 / 60.0);
        w.step(dt);
    });
    ASSERT_EQ(run("frames 3\nclick \"User PC\"\nwait 0.05"), kScenarioPassed) << err.str();
    // Three frames, two for the click's press and release, and 0.05 s * 60 = 3 for the wait. The
    // recorder's count of 8 below shows that the runner does not step the world again on top of
    // the hook.
    EXPECT_EQ(hooked, 3 + 2 + 3);
    EXPECT_EQ(recorder->frames.size(), 8u);
    EXPECT_EQ(user_pc_presses->downs, 1);
}

}  // namespace
}  // namespace vb::app::testing

namespace vb::app::testing {
namespace {

TEST_F(ScenarioTest, SoundCuesCanCountTheirSourceInTheNullBackend) {
    // The shared fixture has no audio service, so this test adds one before it creates the source.
    world->add_service<Audio>();
    Node& stamp = world->create_node("_Stamp");
    auto& source = stamp.add<AudioSource>();
    source.set_clip(make_clip("stamp"));
    // Ties the cue to the source on the node named "_Stamp", where the fixture's ClickBtnSound
    // uses a function that returns a count.
    Registry::of(*world).add_sound_cue_source("StampSound", "_Stamp");
    source.play();  // before the run: not counted
    Bindings::of(*world).add_operation("Counter", "Stamp", [&source](World&, std::optional<int>) { source.play(); });
    EXPECT_EQ(run("expect-sound StampSound 0\ninvoke Counter.Stamp\nframes 1\ninvoke Counter.Stamp\n"
                  "expect-sound StampSound 2\nexpect-sound StampSound != 2"),
              kScenarioFailed);
    EXPECT_EQ(summary(), "2 passed, 1 failed");
    EXPECT_NE(err.str().find("t.vbs:6: expected sound StampSound started != 2 times, found 2"), std::string::npos)
        << err.str();
}

}  // namespace
}  // namespace vb::app::testing
