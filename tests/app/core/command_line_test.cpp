// The command line refuses what it cannot do with exit 2 and one line that says why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/app.h"

namespace vb::app {
namespace {

// Calls run the way main would be called: {"--frames", "2"} becomes argc 3, with the program's
// name in front and a null after the last pointer.
int run_with(std::vector<std::string> words) {
    words.insert(words.begin(), "voltbench");
    std::vector<char*> argv;
    // The pointers lead into the strings of words, so words must not grow or change from here
    // until run returns.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    return run(static_cast<int>(words.size()), argv.data());
}

TEST(CommandLine, MistakesExitTwoWithOnePrintableLine) {
    struct Case {
        std::vector<std::string> words;
        // A piece that must occur in the message on stderr, not the whole of it.
        const char* said;
    };
    // Many rows sit just past a limit or hide a valid start: 63 is one under the least screen
    // side, 4294967296 one over the largest seed, and 64x64junk begins with a good size. The rows
    // with control bytes expect them back in escaped form, as printable text.
    const Case cases[] = {
        {{"--window", "64x64junk"}, "--window wants WxH"},
        {{"--window", "1280x"}, "--window wants WxH"},
        {{"--window", " 800x600"}, "--window wants WxH"},
        {{"--window", "+800x600"}, "--window wants WxH"},
        {{"--screen", "63x720"}, "--screen wants WxH from 64 to 16384"},
        {{"--screen", "99999999999x720"}, "--screen wants WxH"},
        {{"--frames", "0x10"}, "--frames wants a whole number from 0 to 2147483647 (got \"0x10\")"},
        {{"--frames=-1"}, "--frames wants a whole number from 0 to 2147483647 (got \"-1\")"},
        {{"--frames", "1e3"}, "--frames wants a whole number"},
        {{"--frames", "99999999999"}, "--frames wants a whole number"},
        {{"--frames", "ten\x01\x1b"}, "(got \"ten\\x01\\x1b\")"},
        {{"--ads", "maybe"}, "voltbench --help lists what it takes"},
        {{"--no-such-option"}, "voltbench --help lists what it takes"},
        {{"--bogus\x07"}, "\\x07"},
        {{"--headless", "--screenshot", "shot.png", "--frames", "2"}, "--screenshot needs the renderer"},
        {{"--seed", ""}, "--seed wants a whole number from 0 to 4294967295 (got \"\")"},
        {{"--seed", "-1"}, "--seed wants a whole number"},
        {{"--seed", "4294967296"}, "--seed wants a whole number"},
        {{"--data-dir", ""}, "--data-dir names no folder"},
        {{"--window", ""}, "--window wants WxH"},
        {{"--screen", ""}, "--screen wants WxH"},
        {{"--assets", ""}, "--assets names no folder"},
        {{"--assets", "/no/such/folder"}, "which does not exist"},
        {{"--assets", "/dev/null"}, "which is not a folder"},
        {{"--autoplay", "--script", "x.vbs"}, "give one of them"},
        {{"--windowed", "--fullscreen"}, "--windowed and --fullscreen ask for opposite things"},
        {{"--record", "x.vbs", "--headless"}, "cannot go with --headless"},
        {{"--record", "x.vbs", "--script", "y.vbs"}, "--script plays by itself"},
        {{"--record", "x.vbs", "--autoplay"}, "--autoplay plays by itself"},
        // No window front-end in this program: a recording has nothing to record.
        {{"--record", "x.vbs", "--frames", "1", "--scene", "Game Scene", "--assets", VB_SOURCE_DIR "/assets"},
         "--record records a session played in a window"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& w : c.words) shown += w + " ";
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        // The result is kept until both captures are closed, so that a failed check below prints
        // to the real stdout.
        const int code = run_with(c.words);
        const std::string printed = ::testing::internal::GetCapturedStderr();
        ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(code, 2) << shown << "\n  " << printed;
        // The exit code alone would not tell one mistake from another, as every row expects 2.
        EXPECT_NE(printed.find(c.said), std::string::npos) << shown << "\n  " << printed;
        EXPECT_LT(printed.size(), 300u) << shown << ": no page of digits\n  " << printed;
        for (char ch : printed) {
            // The cast matters where char is signed: a byte such as 0xc3 would be negative and
            // fail the comparison with 0x20, though only control bytes and 0x7f are to be refused.
            EXPECT_TRUE(ch == '\n' || (static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7f)) << shown << int(ch);
        }
    }
}

// Both words are requests, not mistakes, so the answer is looked for on stdout, while stderr is
// captured and dropped.
TEST(CommandLine, HelpAndVersionExitZero) {
    for (const char* word : {"--help", "--version"}) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(run_with({word}), 0) << word;
        const std::string printed = ::testing::internal::GetCapturedStdout();
        ::testing::internal::GetCapturedStderr();
        EXPECT_NE(printed.find("voltbench"), std::string::npos) << word << ": " << printed;
    }
}

TEST(CommandLine, HelpNamesTheOneRunDisplayModes) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(run_with({"--help"}), 0);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    ::testing::internal::GetCapturedStderr();
    // Each flag is looked for by itself, and EXPECT lets the loop go on, so one run reports both
    // if both are missing.
    for (const char* flag : {"--windowed", "--fullscreen"}) {
        EXPECT_NE(printed.find(flag), std::string::npos) << flag << " missing from --help:\n" << printed;
    }
}

}  // namespace
}  // namespace vb::app
