// The display settings: what the saved keys mean, what a bad value turns into, and the service
// that hands the game's requests to whichever window is there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/display.h"
#include "engine/store/memory_pref_store.h"

namespace vb {
namespace {

// Moves on by one character after a match, so overlapping matches count too: "aa" is found twice
// in "aaa". An empty `word` gives the text's length plus one.
int count_of(const std::string& text, const std::string& word) {
    int n = 0;
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

// One row of the table: a single key is saved, and `want` is the whole settings struct expected
// back, so a bad value that disturbs another field shows up as well.
struct SavedCase {
    const char* key;
    int value;         // saved as an int unless `text` is set
    const char* text;  // saved as a text instead
    DisplaySettings want;
    bool complains;  // one line naming the key
};

// Starts from the defaults, so a row names just the field that differs. The parameter is a plain
// function pointer, which a lambda converts to only when it captures nothing.
DisplaySettings with(void (*change)(DisplaySettings&)) {
    DisplaySettings s;
    change(s);
    return s;
}

TEST(DisplaySettings, SavedKeysReadBackAndBadValuesTakeTheirDefault) {
    const DisplaySettings defaults{};
    // Bad rows cover a number outside the accepted values and a text where a number belongs. A
    // frame cap need not be a common one: 75 is kept, while 1001 and -30 fall back to the default.
    const SavedCase cases[] = {
        {"Fullscreen", 1, nullptr, with([](DisplaySettings& s) { s.mode = WindowMode::Fullscreen; }), false},
        {"Fullscreen", 2, nullptr, with([](DisplaySettings& s) { s.mode = WindowMode::Borderless; }), false},
        {"Fullscreen", 3, nullptr, defaults, true},
        {"Fullscreen", -1, nullptr, defaults, true},
        {"Fullscreen", 0, "yes", defaults, true},
        {"WindowWidth", 1600, nullptr, with([](DisplaySettings& s) { s.size.width = 1600; }), false},
        {"WindowWidth", 100, nullptr, defaults, true},
        {"WindowHeight", 900, nullptr, with([](DisplaySettings& s) { s.size.height = 900; }), false},
        {"WindowHeight", 999999, nullptr, defaults, true},
        {"WindowHeight", 359, nullptr, defaults, true},
        {"VSync", 0, nullptr, with([](DisplaySettings& s) { s.vsync = false; }), false},
        {"VSync", 7, nullptr, defaults, true},
        {"FrameCap", 144, nullptr, with([](DisplaySettings& s) { s.frame_cap = 144; }), false},
        {"FrameCap", 30, nullptr, with([](DisplaySettings& s) { s.frame_cap = 30; }), false},
        {"FrameCap", 75, nullptr, with([](DisplaySettings& s) { s.frame_cap = 75; }), false},
        {"FrameCap", 1001, nullptr, defaults, true},
        {"FrameCap", -30, nullptr, defaults, true},
        {"FrameCounter", 1, nullptr, with([](DisplaySettings& s) { s.frame_counter = true; }), false},
        {"FrameCounter", 2, nullptr, defaults, true},
    };
    for (const SavedCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + (c.text ? c.text : std::to_string(c.value)));
        // A new store for each row, so a key saved by an earlier row can't affect this one.
        MemoryPrefStore store;
        if (c.text) {
            store.set_text(c.key, c.text);
        } else {
            store.set_int(c.key, c.value);
        }
        ::testing::internal::CaptureStderr();
        // The capture spans just this read, so the counts below see what the reader printed and
        // nothing else.
        const DisplaySettings got = read_display_settings(store);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(got, c.want);
        // A complaint is one line that names the key once. Counting both catches a second message
        // as well as one that leaves out the key.
        EXPECT_EQ(count_of(said, "\n"), c.complains ? 1 : 0) << said;
        EXPECT_EQ(count_of(said, c.key), c.complains ? 1 : 0) << said;
    }
}

TEST(DisplaySettings, NothingSavedIsTheDefaultsWithoutAWord) {
    MemoryPrefStore store;
    ::testing::internal::CaptureStderr();
    // A key that was never saved differs from one with a bad value: both give the default, but
    // only the bad value is reported.
    EXPECT_EQ(read_display_settings(store), DisplaySettings{});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(DisplaySettings, WhatIsSavedIsWhatIsRead) {
    MemoryPrefStore store;
    DisplaySettings s;
    s.mode = WindowMode::Borderless;
    s.size = {1366, 768};
    s.vsync = false;
    s.frame_cap = 120;
    s.frame_counter = true;
    save_display_settings(store, s);
    // Pins the stored number itself. A round trip alone would still pass if saving and reading
    // changed their numbering together, and settings saved earlier would then change meaning.
    EXPECT_EQ(store.get_int("Fullscreen"), 2);
    EXPECT_EQ(read_display_settings(store), s);
}

TEST(Display, RequestsReachTheStandInInOrderAndRepeatsAreNotAskedAgain) {
    Display display;
    DisplaySettings full;
    full.mode = WindowMode::Fullscreen;
    DisplaySettings capped = full;
    capped.frame_cap = 60;
    display.apply(full);
    // Equal to the settings already applied, so it is dropped. Three calls leave two requests.
    display.apply(full);
    display.apply(capped);
    const auto& asked = display.stand_in().requests();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], full);
    EXPECT_EQ(asked[1], capped);
    EXPECT_EQ(display.settings(), capped);
}

// The result of window_resized tells the caller whether there is a new size to save: true for 1500
// x 900 the first time, false for the same size again, for a zero width and for a resize in full
// screen.
TEST(Display, APlayersResizeOfAWindowIsKeptAndAFullScreensIsNot) {
    Display display;
    DisplaySettings s;
    display.apply(s);
    EXPECT_TRUE(display.window_resized({1500, 900}));
    EXPECT_EQ(display.settings().size, (WindowSize{1500, 900}));
    EXPECT_FALSE(display.window_resized({1500, 900})) << "the same size again is nothing new to save";
    EXPECT_FALSE(display.window_resized({0, 900}));
    EXPECT_EQ(display.stand_in().requests().size(), 1u) << "the window has the size already: nothing is asked";
    // `s` never received the 1500 x 900, so applying it puts its own size back. The 1920 x 1080
    // reported afterwards must not replace that.
    s.mode = WindowMode::Fullscreen;
    display.apply(s);
    EXPECT_FALSE(display.window_resized({1920, 1080}));
    EXPECT_EQ(display.settings().size, s.size);
}

TEST(Display, AWindowTakingOverIsToldWhatWasAskedBefore) {
    Display display;
    DisplaySettings s;
    s.mode = WindowMode::Borderless;
    s.vsync = false;
    display.apply(s);
    HeadlessDisplay window;
    // Connecting a backend passes on the current settings at once, so a window that arrives after
    // the first apply still starts with them.
    display.set_backend(&window);
    ASSERT_EQ(window.requests().size(), 1u);
    EXPECT_EQ(window.requests()[0], s);
    s.frame_counter = true;
    display.apply(s);
    EXPECT_EQ(window.requests().size(), 2u);
    EXPECT_EQ(display.stand_in().requests().size(), 1u) << "the stand-in hears nothing while a window listens";
    display.set_backend(nullptr);
    EXPECT_EQ(display.stand_in().requests().back(), s);
}

TEST(Display, TheFrameTimeIsTheAverageOfTheLastHalfSecond) {
    World world;
    Display& display = world.service<Display>();
    world.step_frames(30, 1.0 / 60.0);  // half a second at 60 fps
    EXPECT_NEAR(display.frame_ms(), 1000.0f / 60.0f, 0.05f);
    // 15 frames of 1/30 s fill the half second and push out the 30 faster ones. An average over
    // all 45 frames would be about 22.2 ms instead of 33.3.
    world.step_frames(15, 1.0 / 30.0);  // then half a second at 30
    EXPECT_NEAR(display.frame_ms(), 1000.0f / 30.0f, 0.05f);
}

}  // namespace
}  // namespace vb
