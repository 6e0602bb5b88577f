#pragma once
#include <memory>

#include "app/core/app.h"

namespace vb {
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
void set_window_runner(WindowRunner runner);

// The options with a script's run settings (seed, scene, fresh-data) filled in where the command
// line left them open.
Options with_run_settings(Options options);

// Runs what the options ask for: a scenario script, autoplay, headless frames or the window.
int run_session(const Options& options);

}  // namespace vb::app
