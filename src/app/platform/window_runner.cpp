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

#include "app/core/registry.h"
#include "app/core/scenario_runner.h"
#include "app/core/session.h"
#include "engine/ads/house_ad_service.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/store/open_store.h"
#include "render/frame_drawer.h"
#include "app/platform/gl_window.h"
#include "app/platform/sdl_audio.h"
#include "app/platform/sdl_input.h"

namespace vb::platform {
namespace {

constexpr double kMaxFrameDelta = 0.1;
constexpr double kScreenshotFrameDelta = 1.0 / 60.0;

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
class AppStateRelay {
public:
    explicit AppStateRelay(World& world) : world_(world) {}
    void set(AppState state) {
        if (state == state_) return;
        state_ = state;
        if (auto* ads = world_.find_service<HouseAdService>()) ads->notify_app_state(state);
    }

private:
    World& world_;
    AppState state_ = AppState::Foreground;
};

// Undoes what the runner hooked into the world, whichever way the loop ends.
struct WorldHooks {
    World& world;
    ~WorldHooks() {
        world.set_input_source(nullptr);
        if (auto* audio = world.find_service<Audio>()) audio->set_backend(nullptr);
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
    auto last = std::chrono::steady_clock::now();
    registry.set_frame_hook([&](World& w, double dt) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) quit = true;
        }
        if (quit) return;  // the player closed the window: the rest of the script runs unseen
        w.step(dt);
        int width = options.window_w, height = options.window_h;
        if (visible) window.drawable_size(width, height);
        drawer.draw(w, width, height);
        if (visible) {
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

int run_window(app::Session& session) {
    const app::Options& options = session.options;
    World& world = *session.world;
    const bool scripted = options.script.has_value() || options.autoplay;
    const bool screenshot_mode = options.screenshot.has_value() || (scripted && !display_available());
    // The offscreen driver can still render, so only a screenshot run may go on without a screen.
    if (!screenshot_mode && !display_available()) return app::kNoDisplay;

    WindowConfig config;
    config.width = options.window_w;
    config.height = options.window_h;
    config.hidden = screenshot_mode;
    config.vsync = !screenshot_mode;
    std::string error;
    auto window = GlWindow::open(config, &error);
    if (!window) {
        std::fprintf(stderr, "voltbench: cannot open a window (%s)\n", error.c_str());
        return app::kNoDisplay;
    }
    auto drawer = std::make_unique<render::FrameDrawer>();
    if (!drawer->init(&error)) {
        std::fprintf(stderr, "voltbench: cannot draw in the window (%s)\n", error.c_str());
        return app::kNoDisplay;
    }

    SdlInput input;
    std::unique_ptr<SdlAudio> audio;
    WorldHooks hooks{world};  // declared after what it unhooks, so it runs first
    world.set_input_source(&input);
    if (!screenshot_mode) {
        audio = SdlAudio::open();
        if (audio) hand_over_audio(world, *audio);
    }
    AppStateRelay app_state(world);
    if (scripted) {
        world.set_input_source(nullptr);  // the script is the player
        return run_scripted(session, *window, *drawer, !screenshot_mode);
    }

    auto update_sizes = [&] {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window->sdl(), &ww, &wh);
        window->drawable_size(dw, dh);
        // A hidden window in a screenshot run keeps the size that was asked for.
        if (screenshot_mode) dw = options.window_w, dh = options.window_h, ww = dw, wh = dh;
        input.set_sizes(ww, wh, dw, dh);
        return std::pair{dw, dh};
    };
    auto [width, height] = update_sizes();

    const int frames = screenshot_mode ? std::max(options.frames, 1) : options.frames;
    auto last = std::chrono::steady_clock::now();
    bool quit = false;
    int exit_code = 0;
    for (int frame = 0; !quit && (frames < 0 || frame < frames); ++frame) {
        SDL_Event e;
        bool want_screenshot = false;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) quit = true;
            if (e.type == SDL_WINDOWEVENT) {
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED: std::tie(width, height) = update_sizes(); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        input.release_all();
                        app_state.set(AppState::Background);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED: app_state.set(AppState::Foreground); break;
                    default: break;
                }
            }
            if (e.type == SDL_KEYDOWN && e.key.repeat == 0) {
                if (e.key.keysym.sym == SDLK_F11) window->toggle_fullscreen();
                if (e.key.keysym.sym == SDLK_F12) want_screenshot = true;
            }
            input.handle(e);
        }
        if (quit) break;

        const auto now = std::chrono::steady_clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        dt = screenshot_mode ? kScreenshotFrameDelta : std::clamp(dt, 0.0, kMaxFrameDelta);
        world.step(dt);
        drawer->draw(world, width, height);

        if (want_screenshot) {
            const std::string path = screenshot_path(options);
            if (drawer->write_screenshot(path, &error)) {
                std::fprintf(stderr, "voltbench: screenshot saved to %s\n", path.c_str());
            } else {
                std::fprintf(stderr, "voltbench: the screenshot was not saved (%s)\n", error.c_str());
            }
        }
        if (screenshot_mode && frame == frames - 1) {
            if (!drawer->write_screenshot(*options.screenshot, &error)) {
                std::fprintf(stderr, "voltbench: the screenshot was not saved (%s); check that the folder exists\n",
                             error.c_str());
                exit_code = 1;
            }
        }
        if (!screenshot_mode && (SDL_GetWindowFlags(window->sdl()) & SDL_WINDOW_MINIMIZED)) {
            SDL_Delay(16);  // nothing to show; vsync no longer paces the loop
        } else if (!screenshot_mode) {
            int dw = 0, dh = 0;
            window->drawable_size(dw, dh);
            drawer->present(dw, dh);
            window->swap();
        }
    }
    return exit_code;
}

}  // namespace vb::platform
