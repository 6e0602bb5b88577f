/*
 * Takes one run from its options to an exit code. run_session merges the script's settings, locks
 * the data folder, has make_session build the store and world, loads the first scene, then hands
 * over to a scenario, autoplay, plain headless frames or the window. The window front-end is
 * reached only through pointers kept by set_window_runner, which therefore has to be called before
 * run_session. Without a runner, a run goes headless or is refused with code 2.
 */
#include "app/core/session.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>
#include <system_error>
#include <thread>

#include "app/core/crash_report.h"
#include "app/core/registry.h"
#include "app/core/scenario_runner.h"
#include "app/core/script_hooks.h"
#include "app/core/services.h"
#include "core/GameStateOwner.h"
#include "engine/core/bindings.h"
#include "engine/core/display.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/data_folder_lock.h"
#include "engine/store/memory_pref_store.h"
#include "engine/store/open_store.h"
#include "engine/store/pref_store.h"
#include "engine/ui/accessibility.h"
#include "scenes/accessibility_options.h"
#include "scenes/game_bindings.h"
#include "scenes/languages.h"
#include "scenes/scenes.h"

namespace vb::app {
namespace {

// With a runner but no opener, the scene loads first and the runner is then called on its own.
WindowRunner g_window_runner = nullptr;
WindowOpener g_window_opener = nullptr;
WindowPreparer g_window_preparer = nullptr;

constexpr double kFrame = 1.0 / 60.0;

int run_headless_frames(Session& s) {
    // A negative count means none was asked for and gives 60 frames, one second of game time at
    // kFrame; 0 steps nothing.
    const int frames = s.options.frames >= 0 ? s.options.frames : 60;
    s.world->step_frames(frames, kFrame);
    std::printf("voltbench: ran %d frames of \"%s\" headless\n", frames, s.world->scene_name().c_str());
    return 0;
}

// The window opens as the player left it, unless this run's command line says otherwise; what
// the command line says is for this run only and never reaches the store.
void apply_saved_display(Session& s, const PrefStore& store) {
    DisplaySettings display = read_display_settings(store);
    if (s.options.window_mode) display.mode = *s.options.window_mode;
    // One stored dimension is enough to count as a saved size.
    const bool saved_size = store.has_key(display_keys::WindowWidth) || store.has_key(display_keys::WindowHeight);
    if (s.options.window_given || !saved_size) {
        display.size = {s.options.window_w, s.options.window_h};
    } else {
        // The saved size goes back into the session's options because the window code reads it
        // there: with 1600x900 saved and no size on the command line, window_w becomes 1600.
        s.options.window_w = display.size.width;
        s.options.window_h = display.size.height;
    }
    s.world->service<Display>().apply(display);
}

}  // namespace

Session::Session() = default;

Session::~Session() {
    // The world's behaviours may still read the store while they are torn down.
    world.reset();
}

std::unique_ptr<Session> make_session(const Options& options) {
    auto s = std::make_unique<Session>();
    s->options = options;
    if (options.fresh_data) {
        s->store = std::make_unique<MemoryPrefStore>();
    } else {
        s->store = open_pref_store(resolve_data_dir(options.data_dir));
    }

    WorldConfig config;
    config.seed = options.seed;
    // The world gets a bare pointer while the Session keeps ownership, so the store has to outlive
    // the world.
    config.prefs = s->store.get();
    s->world = std::make_unique<World>(config);
    GameStateOwner::claim(*s->world);
    s->world->scripted_input().set_screen_size({float(options.screen_w), float(options.screen_h)});
    // Adds the Bindings and Registry that bind_game_classes and install_script_hooks fill below,
    // so it has to come before them.
    install_engine_services(*s->world, options);
    apply_saved_display(*s, *s->store);
    game::apply_accessibility(*s->world, read_accessibility_settings(*s->store));
    game::apply_language(*s->world, game::start_language_code(*s->world, options.lang));
    game::bind_game_classes(Bindings::of(*s->world));
    install_script_hooks(Registry::of(*s->world));
    // Scenes are only registered here; run_session loads the first one, which lets the window open
    // meanwhile.
    game::register_scenes(*s->world, options.touch);
    return s;
}

std::string start_scene(const Session& s) {
    // Returned unchecked: run_session tests that the scene exists.
    if (s.options.scene) return *s.options.scene;
    for (const char* name : {"Loading Scene", "Game Scene"}) {
        if (s.world->has_scene(name)) return name;
    }
    return {};
}

// Each call replaces all three pointers, so leaving out the opener or preparer clears it.
void set_window_runner(WindowRunner runner, WindowOpener opener, WindowPreparer preparer) {
    g_window_runner = runner;
    g_window_opener = opener;
    g_window_preparer = preparer;
}

void load_scene_while(Session& session, const std::string& scene, const std::function<void()>& meanwhile) {
    // Written by the loading thread and read only after join, so it needs no lock.
    std::exception_ptr failed;
    std::thread load;
    try {
        load = std::thread([&] {
            try {
                session.world->load_scene(scene);
            } catch (...) {
                // An exception leaving a thread's function would end the process, so it is carried
                // over to the caller's thread.
                failed = std::current_exception();
            }
        });
    } catch (const std::system_error&) {
        // No thread to be had: one after the other.
        session.world->load_scene(scene);
        meanwhile();
        return;
    }
    try {
        meanwhile();
    } catch (...) {
        // Destroying a thread that is still joinable ends the process, and the loader uses this
        // function's locals, so join comes before the rethrow. If both sides fail, the exception
        // from `meanwhile` wins.
        load.join();
        throw;
    }
    load.join();
    if (failed) std::rethrow_exception(failed);
}

Options with_run_settings(Options options) {
    if (!options.script) return options;
    const RunSettings settings = read_run_settings_of(*options.script);
    // The command line wins: with seed 3 given there and 7 in the script, the run uses 3.
    if (settings.seed && !options.seed_given) {
        options.seed = *settings.seed;
        options.seed_given = true;
    }
    if (settings.scene && !options.scene) options.scene = settings.scene;
    // A script can turn fresh data on but not off.
    if (settings.fresh_data) options.fresh_data = true;
    return options;
}

int run_session(const Options& given) {
    if (given.screenshot && !g_window_runner) {
        std::fprintf(stderr, "voltbench: --screenshot needs the renderer, and this build has none\n");
        return 2;
    }
    // Merged before the lock is considered, since a script's fresh-data setting decides whether
    // one is needed.
    const Options options = with_run_settings(given);
    // Held until the session is gone; an in-memory store shares nothing with another copy.
    std::optional<DataFolderLock> lock;
    if (!options.fresh_data) {
        std::string refused;
        lock = DataFolderLock::take(resolve_data_dir(options.data_dir), &refused);
        if (!lock) {
            std::fprintf(stderr, "voltbench: %s\n", refused.c_str());
            return 2;
        }
    }
    auto session = make_session(options);
    const std::string first = start_scene(*session);
    if (first.empty() || !session->world->has_scene(first)) {
        std::fprintf(stderr, "voltbench: there is no scene named \"%s\"; try --scene \"Game Scene\"\n", first.c_str());
        return 2;
    }
    install_crash_reporter(options, first);
    // A run that will have a window opens it while the scene is built.
    std::unique_ptr<OpenedWindow> opened;
    if (g_window_runner && g_window_opener && !options.headless) {
        // Read here: the scene being built may use the world's services.
        const DisplaySettings shown = session->world->service<Display>().settings();
        // Taken from the session, not from `options`: apply_saved_display may have put the saved
        // window size into the session's copy.
        const Options& opening = session->options;
        if (g_window_preparer) g_window_preparer();
        load_scene_while(*session, first, [&] { opened = g_window_opener(opening, shown); });
    } else {
        session->world->load_scene(first);
    }
    tell_of_last_crash(*session->world, options);
    game::tell_of_text_problem(*session->world);

    // Scripts and autoplay run headless when asked to or when there is no renderer; otherwise in
    // the window (or drawn offscreen without a display), where `screenshot` works.
    const bool scripted = options.script.has_value() || options.autoplay;
    if (scripted && (options.headless || !g_window_runner)) {
        // A script takes precedence when autoplay is asked for too.
        return options.script ? run_scenario(*session->world, *options.script, std::cout, std::cerr)
                              : run_autoplay(*session->world, std::cout);
    }
    if (options.record && !g_window_runner) {
        std::fprintf(stderr, "voltbench: --record records a session played in a window, and this build has none\n");
        return 2;
    }
    if (options.headless || !g_window_runner) {
        if (!options.headless) std::fprintf(stderr, "voltbench: this build has no window; running headless\n");
        return run_headless_frames(*session);
    }
    // `opened` is null when there is no opener or it returned nothing; the runner then takes the
    // whole job.
    const int code = opened ? opened->run(*session) : g_window_runner(*session);
    // kNoDisplay is a signal, not an exit code: anything else ends the run, while this one carries
    // on headless with the scene already loaded.
    if (code != kNoDisplay) return code;
    if (options.record) {
        std::fprintf(stderr,
                     "voltbench: --record records a session played in a window, and no window can be opened "
                     "here (no display); start it on a desktop\n");
        return 2;
    }
    std::fprintf(stderr, "voltbench: no display found; running headless instead\n");
    if (options.script) return run_scenario(*session->world, *options.script, std::cout, std::cerr);
    // Without a screen the game still shows what it does: it plays itself and says so.
    if (options.autoplay || options.frames < 0) return run_autoplay(*session->world, std::cout);
    // Reached only with a frame count of 0 or more, so the default of 60 never applies here.
    return run_headless_frames(*session);
}

}  // namespace vb::app
