/*
 * Plays the game scene in a hidden window, records the session, then replays the file headless and
 * compares where the two runs end. SDL events pushed on the queue drive PlayLoop frame by frame,
 * and the recorder writes the seed, the input and the step times. The second session takes its
 * settings and its input from that file alone. EndState is the yardstick, read from the static
 * GlobalValues, the session's store and its world. At the end, expectations appended to the same
 * file turn it into a scenario of which three checks hold and one fails.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/scenario_runner.h"
#include "app/core/session.h"
#include "app/platform/gl_window.h"
#include "app/platform/play_loop.h"
#include "core/ComponentCatalogue.h"
#include "core/GlobalValues.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/store/pref_store.h"
#include "render/frame_drawer.h"

namespace vb::platform {
namespace {

// What a replay must reach: the balance, the pick state, the stock, where the player stands
// and where the camera looks.
struct EndState {
    int dollar = 0;
    int pick = 0;
    bool playing = false;
    std::vector<int> stock;
    Vec3 player{0.0f};
    Vec3 camera_forward{0.0f};
};

// GlobalValues is static and belongs to no session, so a snapshot has to be taken before the next
// session starts or it would mix two runs. A player or camera that is not found leaves its vector
// at zero.
EndState end_state(app::Session& s) {
    EndState e;
    e.dollar = GlobalValues::Dollar();
    e.pick = GlobalValues::PcPick;
    e.playing = GlobalValues::isGamePlay;
    // Item numbers run from 1 to ComponentItemCount inclusive. The loop order fixes what each
    // place in the vector stands for, so two snapshots compare item by item.
    for (const auto& category : ComponentCategories) {
        for (int item = 1; item <= ComponentItemCount; ++item)
            e.stock.push_back(ComponentStock(*s.store, category.number, item));
    }
    if (Node* player = s.world->find_node("Player")) e.player = player->position();
    if (Node* camera = s.world->find_node("Main Camera")) e.camera_forward = camera->forward();
    return e;
}

// Motion and button data share one union in SDL_Event, so the type decides which of the two may be
// filled.
SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    return e;
}

class RecordReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument, 0, keeps a video driver that the environment already names.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // The process id in the name keeps test processes running side by side out of each other's
        // recording.
        file_ = std::filesystem::temp_directory_path() / ("vb-record-" + std::to_string(::getpid()) + ".vbs");
    }
    void TearDown() override {
        std::filesystem::remove(file_);
        if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
            // Detaching a device moves the indices above it down by one, so the loop runs from the
            // last to the first.
            for (int i = SDL_NumJoysticks() - 1; i >= 0; --i) {
                if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
            }
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        }
    }
    std::filesystem::path file_;
};

// A session played in the (offscreen) window with the mouse, the keys and a pad at uneven frame
// times, recorded, then replayed headless from the recording alone.
TEST_F(RecordReplayTest, AWindowSessionReplaysHeadlessToTheSameEnd) {
    app::Options o;
    o.fresh_data = true;
    o.seed = 1234567;
    o.seed_given = true;
    o.scene = "Game Scene";
    o.window_w = 640;
    o.window_h = 360;
    EndState played;
    {
        auto session = app::make_session(o);
        session->world->load_scene("Game Scene");
        WindowConfig config;
        config.width = o.window_w;
        config.height = o.window_h;
        config.hidden = true;
        config.vsync = false;
        std::string error;
        auto window = GlWindow::open(config, &error);
        if (!window) GTEST_SKIP() << "no window here: " << error;
        render::FrameDrawer drawer;
        if (!drawer.init(&error)) GTEST_SKIP() << "no OpenGL 3.3 here: " << error;
        // The hidden window never has the focus, and SDL keeps pad events from unfocused windows.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        open_game_controllers();
        PlayLoop loop(*session, *window, drawer, false);
        ASSERT_TRUE(loop.record(file_.string(), &error)) << error;

        SDL_Joystick* pad = nullptr;
        int frame = 0;
        // Calls each, if given, before the frame it belongs to, with i counting from 0 in this
        // run, so that the events it pushes are queued for that same frame. The counter frame goes
        // on across all runs, because the step times hang on it.
        auto run = [&](int frames, const std::function<void(int)>& each = {}) {
            for (int i = 0; i < frames; ++i, ++frame) {
                if (each) each(i);
                if (pad) SDL_JoystickUpdate();
                // Uneven steps, as a busy window gives them: 11 to 22 ms.
                ASSERT_TRUE(loop.frame(0.011 + 0.011 * double((frame * 7) % 5) / 4.0 + 1e-7 * frame));
            }
        };
        run(330);  // the game scene settles behind the tap-to-play overlay
        // The middle of the 640 by 360 window. Press and release are a frame apart.
        SDL_Event e = mouse(SDL_MOUSEBUTTONDOWN, 320, 180);
        SDL_PushEvent(&e);
        run(1);
        e = mouse(SDL_MOUSEBUTTONUP, 320, 180);
        SDL_PushEvent(&e);
        run(30);
        e = key(SDL_KEYDOWN, SDLK_w);
        SDL_PushEvent(&e);
        run(40);
        e = key(SDL_KEYUP, SDLK_w);
        SDL_PushEvent(&e);
        run(10);
        // Drag the view on the look area.
        e = mouse(SDL_MOUSEBUTTONDOWN, 200, 200);
        SDL_PushEvent(&e);
        // Twelve moves, each 5 to the right and 1 up. The last, at i = 11, ends at (255, 189),
        // where the button is then let go, so the release adds no movement.
        run(12, [&](int i) {
            SDL_Event m = mouse(SDL_MOUSEMOTION, 200 + 5 * i, 200 - i);
            SDL_PushEvent(&m);
        });
        e = mouse(SDL_MOUSEBUTTONUP, 255, 189);
        SDL_PushEvent(&e);
        run(5);
        // A pad plugged in mid-game: the left stick walks a curve while the right one turns.
        if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
            const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                        SDL_CONTROLLER_BUTTON_MAX, 0);
            if (index >= 0) pad = SDL_JoystickOpen(index);
        }
        ASSERT_NE(pad, nullptr) << "no virtual pad: " << SDL_GetError();
        run(3);
        // SDL counts a stick pushed away as negative, so -30000 means forward. Both axes are set
        // before the next frame, so they are recorded as one line: 12000 of 32768 is 0.3662, and
        // 30000 is 0.9155 with its sign turned.
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -30000);
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 12000);
        run(45);
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX, -20000);
        run(25);
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 0);
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX, 0);
        run(40);
        // No frame runs between the end of the recording and the snapshot, so the file stops at
        // the very state that is compared.
        ASSERT_TRUE(loop.stop_recording(&error)) << error;
        played = end_state(*session);
        SDL_JoystickClose(pad);
    }
    ASSERT_TRUE(played.playing) << "the click did not start play";
    ASSERT_GT(glm::length(played.player - Vec3(0.0f, -0.2f, 16.3f)), 1.0f) << "the player never walked";

    std::ifstream in(file_);
    std::stringstream text;
    text << in.rdbuf();
    const std::string script = text.str();
    // Two entries are only the start of a line: 0.9 stands for the longer stick value, and 0.022
    // for a step that also carries the small per-frame term.
    for (const char* line : {"seed 1234567\n", "scene \"Game Scene\"\n", "screen 640 360\n", "input press 320 180\n",
                             "input key w down\n", "input pad connect\n", "input pad left 0.3662 0.9", "step 0.022"}) {
        EXPECT_NE(script.find(line), std::string::npos) << "the recording lacks " << line << "\n"
                                                        << [&] {
                                                               // Runs only when the check fails, to show the pad
                                                               // lines that were recorded.
                                                               std::istringstream lines(script);
                                                               std::string all, l;
                                                               while (std::getline(lines, l))
                                                                   if (l.find("pad") != std::string::npos)
                                                                       all += l + "\n";
                                                               return all;
                                                           }();
    }

    // The replay: nothing but the file, as `voltbench --headless --script FILE` reads it.
    app::Options r;
    r.headless = true;
    // Neither seed nor fresh_data is set here: with_run_settings has to fill in both from the
    // script, which the two checks after it confirm.
    r.script = file_.string();
    r = app::with_run_settings(r);
    EXPECT_EQ(r.seed, 1234567u);
    EXPECT_TRUE(r.fresh_data);
    auto replay = app::make_session(r);
    replay->world->load_scene(app::start_scene(*replay));
    std::ostringstream out, err;
    ASSERT_EQ(app::run_scenario(*replay->world, file_.string(), out, err), app::kScenarioPassed) << err.str();
    const EndState again = end_state(*replay);
    EXPECT_EQ(again.dollar, played.dollar);
    EXPECT_EQ(again.pick, played.pick);
    EXPECT_EQ(again.playing, played.playing);
    EXPECT_EQ(again.stock, played.stock);
    EXPECT_LT(glm::length(again.player - played.player), 0.01f)
        << "played (" << played.player.x << ", " << played.player.z << "), replayed (" << again.player.x << ", "
        << again.player.z << ")";
    // A dot product of 0.9999 lets the two view directions differ by about 0.8 degrees.
    EXPECT_GT(glm::dot(again.camera_forward, played.camera_forward), 0.9999f);

    // A line appended by hand turns the recording into a test of how it ends.
    {
        std::ofstream append(file_, std::ios::app);
        // The first three lines repeat the end that was played. The fourth puts the player at the
        // origin and is meant to fail, which must turn the whole result to failed.
        append << "expect-near Player " << played.player.x << " " << played.player.y << " " << played.player.z
               << " 0.01\n"
               << "expect-global PcPick " << played.pick << "\n"
               << "expect-global Dollar " << played.dollar << "\n"
               << "expect-near Player 0 0 0 0.01\n";
    }
    // Ends the first replay before another session starts on the same static globals.
    replay.reset();
    auto checked = app::make_session(r);
    checked->world->load_scene(app::start_scene(*checked));
    out.str("");
    err.str("");
    EXPECT_EQ(app::run_scenario(*checked->world, file_.string(), out, err), app::kScenarioFailed);
    EXPECT_NE(out.str().find("3 passed, 1 failed"), std::string::npos) << out.str() << err.str();
}

}  // namespace
}  // namespace vb::platform
