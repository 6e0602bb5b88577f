// The display and accessibility options a player saved are in force from the next start, the
// command line's one-run mode never reaches the store, and a damaged value takes its default
// with one line naming its key.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "app/core/session.h"
#include "engine/core/display.h"
#include "engine/core/world.h"
#include "engine/store/pref_store.h"
#include "engine/tween/tweens.h"
#include "engine/ui/accessibility.h"

namespace vb::app {
namespace {

// Each test here plays two runs over one data folder: saved() opens a session, writes values into
// its store and lets it go, then the test opens a second session and reads the services it built.
// The link between the two runs is the folder that options() names. TearDown deletes it, so values
// saved by one test do not reach the next in the same process.
class DisplayOptionsAtStart : public ::testing::Test {
protected:
    std::filesystem::path dir_ =
        std::filesystem::temp_directory_path() / ("vb-display-options-" + std::to_string(::getpid()));
    void TearDown() override { std::filesystem::remove_all(dir_); }

    Options options() const {
        Options o;
        o.data_dir = dir_.string();
        return o;
    }
    // One run that saves these ints, as the settings panel would.
    void saved(std::initializer_list<std::pair<const char*, int>> values) {
        // The session lives only for this call, so it is gone before a test opens the same folder
        // again. Nothing here asks for a flush: the tests rely on the values being on disk once
        // the session ends.
        auto s = make_session(options());
        for (const auto& [key, value] : values) s->store->set_int(key, value);
    }
};

TEST_F(DisplayOptionsAtStart, WhatWasSavedIsWhatTheNextRunAsksFor) {
    saved({{"Fullscreen", 2},
           {"WindowWidth", 1600},
           {"WindowHeight", 900},
           {"VSync", 0},
           {"FrameCap", 144},
           {"FrameCounter", 1},
           {"InterfaceScale", 130},
           {"ReducedMotion", 1},
           {"Captions", 1},
           {"HighContrast", 1}});
    auto s = make_session(options());
    const Display& display = s->world->service<Display>();
    // A start that asked for the defaults first and the saved values second would count 2 here.
    ASSERT_EQ(display.stand_in().requests().size(), 1u) << "asked once, at start";
    const DisplaySettings& d = display.settings();
    EXPECT_EQ(d.mode, WindowMode::Borderless);
    EXPECT_EQ(d.size, (WindowSize{1600, 900}));
    EXPECT_FALSE(d.vsync);
    EXPECT_EQ(d.frame_cap, 144);
    EXPECT_TRUE(d.frame_counter);
    EXPECT_EQ(s->options.window_w, 1600) << "the window opens at the saved size";
    EXPECT_EQ(s->options.window_h, 900);
    const AccessibilitySettings& a = s->world->service<Accessibility>().settings();
    EXPECT_EQ(a, (AccessibilitySettings{130, true, true, true}));
    EXPECT_TRUE(s->world->service<Tweens>().reduced_motion());
}

TEST_F(DisplayOptionsAtStart, TheCommandLineChoosesForOneRunAndSavesNothing) {
    // Saved once for all the cases, so a case that wrote to the store would spoil the ones after
    // it. The last case asks for no mode and gets Fullscreen only if the Windowed of the first was
    // not kept.
    saved({{"Fullscreen", 1}, {"WindowWidth", 1600}, {"WindowHeight", 900}});
    struct Case {
        std::optional<WindowMode> asked;
        // Tells that window_w and window_h were chosen for this run; when false, the saved 1600 by
        // 900 is expected.
        bool window_given;
        WindowMode want;
        WindowSize size;
    };
    const Case cases[] = {
        {WindowMode::Windowed, false, WindowMode::Windowed, {1600, 900}},
        {WindowMode::Fullscreen, true, WindowMode::Fullscreen, {1024, 768}},
        {std::nullopt, false, WindowMode::Fullscreen, {1600, 900}},
    };
    for (const Case& c : cases) {
        Options o = options();
        o.window_mode = c.asked;
        o.window_given = c.window_given;
        if (c.window_given) o.window_w = 1024, o.window_h = 768;
        auto s = make_session(o);
        EXPECT_EQ(s->world->service<Display>().settings().mode, c.want);
        EXPECT_EQ(s->world->service<Display>().settings().size, c.size);
        EXPECT_EQ(s->store->get_int("Fullscreen"), 1);
        EXPECT_EQ(s->store->get_int("WindowWidth"), 1600);
    }
}

TEST_F(DisplayOptionsAtStart, DamagedValuesTakeTheirDefaultsWithOneLineEach) {
    saved({{"Fullscreen", 9}, {"InterfaceScale", 400}, {"VSync", 0}});
    ::testing::internal::CaptureStderr();
    // The capture has to be running before this call, since the lines about damaged values are
    // written during start-up.
    auto s = make_session(options());
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(s->world->service<Display>().settings().mode, WindowMode::Windowed);
    EXPECT_FALSE(s->world->service<Display>().settings().vsync) << "the good value next to them is kept";
    EXPECT_EQ(s->world->service<Accessibility>().settings().interface_scale, 100);
    for (const char* key : {"Fullscreen", "InterfaceScale"}) {
        const auto first = said.find(key);
        EXPECT_NE(first, std::string::npos) << key << " not named in:\n" << said;
        // Searching from one past the first hit finds a second mention. If the key is missing,
        // npos + 1 wraps to 0 and this search also finds nothing, so only the check above fails.
        EXPECT_EQ(said.find(key, first + 1), std::string::npos) << key << " named twice in:\n" << said;
    }
    EXPECT_EQ(said.find("VSync"), std::string::npos) << said;
}

}  // namespace
}  // namespace vb::app
