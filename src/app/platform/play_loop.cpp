#include "app/platform/play_loop.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "app/core/session.h"
#include "app/platform/gl_window.h"
#include "engine/ads/house_ad_service.h"
#include "engine/core/display.h"
#include "engine/core/world.h"
#include "engine/store/open_store.h"
#include "engine/store/pref_store.h"
#include "render/frame_drawer.h"

namespace vb::platform {
namespace {

// Falls back to the current directory when no data folder resolves. A failure to create the folder
// is ignored here, because writing the image then fails and reports it. Names resolve to one
// second, so two shots within the same second share a path.
std::string screenshot_path(const app::Options& options) {
    std::filesystem::path dir = resolve_data_dir(options.data_dir);
    if (dir.empty()) dir = std::filesystem::current_path();
    dir /= "screenshots";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::time_t now = std::time(nullptr);
    char name[64];
    std::strftime(name, sizeof name, "voltbench-%Y%m%d-%H%M%S.png", std::localtime(&now));
    return (dir / name).string();
}

// Tells the ad service when the player leaves the game and comes back, once per change.
void tell_ads(World& world, AppState state) {
    if (auto* ads = world.find_service<HouseAdService>()) ads->notify_app_state(state);
}

}  // namespace

// The window's input, copied into the recording as the world takes it.
class PlayLoop::RecordingInput final : public InputSource {
public:
    // The step is held by reference, so each poll sees the value that frame() stored just before
    // stepping the world.
    RecordingInput(SdlInput& input, app::ScenarioRecorder& recorder, const double& step)
        : input_(input), recorder_(recorder), step_(step) {}
    void poll(InputFrame& frame) override {
        input_.poll(frame);
        recorder_.frame(frame, step_);
    }

private:
    SdlInput& input_;
    app::ScenarioRecorder& recorder_;
    const double& step_;
};

void open_game_controllers() {
    // Does nothing if the subsystem is already up, so repeated calls do not add to SDL's count of
    // users.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "voltbench: game controllers are not available (%s); mouse, keys and touch still work\n",
                     SDL_GetError());
    }
}

PlayLoop::PlayLoop(app::Session& session, GlWindow& window, render::FrameDrawer& drawer, bool shown)
    : session_(session), window_(window), drawer_(drawer), shown_(shown) {
    update_sizes();
    session_.world->set_input_source(&input_);
}

PlayLoop::~PlayLoop() {
    session_.world->set_input_source(nullptr);
    std::string error;
    if (!stop_recording(&error)) std::fprintf(stderr, "voltbench: %s\n", error.c_str());
}

bool PlayLoop::record(const std::string& file, std::string* error) {
    World& world = *session_.world;
    const Vec2 screen{float(width_), float(height_)};
    // If the file cannot be opened, the world keeps its current input source and play goes on
    // unrecorded.
    if (!recorder_.open(file, session_.options.seed, world.scene_name(), screen, error)) return false;
    recording_input_ = std::make_unique<RecordingInput>(input_, recorder_, recorded_step_);
    world.set_input_source(recording_input_.get());
    return true;
}

// With no recording running this succeeds at once. Otherwise the world is pointed back at the live
// input before the wrapper it was using is destroyed.
bool PlayLoop::stop_recording(std::string* error) {
    if (!recording_input_) return true;
    session_.world->set_input_source(&input_);
    recording_input_.reset();
    return recorder_.close(error);
}

// The input needs both sizes, since the window size and the pixel size can differ: a 1280x720
// window on a screen with doubled density has 2560x1440 pixels. Drawing uses the pixel size.
void PlayLoop::update_sizes() {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_.sdl(), &ww, &wh);
    window_.drawable_size(dw, dh);
    // A hidden window (a screenshot run, a test) keeps the size that was asked for.
    if (!shown_) dw = session_.options.window_w, dh = session_.options.window_h, ww = dw, wh = dh;
    input_.set_sizes(ww, wh, dw, dh);
    width_ = dw;
    height_ = dh;
}

bool PlayLoop::frame(double dt) {
    World& world = *session_.world;
    bool want_screenshot = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) return false;
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    update_sizes();
                    break;
                case SDL_WINDOWEVENT_RESIZED:
                    // Only the player's own drag: a size the game asked for is saved already.
                    if (shown_ && session_.world->service<Display>().window_resized({e.window.data1, e.window.data2})) {
                        session_.store->set_int(display_keys::WindowWidth, e.window.data1);
                        session_.store->set_int(display_keys::WindowHeight, e.window.data2);
                    }
                    update_sizes();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    input_.release_all();
                    // A recording replays without a window to leave, so leaving does not count.
                    if (!background_ && !recording_input_) {
                        tell_ads(world, AppState::Background);
                        world.focus_changed(false);
                    }
                    background_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    if (background_ && !recording_input_) {
                        tell_ads(world, AppState::Foreground);
                        world.focus_changed(true);
                    }
                    background_ = false;
                    break;
                default:
                    break;
            }
        }
        if (e.type == SDL_KEYDOWN && e.key.repeat == 0) {
            if (e.key.keysym.sym == SDLK_F11) toggle_fullscreen();
            if (e.key.keysym.sym == SDLK_F12) want_screenshot = true;
        }
        input_.handle(e);
    }

    // Always the step a script can say, so that the input a crash report keeps replays the same.
    dt = recorded_step_ = app::ScenarioRecorder::script_step(dt);
    world.step(dt);
    if (recording_input_) {
        // A write that failed (a full disk) is told now, and the game plays on unrecorded.
        if (const std::string failure = recorder_.take_failure(); !failure.empty()) {
            std::fprintf(stderr, "voltbench: %s\n", failure.c_str());
            recording_failed_ = true;
            std::string ignored;
            stop_recording(&ignored);
        }
    }
    if (world.quit_requested()) return false;  // Quit game: the store holds everything already
    drawer_.draw(world, width_, height_);
    free_memory_.after_frame(world.scene_name(), drawer_.renderer().scene_prepared());

    if (want_screenshot) {
        const std::string path = screenshot_path(session_.options);
        const std::string problem = screenshot(path);
        if (problem.empty()) {
            std::fprintf(stderr, "voltbench: screenshot saved to %s\n", path.c_str());
        } else {
            std::fprintf(stderr, "voltbench: the screenshot was not saved (%s)\n", problem.c_str());
        }
    }
    if (!shown_) return true;
    if (SDL_GetWindowFlags(window_.sdl()) & SDL_WINDOW_MINIMIZED) {
        SDL_Delay(16);  // nothing to show; vsync no longer paces the loop
        return true;
    }
    int dw = 0, dh = 0;
    window_.drawable_size(dw, dh);
    drawer_.present(dw, dh);
    window_.swap();
    keep_to_frame_cap();
    return true;
}

// F11 flips between a window and the whole screen, and the settings remember it.
void PlayLoop::toggle_fullscreen() {
    Display& display = session_.world->service<Display>();
    DisplaySettings s = display.settings();
    s.mode = s.mode == WindowMode::Windowed ? WindowMode::Borderless : WindowMode::Windowed;
    display.apply(s);
    session_.store->set_int(display_keys::Fullscreen, static_cast<int>(s.mode));
}

void PlayLoop::keep_to_frame_cap() {
    const int cap = session_.world->service<Display>().settings().frame_cap;
    const auto now = std::chrono::steady_clock::now();
    if (cap <= 0) {
        last_present_ = now;
        return;
    }
    const auto due = last_present_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                         std::chrono::duration<double>(1.0 / cap));
    if (now < due) {
        SDL_Delay(Uint32(std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count()));
        // SDL_Delay keeps to whole milliseconds: wait out the rest so the cap holds on average.
        while (std::chrono::steady_clock::now() < due) {}
    }
    last_present_ = std::max(due, now);
}

std::string PlayLoop::screenshot(const std::string& file) {
    std::string error;
    return drawer_.write_screenshot(file, &error) ? std::string{} : error;
}

}  // namespace vb::platform
