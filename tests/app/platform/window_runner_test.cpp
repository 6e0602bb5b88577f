/*
 * Drives run_window on real sessions of the Showcase scene and checks what comes back: the exit
 * code, the frame count, the PNG files and the events the world hears. The tests fill an Options,
 * make a session, then register the scene before loading it by name. SDL events are pushed before
 * run_window starts, so they already wait in the queue when its loop runs. Where no OpenGL context
 * can be made the run returns kNoDisplay, which skips a test, except in the last one, where that
 * code is the expected result.
 */
#include "app/platform/window_runner.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/core/session.h"
#include "app/platform/gl_window.h"
#include "engine/ads/house_ad_service.h"
#include "engine/core/world.h"
#include "support/showcase/showcase_scene.h"

namespace vb::platform {
namespace {

// A file that cannot be opened gives an empty vector, because the iterator is at its end from the
// start. The size checks in the tests therefore cover a missing file as well.
std::vector<std::uint8_t> read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// PNG stores its numbers with the high byte first, so the bytes 0, 0, 1, 144 read as 256 + 144 =
// 400.
std::uint32_t be32(const std::uint8_t* p) { return std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

class WindowRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver that is already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // The process id keeps test processes that run at the same time from sharing one file.
        shot_ = std::filesystem::temp_directory_path() / ("vb-runner-" + std::to_string(::getpid()) + ".png");
        // A picture left by an earlier run would otherwise pass for this run's output.
        std::filesystem::remove(shot_);
    }
    void TearDown() override { std::filesystem::remove(shot_); }
    std::filesystem::path shot_;
};

TEST_F(WindowRunnerTest, ScreenshotRunRendersTheFramesAndWritesTheLastAsPng) {
    app::Options o;
    o.fresh_data = true;
    o.scene = "Showcase";
    o.screenshot = shot_.string();
    o.frames = 5;
    o.window_w = 400;
    o.window_h = 240;
    auto session = app::make_session(o);
    game::register_showcase_scene(*session->world);
    ASSERT_TRUE(session->world->has_scene("Showcase"));
    session->world->load_scene("Showcase");
    const int code = run_window(*session);
    if (code == app::kNoDisplay) GTEST_SKIP() << "no OpenGL 3.3 context can be created here";
    ASSERT_EQ(code, 0);
    EXPECT_EQ(session->world->time().frame, 5u);
    EXPECT_EQ(session->world->input().screen_size(), Vec2(400, 240)) << "the world did not get the window's size";

    const auto png = read_file(shot_);
    // The 8 signature bytes and the 25 bytes of the header chunk make 33. The assertion ends the
    // test before the reads at offsets 16 and 20, where width and height stand, could run past the
    // end.
    ASSERT_GT(png.size(), 33u) << "no screenshot written";
    EXPECT_EQ(be32(&png[16]), 400u);
    EXPECT_EQ(be32(&png[20]), 240u);
}

TEST_F(WindowRunnerTest, F12SavesAScreenshotUnderTheDataFolder) {
    const auto data = std::filesystem::temp_directory_path() / ("vb-runner-data-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    app::Options o;
    o.fresh_data = true;
    o.data_dir = data.string();
    o.scene = "Showcase";
    o.screenshot = shot_.string();
    o.frames = 2;
    auto session = app::make_session(o);
    game::register_showcase_scene(*session->world);
    session->world->load_scene("Showcase");
    // The event queue must be up before anything can be pushed, so video starts here and not first
    // inside run_window.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video here: " << SDL_GetError();
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.keysym.sym = SDLK_F12;
    ASSERT_EQ(SDL_PushEvent(&press), 1);
    const int code = run_window(*session);
    if (code == app::kNoDisplay) GTEST_SKIP() << "no OpenGL 3.3 context can be created here";
    ASSERT_EQ(code, 0);
    int pngs = 0;
    for (const auto& e : std::filesystem::directory_iterator(data / "screenshots")) {
        // The run's own screenshot goes to shot_, outside this folder, so the count covers only
        // what the key press saved. The size limit keeps an empty or cut-off file from counting.
        pngs += e.path().extension() == ".png" && read_file(e.path()).size() > 1000 ? 1 : 0;
    }
    EXPECT_EQ(pngs, 1);
    std::filesystem::remove_all(data);
}

TEST_F(WindowRunnerTest, FocusLossAndReturnReachTheAdServiceOnce) {
    app::Options o;
    o.fresh_data = true;
    o.scene = "Showcase";
    o.screenshot = shot_.string();
    o.frames = 3;
    auto session = app::make_session(o);
    game::register_showcase_scene(*session->world);
    session->world->load_scene("Showcase");
    auto* ads = session->world->find_service<HouseAdService>();
    ASSERT_NE(ads, nullptr);
    std::vector<AppState> heard;
    ads->subscribe_app_state([&heard](AppState s) { heard.push_back(s); });
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video here: " << SDL_GetError();
    // Losing focus and being minimized both mean leaving, and being restored and gaining focus
    // both mean returning, so the four events hold two doubled changes.
    for (Uint8 what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                       SDL_WINDOWEVENT_FOCUS_GAINED}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    const int code = run_window(*session);
    if (code == app::kNoDisplay) GTEST_SKIP() << "no OpenGL 3.3 context can be created here";
    ASSERT_EQ(code, 0);
    // Comparing the whole vector checks order and number at once: a repeated Background would fail
    // just as a missing Foreground would.
    EXPECT_EQ(heard, (std::vector<AppState>{AppState::Background, AppState::Foreground}));
}

TEST_F(WindowRunnerTest, UnwritableScreenshotFailsWithACode) {
    app::Options o;
    o.fresh_data = true;
    o.scene = "Showcase";
    o.screenshot = "/nonexistent-folder/shot.png";
    o.frames = 1;
    auto session = app::make_session(o);
    game::register_showcase_scene(*session->world);
    session->world->load_scene("Showcase");
    const int code = run_window(*session);
    if (code == app::kNoDisplay) GTEST_SKIP() << "no OpenGL 3.3 context can be created here";
    EXPECT_EQ(code, 1);
}

// Sets or clears environment variables for one scope.
class ScopedEnv {
public:
    // The old value is copied before unsetenv, which may invalidate the pointer from getenv. An
    // empty optional records that the variable was not set, which differs from being set to an
    // empty text.
    void clear(const char* name) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        unsetenv(name);
    }
    // Only variables that had a value are written back. Clearing one name twice still restores it,
    // as the second entry holds no value and is passed over.
    ~ScopedEnv() {
        for (auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(WindowRunnerDisplay, WithoutAnyDisplayAWindowRunAsksToRunHeadless) {
    // Declared before the session, so the variables come back only after the session is gone.
    ScopedEnv env;
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) env.clear(name);
    app::Options o;
    o.fresh_data = true;
    o.scene = "Showcase";
    o.frames = 1;
    auto session = app::make_session(o);
    game::register_showcase_scene(*session->world);
    session->world->load_scene("Showcase");
    EXPECT_FALSE(display_available());
    EXPECT_EQ(run_window(*session), app::kNoDisplay);
    EXPECT_EQ(session->world->time().frame, 0u) << "frames ran although no window could open";
}

}  // namespace
}  // namespace vb::platform
