// What a script is checked for before its first line runs, what its words read back as, and two
// runs of the real game: a click under the timed full-screen ad, and where the mail notice sends
// a player whose data folder is broken.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/core/scenario_runner.h"
#include "app/core/scenario_script.h"
#include "app/core/session.h"
#include "engine/core/world.h"
#include "scenario_fixture.h"

namespace vb::app::testing {
namespace {

namespace fs = std::filesystem;

TEST_F(ScenarioTest, ValuesOutOfRangeAreRefusedBeforeTheFirstLineRuns) {
    struct Case {
        const char* line;
        const char* said;
    };
    const Case cases[] = {
        {"step 5", "step: \"5\" is outside 0 to 1 second"},
        {"step -0.1", "outside 0 to 1 second"},
        {"screen 0 0", "screen: the size must be at least 1x1"},
        {"screen 640 -1", "at least 1x1"},
        {"input screen 0 0", "not an input line"},
    };
    for (const Case& c : cases) {
        recorder->frames.clear();
        EXPECT_EQ(run(std::string("frames 3\n") + c.line + "\n"), kScenarioUnreadable) << c.line;
        EXPECT_NE(err.str().find(c.said), std::string::npos) << c.line << ": " << err.str();
        EXPECT_NE(err.str().find("t.vbs:2:"), std::string::npos) << err.str();
        EXPECT_TRUE(recorder->frames.empty()) << c.line << ": nothing ran";
    }
    EXPECT_EQ(run("step 1\nstep 0\nscreen 1 1\n"), kScenarioPassed) << err.str();
}

TEST_F(ScenarioTest, AScriptWithNoCommandsExitsTwo) {
    for (const char* text : {"", "\n\n", "# only a comment\n", "   \t\n", "seed 3\nfresh-data\n"}) {
        EXPECT_EQ(run(text), kScenarioUnreadable) << "[" << text << "]";
        EXPECT_NE(err.str().find("no commands"), std::string::npos) << "[" << text << "]: " << err.str();
        EXPECT_EQ(summary(), "0 passed, 0 failed");
    }
    EXPECT_EQ(run("# a comment\nframes 0\n"), kScenarioPassed) << err.str();
}

// Every byte quote() writes as \xHH, and every other one, reads back as itself.
TEST(ScenarioWords, QuotedTextReadsBackAsTheSameBytes) {
    std::string every;
    for (int b = 1; b < 256; ++b) every += static_cast<char>(b);
    const std::string texts[] = {every, std::string("a\0b", 3), "\x1b[2J", "tab\there", "\\x41 stays", "\x7f", "é"};
    for (const std::string& text : texts) {
        std::vector<scenario::Word> words;
        const std::string line = "say " + scenario::quote(text);
        ASSERT_FALSE(scenario::split_words(line, words)) << line;
        ASSERT_EQ(words.size(), 2u) << line;
        EXPECT_EQ(words[1].text, text) << line;
    }
    // Written by hand: an escape that is no \xHH stays as written.
    std::vector<scenario::Word> words;
    ASSERT_FALSE(scenario::split_words(R"(say "\x4" \xzz \x41)", words));
    ASSERT_EQ(words.size(), 4u);
    EXPECT_EQ(words[1].text, "\\x4");
    EXPECT_EQ(words[2].text, "\\xzz");
    EXPECT_EQ(words[3].text, "A");
}

std::string file_with(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::trunc) << text;
    return file.string();
}

class GameScriptTest : public ::testing::Test {
protected:
    GameScriptTest() {
        dir_ = fs::temp_directory_path() / ("vb-script-checks-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    ~GameScriptTest() override {
        std::error_code ignored;
        fs::permissions(dir_ / "locked", fs::perms::owner_all, ignored);
        fs::remove_all(dir_, ignored);
    }

    static Options game_options() {
        Options o;
        o.headless = true;
        o.fresh_data = true;
        o.seed = 7;
        o.seed_given = true;
        o.scene = "Game Scene";
        o.assets_dir = (fs::path(VB_SOURCE_DIR) / "assets").string();
        return o;
    }

    int play(const Options& o, const std::string& script) {
        auto session = make_session(o);
        session->world->load_scene("Game Scene");
        out_.str("");
        err_.str("");
        return run_scenario_text(*session->world, "s.vbs", script, out_, err_);
    }

    fs::path dir_;
    std::ostringstream out_, err_;
};

// Sped up 80 times, the scene's timed ad (150 game seconds) comes up while the player powers the
// user PC on; the tap on its screen then lands on the ad. The click says so, rather than doing
// nothing and leaving a later line to wonder why the desktop stayed shut.
TEST_F(GameScriptTest, AClickUnderAFullScreenAdSaysSo) {
    const std::string script =
        "set-pref firstTime int 1\n"
        "time-scale 80\n"
        "click TapToPlayObj\n"
        "wait 1\n"
        "aim GameManager.UserPC\n"
        "click GameManager.Interactor\n"
        "click userPCBtn\n"
        "wait 1\n"
        "click ScreenBtn\n"
        "expect-active DesktopApps\n";
    EXPECT_EQ(play(game_options(), script), kScenarioFailed);
    EXPECT_NE(err_.str().find("s.vbs:9: cannot click \"ScreenBtn\": a full-screen house ad (AdCard) covers the screen"),
              std::string::npos)
        << err_.str();
    EXPECT_NE(err_.str().find("--ads off"), std::string::npos) << err_.str();

    // Closed, the ad lets the tap through and the desktop opens, at 80 as at 1.
    const std::string closing = script.substr(0, script.find("click ScreenBtn")) +
                                "wait 5\nclick AdCloseBtn\nclick ScreenBtn\nexpect-active DesktopApps\n";
    EXPECT_EQ(play(game_options(), closing), kScenarioPassed) << err_.str();
    Options no_ads = game_options();
    no_ads.ads = "off";
    EXPECT_EQ(play(no_ads, script), kScenarioPassed) << err_.str();
}

// Up to the mail client, which reads the mail file when it first opens.
constexpr const char* kOpenTheMail =
    "set-pref firstTime int 1\n"
    "click TapToPlayObj\n"
    "aim GameManager.UserPC\n"
    "click GameManager.Interactor\n"
    "click userPCBtn\n"
    "wait 1\n"
    "click ScreenBtn\n"
    "click OnClickEmailBtn\n"
    "wait 1\n";

// The mail notice tells a player to reinstall only when the game's own folder is broken; with
// --assets it points at that folder.
TEST_F(GameScriptTest, TheMailNoticeFitsWhereTheDataCameFrom) {
    fs::create_directories(dir_ / "broken");
    file_with(dir_ / "broken" / "mails.json", "[{\"Name\": 1}]");
    Options o = game_options();
    o.assets_dir = (dir_ / "broken").string();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(play(o, kOpenTheMail), kScenarioPassed) << err_.str();
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("the folder given with --assets"), std::string::npos) << said;
    EXPECT_EQ(said.find("reinstall"), std::string::npos) << said;

    fs::create_directories(dir_ / "empty");
    o.assets_dir = (dir_ / "empty").string();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(play(o, kOpenTheMail), kScenarioPassed) << err_.str();
    said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("is missing"), std::string::npos) << said;
    EXPECT_EQ(said.find("reinstall"), std::string::npos) << said;
}

TEST_F(GameScriptTest, AFolderTheGameMayNotReadIsNotCalledMissing) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every folder, so none is unreadable here";
    Options o = game_options();
    std::string said;
    fs::create_directories(dir_ / "locked" / "inner");
    file_with(dir_ / "locked" / "inner" / "mails.json", "[]");
    fs::permissions(dir_ / "locked", fs::perms::none);
    o.assets_dir = (dir_ / "locked" / "inner").string();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(play(o, kOpenTheMail), kScenarioPassed) << err_.str();
    said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("cannot be read"), std::string::npos) << said;
    EXPECT_EQ(said.find("is missing"), std::string::npos) << said;
}

}  // namespace
}  // namespace vb::app::testing
