// Cold start: the first rendered frame of the game as `voltbench` launches it, at 1280x720
// offscreen, from the start of main(): the session and its start scene ("Loading Scene"), the
// window and GL context, the renderer, the first step and draw, swapped and finished. Beside it,
// a bare SDL window with a GL 3.3 context cleared and swapped once, so that the number reads as a
// ratio whatever machine it runs on. Each is its own fresh process, so both load the GL driver;
// their peak memory is the window run's against the bare window's.
//
// The window run then plays on as a first-run player does (the built-in play: the title, the
// profile, the loading animation) into "Game Scene", drawing every frame: the slowest loading
// frame, the game scene's first frame (its build and first draw), and the slowest later frame
// (a second of the shop, then each of the scene's panels shown by hand, where a first upload or a
// shader first used would stall a frame). The peak memory is the whole run's, so it is that of
// the game scene after loading, what a player reaches.
//
//     first_frame_bench [--runs N]       N pairs of fresh processes (default 5), medians printed last
//     first_frame_bench --shots DIR      PNGs of the start and of the scene's panel views
//
// Each sample needs its own process: shader compiles and driver state stay warm for its life.
#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/registry.h"
#include "app/core/scenario_runner.h"
#include "app/core/session.h"
#include "app/platform/gl_window.h"
#include "bench_util.h"
#include "engine/core/world.h"
#include "render/frame_drawer.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

using vb::bench::Clock;
using vb::bench::median;
using vb::bench::seconds_since;
Clock::time_point g_main_start;

struct Sample {
    double bare = 0;          // bare window: open, context, clear, swap, finish
    double scene = 0;         // session and the start scene's build
    double window = 0;        // the game's window and context
    double renderer = 0;      // shaders, targets, font
    double draw = 0;          // first step, draw, swap, finish
    double total = 0;         // cold start: from main() to the first frame finished
    double loading = 0;       // the slowest of the start scene's later frames
    double game_first = 0;    // "Game Scene"'s first frame: its build, first step and draw
    double game_later = 0;    // the slowest of its later frames
    double game_uploads = 0;  // pictures uploaded by "Game Scene"'s frames
    double start_peak = 0;    // peak memory at the first frame, KiB
    double peak = 0;          // peak memory of the whole window run, KiB
    double bare_peak = 0;     // of the bare window's
};

bool bare_window(double& seconds, std::string& error) {
    const auto t0 = Clock::now();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext c = w ? SDL_GL_CreateContext(w) : nullptr;
    if (!c) {
        error = SDL_GetError();
        if (w) SDL_DestroyWindow(w);
        return false;
    }
    SDL_GL_SetSwapInterval(0);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(w);
    glFinish();
    seconds = seconds_since(t0);
    SDL_GL_DeleteContext(c);
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

struct Game {
    std::unique_ptr<vb::platform::GlWindow> window;
    std::unique_ptr<vb::render::FrameDrawer> drawer;
    std::unique_ptr<vb::app::Session> session;
};

// What a player sees of each panel, shown by hand rather than by playing to it; a window in
// `open` is shown at its full size, as its taskbar button leaves it.
struct View {
    const char* name;
    std::vector<const char*> show;
    std::vector<const char*> hide;
    std::vector<const char*> open = {};
};

const std::vector<View>& views() {
    static const std::vector<View> v = {
        {"floor", {"Movement", "Interactor", "Swipe"}, {"TapToPlayObj"}},
        {"desktop", {"DesktopApps", "EmailPnl", "ToastPnl"}, {"Movement", "Swipe"}},
        {"wallpapers", {}, {"EmailPnl"}, {"wallpaperPnl"}},
        {"bill",
         {"BillPnl", "BillList/0", "BillList/1", "BillList/2", "BillList/3", "BillList/Total", "stempObj", "stempImg",
          "userPCBtn"},
         {"DesktopApps", "ToastPnl", "wallpaperPnl"}},
    };
    return v;
}

vb::Node* node_at(vb::World& world, const std::string& path) {
    const auto slash = path.find('/');
    vb::Node* n = world.find_node(path.substr(0, slash));
    if (n && slash != std::string::npos) {
        const std::string child = path.substr(slash + 1);
        n = nullptr;
        world.visit([&](vb::Node& c) {
            if (!n && c.name() == child && c.parent() && c.parent()->name() == path.substr(0, slash)) n = &c;
        });
    }
    if (!n) std::fprintf(stderr, "first_frame_bench: no node '%s' in the scene\n", path.c_str());
    return n;
}

void show(vb::World& world, const View& v) {
    for (const char* name : v.hide)
        if (vb::Node* n = node_at(world, name)) n->set_active(false);
    for (const char* name : v.show)
        if (vb::Node* n = node_at(world, name)) n->set_active(true);
    for (const char* name : v.open) {
        if (vb::Node* n = node_at(world, name)) {
            n->set_local_scale(glm::vec3(1.0f));
            n->set_active(true);
        }
    }
}

void frame(Game& g) {
    vb::World& world = *g.session->world;
    world.step(1.0 / 60.0);
    g.drawer->draw(world, kWidth, kHeight);
    g.drawer->present(kWidth, kHeight);
    g.window->swap();
    glFinish();
}

// The game as `voltbench` starts it: the session and its start scene, then the window and the
// renderer, then the first frame.
bool open_game(Game& g, Sample* s, std::string& error) {
    auto t = Clock::now();
    vb::app::Options options;
    options.fresh_data = true;
    options.assets_dir = vb::bench::assets_dir();
    options.seed = 7;
    options.seed_given = true;
    g.session = vb::app::make_session(options);
    g.session->world->load_scene(vb::app::start_scene(*g.session));
    g.session->world->scripted_input().set_screen_size({kWidth, kHeight});
    if (s) s->scene = seconds_since(t);
    t = Clock::now();
    vb::platform::WindowConfig config;
    config.width = kWidth;
    config.height = kHeight;
    config.hidden = true;
    config.vsync = false;
    g.window = vb::platform::GlWindow::open(config, &error);
    if (!g.window) return false;
    if (s) s->window = seconds_since(t);
    t = Clock::now();
    g.drawer = std::make_unique<vb::render::FrameDrawer>();
    if (!g.drawer->init(&error)) return false;
    if (s) s->renderer = seconds_since(t);
    t = Clock::now();
    frame(g);
    if (s) s->draw = seconds_since(t);
    return true;
}

// Plays the built-in play from the start up to tapping to play, every frame drawn: through the
// title, the first run's profile and the loading animation into a second of the shop.
bool play_into_the_shop(Game& g, Sample* s) {
    vb::World& world = *g.session->world;
    const std::string start = world.scene_name();
    const vb::render::TextureCache& textures = g.drawer->renderer().textures();
    std::size_t uploads_before = 0;
    bool in_game = false;
    vb::app::Registry::of(world).set_frame_hook([&](vb::World&, double) {
        const bool was_start = world.scene_name() == start;
        if (was_start) uploads_before = textures.uploads();
        const auto t = Clock::now();
        frame(g);
        const double took = seconds_since(t);
        if (!s) return;
        if (world.scene_name() == start) {
            s->loading = std::max(s->loading, took);
        } else if (!in_game) {
            in_game = true;
            s->game_first = took;
        } else {
            s->game_later = std::max(s->game_later, took);
        }
    });
    const std::string play = vb::bench::play_between(vb::app::autoplay_script(), "", "Tapping to play");
    std::ostringstream narration;
    const int code = vb::app::run_scenario_text(world, "the way into the shop", play, narration, std::cerr);
    vb::app::Registry::of(world).set_frame_hook({});
    if (code != 0 || world.scene_name() != "Game Scene") {
        std::fprintf(stderr, "first_frame_bench: the play did not reach \"Game Scene\"\n");
        return false;
    }
    if (s) s->game_uploads = double(textures.uploads() - uploads_before);
    return true;
}

int one_bare() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    double seconds = 0;
    std::string error;
    if (!bare_window(seconds, error)) {
        std::fprintf(stderr, "first_frame_bench: no bare GL 3.3 window (%s)\n", error.c_str());
        return 1;
    }
    std::printf("%.6f\n", seconds_since(g_main_start));
    return 0;
}

int one_sample() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Sample s;
    std::string error;
    Game g;
    if (!open_game(g, &s, error)) {
        std::fprintf(stderr, "first_frame_bench: the game cannot draw (%s)\n", error.c_str());
        return 1;
    }
    s.total = seconds_since(g_main_start);
    s.start_peak = vb::bench::peak_kib();
    if (!play_into_the_shop(g, &s)) return 1;
    const vb::render::TextureCache& textures = g.drawer->renderer().textures();
    const std::size_t uploads = textures.uploads();
    for (const View& v : views()) {
        show(*g.session->world, v);
        const auto t = Clock::now();
        frame(g);
        s.game_later = std::max(s.game_later, seconds_since(t));
    }
    s.game_uploads += double(textures.uploads() - uploads);
    std::printf("%.6f %.6f %.6f %.6f %.6f %.6f %.6f %.6f %.0f %.0f\n", s.scene, s.window, s.renderer, s.draw, s.total,
                s.loading, s.game_first, s.game_later, s.game_uploads, s.start_peak);
    return 0;
}

int shots(const std::string& dir) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Game g;
    std::string error;
    if (!open_game(g, nullptr, error)) {
        std::fprintf(stderr, "first_frame_bench: the game cannot draw (%s)\n", error.c_str());
        return 1;
    }
    bool ok = g.drawer->write_screenshot(dir + "/cold-start.png", &error);
    if (!play_into_the_shop(g, nullptr)) return 1;
    ok = ok && g.drawer->write_screenshot(dir + "/start.png", &error);
    for (const View& v : views()) {
        show(*g.session->world, v);
        for (int i = 0; i < 3; ++i) frame(g);
        ok = ok && g.drawer->write_screenshot(dir + "/" + v.name + ".png", &error);
    }
    if (!ok) std::fprintf(stderr, "first_frame_bench: a screenshot was not saved (%s)\n", error.c_str());
    return ok ? 0 : 1;
}

int runs(int n) {
    std::vector<Sample> samples;
    for (int i = 0; i < n; ++i) {
        const vb::bench::ChildRun bare = vb::bench::run_self({"--one-bare"});
        const vb::bench::ChildRun game = vb::bench::run_self({"--one"});
        Sample s;
        if (!bare.ok || !game.ok || std::sscanf(bare.last_line().c_str(), "%lf", &s.bare) != 1 ||
            std::sscanf(game.last_line().c_str(), "%lf %lf %lf %lf %lf %lf %lf %lf %lf %lf", &s.scene, &s.window,
                        &s.renderer, &s.draw, &s.total, &s.loading, &s.game_first, &s.game_later, &s.game_uploads,
                        &s.start_peak) != 10) {
            std::fprintf(stderr, "first_frame_bench: run %d failed\n", i + 1);
            return 1;
        }
        s.peak = game.peak_kib;
        s.bare_peak = bare.peak_kib;
        std::printf(
            "run %d: bare %.1f ms, cold start %.1f ms (scene %.1f, window %.1f, renderer %.1f, draw %.1f), "
            "slowest loading frame %.1f ms; \"Game Scene\" first frame %.1f ms, slowest later %.1f ms, "
            "%.0f uploads; peak %.0f MiB (%.0f at the first frame), bare %.0f MiB\n",
            i + 1, s.bare * 1e3, s.total * 1e3, s.scene * 1e3, s.window * 1e3, s.renderer * 1e3, s.draw * 1e3,
            s.loading * 1e3, s.game_first * 1e3, s.game_later * 1e3, s.game_uploads, vb::bench::mib(s.peak),
            vb::bench::mib(s.start_peak), vb::bench::mib(s.bare_peak));
        samples.push_back(s);
    }
    auto med = [&](double Sample::*field) {
        std::vector<double> v;
        for (const Sample& s : samples) v.push_back(s.*field);
        return median(v);
    };
    std::vector<double> ratio, memory;
    for (const Sample& s : samples) {
        ratio.push_back(s.total / s.bare);
        memory.push_back(s.peak / s.bare_peak);
    }
    std::printf(
        "median of %d: bare %.1f ms, cold start %.1f ms = %.2f x bare (target <= 2x: %s; scene %.1f ms, "
        "renderer %.1f ms, draw %.1f ms), slowest loading frame %.1f ms\n",
        n, med(&Sample::bare) * 1e3, med(&Sample::total) * 1e3, median(ratio), median(ratio) <= 2.0 ? "met" : "missed",
        med(&Sample::scene) * 1e3, med(&Sample::renderer) * 1e3, med(&Sample::draw) * 1e3, med(&Sample::loading) * 1e3);
    std::printf(
        "\"Game Scene\" after loading: first frame %.1f ms, slowest later frame %.1f ms, %.0f pictures "
        "uploaded by its frames\n",
        med(&Sample::game_first) * 1e3, med(&Sample::game_later) * 1e3, med(&Sample::game_uploads));
    std::printf(
        "peak memory: window run (into \"Game Scene\") %.1f MiB, bare window %.1f MiB = %.2f x bare "
        "(target <= 1.3x: %s); at the first frame %.1f MiB\n",
        vb::bench::mib(med(&Sample::peak)), vb::bench::mib(med(&Sample::bare_peak)), median(memory),
        median(memory) <= 1.3 ? "met" : "missed", vb::bench::mib(med(&Sample::start_peak)));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    g_main_start = Clock::now();
    if (argc >= 2 && std::strcmp(argv[1], "--one-bare") == 0) return one_bare();
    if (argc >= 2 && std::strcmp(argv[1], "--one") == 0) return one_sample();
    if (argc >= 3 && std::strcmp(argv[1], "--shots") == 0) return shots(argv[2]);
    int n = 5;
    if (argc >= 3 && std::strcmp(argv[1], "--runs") == 0) n = std::max(1, std::atoi(argv[2]));
    return runs(n);
}
