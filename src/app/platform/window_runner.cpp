#include "app/platform/window_runner.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include "app/core/memory.h"
#include "app/core/registry.h"
#include "app/core/scenario_runner.h"
#include "app/core/scenario_script.h"
#include "app/core/session.h"
#include "app/platform/gl_window.h"
#include "app/platform/play_loop.h"
#include "app/platform/sdl_audio.h"
#include "app/platform/sdl_display.h"
#include "app/platform/sdl_input.h"
#include "engine/ads/house_ad_service.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/display.h"
#include "engine/core/world.h"
#include "engine/store/open_store.h"
#include "render/frame_drawer.h"

namespace vb::platform {
namespace {

constexpr double kMaxFrameDelta = 0.1;
constexpr double kScreenshotFrameDelta = 1.0 / 60.0;

// Undoes what the runner hooked into the world, whichever way the loop ends.
struct WorldHooks {
    World& world;
    ~WorldHooks() {
        world.set_input_source(nullptr);
        if (auto* audio = world.find_service<Audio>()) audio->set_backend(nullptr);
        if (auto* display = world.find_service<Display>()) display->set_backend(nullptr);
    }
};

// The scene was loaded before the window opened, so its music started on the silent backend:
// start the loops again on the real one.
void hand_over_audio(World& world, AudioBackend& backend) {
    std::vector<AudioSource*> loops;
    for (AudioSource* s : world.find_behaviours<AudioSource>()) {
        if (s->loop() && s->is_playing()) loops.push_back(s);
    }
    world.service<Audio>().set_backend(&backend);
    for (AudioSource* s : loops) s->play();
}

// A script (or the built-in autoplay) played in the window: the script drives the input, the
// window shows every frame, and the script's `screenshot` writes what is on screen. Without a
// display the window stays hidden and the frames are still drawn, so screenshots work anywhere.
int run_scripted(app::Session& session, GlWindow& window, render::FrameDrawer& drawer, bool visible) {
    const app::Options& options = session.options;
    World& world = *session.world;
    app::Registry& registry = app::Registry::of(world);
    bool quit = false;
    app::FreeMemoryReturn free_memory;
    auto last = std::chrono::steady_clock::now();
    registry.set_frame_hook([&](World& w, double dt) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) quit = true;
        }
        if (quit) return;  // the player closed the window: the rest of the script runs unseen
        w.step(dt);
        // The frame is drawn at the script's screen, which `screen` may resize; a window of
        // another size shows it scaled, and screenshots keep the script's size.
        const Vec2 screen = w.input().screen_size();
        drawer.draw(w, int(screen.x), int(screen.y));
        free_memory.after_frame(w.scene_name(), drawer.renderer().scene_prepared());
        if (visible) {
            int width = 0, height = 0;
            window.drawable_size(width, height);
            drawer.present(width, height);
            window.swap();
            // Someone is watching: keep to real time even where vsync does not pace the swap.
            const auto due = last + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                        std::chrono::duration<double>(dt));
            const auto now = std::chrono::steady_clock::now();
            if (now < due) SDL_Delay(Uint32(std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count()));
            last = std::max(due, now);
        }
    });
    registry.set_screenshot_hook([&](World&, const std::string& file) -> std::string {
        std::string error;
        return drawer.write_screenshot(file, &error) ? std::string{} : error;
    });
    const int code = options.script ? app::run_scenario(world, *options.script, std::cout, std::cerr)
                                    : app::run_autoplay(world, std::cout);
    registry.set_frame_hook({});
    registry.set_screenshot_hook({});
    return code;
}

}  // namespace

GameWindow::GameWindow() = default;

GameWindow::~GameWindow() = default;

void prepare_game_window() { start_video(); }

std::unique_ptr<app::OpenedWindow> open_game_window(const app::Options& options, const DisplaySettings& shown) {
    return open_window(options, shown);
}

std::unique_ptr<GameWindow> open_window(const app::Options& options, const DisplaySettings& shown) {
    std::unique_ptr<GameWindow> opened(new GameWindow());
    const bool scripted = options.script.has_value() || options.autoplay;
    const bool screenshot_mode = options.screenshot.has_value() || (scripted && !display_available());
    opened->screenshot_mode_ = screenshot_mode;
    // The offscreen driver can still render, so only a screenshot run may go on without a screen.
    if (!screenshot_mode && !display_available()) return opened;

    WindowConfig config;
    config.width = options.window_w;
    config.height = options.window_h;
    config.mode = shown.mode;
    // A window larger than the display would open with its title bar and edges out of reach.
    SDL_DisplayMode display{};
    if (!screenshot_mode && SDL_GetDesktopDisplayMode(0, &display) == 0 && display.w > 0 && display.h > 0 &&
        (config.width > display.w || config.height > display.h)) {
        std::fprintf(stderr, "voltbench: the window %dx%d is larger than the display; it opens at %dx%d\n",
                     config.width, config.height, std::min(config.width, display.w),
                     std::min(config.height, display.h));
        config.width = std::min(config.width, display.w);
        config.height = std::min(config.height, display.h);
    }
    config.hidden = screenshot_mode;
    config.vsync = !screenshot_mode && shown.vsync;
    std::string error;
    auto window = GlWindow::open(config, &error);
    if (!window) {
        std::fprintf(stderr, "voltbench: cannot open a window (%s)\n", error.c_str());
        return opened;
    }
    auto drawer = std::make_unique<render::FrameDrawer>();
    if (!drawer->init(&error)) {
        std::fprintf(stderr, "voltbench: cannot draw in the window (%s)\n", error.c_str());
        return opened;
    }
    app::give_back_free_memory();  // what the shader compiler let go of
    opened->window_ = std::move(window);
    opened->drawer_ = std::move(drawer);
    return opened;
}

int run_window(app::Session& session) {
    return open_window(session.options, session.world->service<Display>().settings())->run(session);
}

int GameWindow::run(app::Session& session) {
    if (!window_ || !drawer_) return app::kNoDisplay;
    const app::Options& options = session.options;
    World& world = *session.world;
    const bool scripted = options.script.has_value() || options.autoplay;
    const bool screenshot_mode = screenshot_mode_;
    GlWindow* window = window_.get();
    render::FrameDrawer* drawer = drawer_.get();
    std::string error;

    Display& game_display = world.service<Display>();
    DisplaySettings opened = game_display.settings();
    if (screenshot_mode) opened.mode = WindowMode::Windowed, opened.vsync = false;
    SdlDisplay sdl_display(*window, !screenshot_mode, opened);
    std::unique_ptr<SdlAudio> audio;
    WorldHooks hooks{world};  // declared after what it unhooks, so it runs first
    game_display.set_backend(&sdl_display);
    if (!screenshot_mode) {
        audio = SdlAudio::open();
        if (audio) hand_over_audio(world, *audio);
    }
    if (scripted) return run_scripted(session, *window, *drawer, !screenshot_mode);

    open_game_controllers();
    PlayLoop loop(session, *window, *drawer, !screenshot_mode);
    bool recording_lost = false;
    if (options.record) {
        if (loop.record(*options.record, &error)) {
            std::fprintf(stderr, "voltbench: recording the session to %s\n",
                         app::scenario::printable(*options.record).c_str());
        } else {
            // The player came to play: the game goes on, only the recording is missing.
            std::fprintf(stderr, "voltbench: the session is not recorded: %s; the game plays on\n", error.c_str());
            recording_lost = true;
        }
    }

    const int frames = screenshot_mode ? std::max(options.frames, 1) : options.frames;
    auto last = std::chrono::steady_clock::now();
    for (int frame = 0; frames < 0 || frame < frames; ++frame) {
        const auto now = std::chrono::steady_clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        dt = screenshot_mode ? kScreenshotFrameDelta : std::clamp(dt, 0.0, kMaxFrameDelta);
        if (!loop.frame(dt)) break;
    }
    int exit_code = 0;
    if (screenshot_mode) {
        const std::string problem = loop.screenshot(*options.screenshot);
        if (!problem.empty()) {
            std::fprintf(stderr, "voltbench: the screenshot was not saved (%s); check that the folder exists\n",
                         problem.c_str());
            exit_code = 1;
        }
    }
    if (!loop.stop_recording(&error)) {
        std::fprintf(stderr, "voltbench: %s\n", error.c_str());
        exit_code = 1;
    }
    if (recording_lost || loop.recording_failed()) exit_code = 1;
    return exit_code;
}

}  // namespace vb::platform
