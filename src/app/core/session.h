#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/core/app.h"

namespace vb {
struct DisplaySettings;
class PrefStore;
class World;
}  // namespace vb

namespace vb::app {

// One run of the game: the save store, the world with every engine service, the scenes.
struct Session {
    Options options;
    std::unique_ptr<PrefStore> store;
    std::unique_ptr<World> world;

    Session();
    ~Session();
};

// Opens the store (an in-memory one with --fresh-data), builds the world and its services,
// registers the scenes and loads the first one.
std::unique_ptr<Session> make_session(const Options& options);

// The first scene: --scene if given, else the loading scene.
std::string start_scene(const Session& session);

// The desktop front-end, installed by main() when the game is built with a renderer. It returns
// kNoDisplay when no window can be opened, and the caller then runs headless.
inline constexpr int kNoDisplay = 75;
using WindowRunner = int (*)(Session&);

// A front-end's window and renderer, opened while the first scene is built: opening the window
// loads and starts the GL driver, building the scene makes its sounds, and neither needs the
// other, so a start waits for the longer of the two, not for both.
class OpenedWindow {
public:
    virtual ~OpenedWindow() = default;
    // Plays the session in the window; kNoDisplay when none could be opened.
    virtual int run(Session& session) = 0;
};
// Opens the window from the options and the display settings the session starts with.
using WindowOpener = std::unique_ptr<OpenedWindow> (*)(const Options&, const DisplaySettings&);
// Runs on the main thread before the scene's thread starts: what may fork (the video system's
// start) must not overlap another thread.
using WindowPreparer = void (*)();
void set_window_runner(WindowRunner runner, WindowOpener opener = nullptr, WindowPreparer preparer = nullptr);

// Loads `scene` into the session's world on a thread of its own while `meanwhile` runs on this
// one, and waits for both. An exception from either comes out here, as it would have done from
// the two one after the other.
void load_scene_while(Session& session, const std::string& scene, const std::function<void()>& meanwhile);

// The options with a script's run settings (seed, scene, fresh-data) filled in where the command
// line left them open.
Options with_run_settings(Options options);

// Runs what the options ask for: a scenario script, autoplay, headless frames or the window.
int run_session(const Options& options);

}  // namespace vb::app
