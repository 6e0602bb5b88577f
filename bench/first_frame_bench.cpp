// Cold start: the first rendered frame of the game as `voltbench` launches it, at 1280x720
// offscreen, from the fork of its process: the session, its start scene ("Loading Scene") built
// while the window, the GL context and the renderer open, the first step and draw, swapped and
// finished. Beside it, a bare SDL window with a GL 3.3 context cleared and swapped once, timed the
// same way, so that the number reads as a ratio whatever machine it runs on. Each is its own
// fresh process, so both load the GL driver; their peak memory is the window run's against the
// bare window's. Then `voltbench --screenshot FILE --frames 1` from the fork to its exit, against
// a bare window that reads its pixels back.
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
//     first_frame_bench --memory         where the window run's memory goes, stage by stage
//     first_frame_bench --memory-bare    the same of the bare window
//
// Each sample needs its own process: shader compiles and driver state stay warm for its life.
#include <SDL.h>
#include <epoxy/gl.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/memory.h"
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
    double bare = 0;         // bare window: open, context, clear, swap, finish
    double scene = 0;        // the session, and the start scene built while the window and renderer open
    double window = 0;       // the game's window and context
    double renderer = 0;     // shaders, targets, font
    double draw = 0;         // first step, draw, swap, finish
    double total = 0;        // cold start: from main() to the first frame finished
    double bare_forked = 0;  // the bare window from the fork to its frame finished
    double forked = 0;       // the game from the fork to its first frame finished
    double finished_at = 0;  // when the first frame finished (clock_seconds)
    double bare_shot = 0;    // the bare window that reads its pixels back, fork to exit
    double shot = 0;         // `voltbench --screenshot FILE --frames 1`, fork to exit
    double bare_shot_peak = 0, shot_peak = 0;
    double loading = 0;       // the slowest of the start scene's later frames
    double game_first = 0;    // "Game Scene"'s first frame: its build, first step and draw
    double game_later = 0;    // the slowest of its later frames
    double game_uploads = 0;  // pictures uploaded by "Game Scene"'s frames
    double start_peak = 0;    // peak memory at the first frame, KiB
    double peak = 0;          // peak memory of the whole window run, KiB
    double bare_peak = 0;     // of the bare window's
};

bool bare_window(double& seconds, std::string& error, bool read_back = false,
                 const std::function<void()>& before_closing = {}) {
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
    if (read_back) {
        std::vector<unsigned char> rgba(std::size_t(kWidth) * kHeight * 4);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        if (rgba[3] != 255) {
            error = "the pixels read back are not the frame cleared";
            return false;
        }
    }
    SDL_GL_SwapWindow(w);
    glFinish();
    seconds = seconds_since(t0);
    if (before_closing) before_closing();
    SDL_GL_DeleteContext(c);
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

// Where the memory of the window run stands at a moment of it: resident memory by what backs
// it, and the heap malloc holds, in use and free.
void memory_mark(const char* when) {
    const vb::bench::Resident r = vb::bench::resident_split();
    const struct mallinfo2 m = mallinfo2();
    int threads = 0;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("Threads:", 0) == 0) threads = std::atoi(line.c_str() + 8);
    }
    std::fprintf(stderr,
                 "%-26s resident %6.1f MiB (anon %5.1f, files %5.1f), peak so far %6.1f; heap in use %5.1f, free %4.1f "
                 "MiB; %2d threads\n",
                 when, vb::bench::mib(r.total()), vb::bench::mib(r.anon), vb::bench::mib(r.file),
                 vb::bench::mib(vb::bench::peak_kib()), double(m.uordblks + m.hblkhd) / 1048576.0,
                 double(m.fordblks) / 1048576.0, threads);
}
std::function<void(const char*)> g_mark = [](const char*) {};

struct Game {
    std::unique_ptr<vb::platform::GlWindow> window;
    std::unique_ptr<vb::render::FrameDrawer> drawer;
    std::unique_ptr<vb::app::Session> session;
    vb::app::FreeMemoryReturn free_memory;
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
    g.free_memory.after_frame(world.scene_name(), g.drawer->renderer().scene_prepared());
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
    g_mark("session");
    // As the game starts: the window and the renderer opened while the start scene is built.
    bool opened = false;
    auto open_window = [&] {
        auto t = Clock::now();
        vb::platform::WindowConfig config;
        config.width = kWidth;
        config.height = kHeight;
        config.hidden = true;
        config.vsync = false;
        g.window = vb::platform::GlWindow::open(config, &error);
        if (!g.window) return;
        if (s) s->window = seconds_since(t);
        g_mark("window and context (scene building)");
        t = Clock::now();
        g.drawer = std::make_unique<vb::render::FrameDrawer>();
        if (!g.drawer->init(&error)) return;
        vb::app::give_back_free_memory();
        if (s) s->renderer = seconds_since(t);
        g_mark("renderer (scene building)");
        opened = true;
    };
    const std::string first = vb::app::start_scene(*g.session);
    vb::platform::start_video();  // as the game does, before the scene's thread
    vb::app::load_scene_while(*g.session, first, open_window);
    if (!opened) return false;
    g.session->world->scripted_input().set_screen_size({kWidth, kHeight});
    if (s) s->scene = seconds_since(t);
    g_mark("start scene built");
    t = Clock::now();
    frame(g);
    if (s) s->draw = seconds_since(t);
    g_mark("first frame");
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
        if (world.scene_name() != start && !in_game) g_mark("\"Game Scene\" first frame");
        if (!s) {
            in_game = world.scene_name() != start;
            return;
        }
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
    g_mark("a second of the shop");
    if (code != 0 || world.scene_name() != "Game Scene") {
        std::fprintf(stderr, "first_frame_bench: the play did not reach \"Game Scene\"\n");
        return false;
    }
    if (s) s->game_uploads = double(textures.uploads() - uploads_before);
    return true;
}

int one_bare(bool read_back, bool report_memory = false) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    double seconds = 0;
    std::string error;
    auto report = [] {
        memory_mark("bare window");
        for (const auto& [kib, name] : vb::bench::resident_by_mapping())
            if (kib > 512) std::fprintf(stderr, "  %6.1f MiB %s\n", vb::bench::mib(kib), name.c_str());
    };
    if (!bare_window(seconds, error, read_back, report_memory ? std::function<void()>(report) : nullptr)) {
        std::fprintf(stderr, "first_frame_bench: no bare GL 3.3 window (%s)\n", error.c_str());
        return 1;
    }
    std::printf("%.6f %.6f\n", seconds_since(g_main_start), vb::bench::clock_seconds(Clock::now()));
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
    s.finished_at = vb::bench::clock_seconds(Clock::now());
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
    std::printf("%.6f %.6f %.6f %.6f %.6f %.6f %.6f %.6f %.0f %.0f %.6f\n", s.scene, s.window, s.renderer, s.draw,
                s.total, s.loading, s.game_first, s.game_later, s.game_uploads, s.start_peak, s.finished_at);
    return 0;
}

// Where the memory goes, stage by stage, on stderr.
int memory() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    g_mark = memory_mark;
    g_mark("main");
    Game g;
    std::string error;
    if (!open_game(g, nullptr, error)) {
        std::fprintf(stderr, "first_frame_bench: the game cannot draw (%s)\n", error.c_str());
        return 1;
    }
    if (!play_into_the_shop(g, nullptr)) return 1;
    for (const View& v : views()) {
        show(*g.session->world, v);
        frame(g);
        g_mark(v.name);
    }
    const vb::render::TextureCache& textures = g.drawer->renderer().textures();
    double held = 0, texels = 0;
    int up = 0, holding = 0, all = 0;
    std::vector<std::pair<double, std::string>> big;
    g.session->world->pictures().each([&](const vb::Picture& p) {
        ++all;
        if (p.rgba.capacity()) {
            held += double(p.rgba.capacity());
            ++holding;
        }
        if (textures.uploaded(p)) {
            ++up;
            texels += double(p.width) * p.height;
            big.push_back({double(p.width) * p.height * 4, p.name + (p.painter ? "" : " (given)")});
        }
    });
    std::sort(big.rbegin(), big.rend());
    std::fprintf(
        stderr,
        "pictures %d, uploaded %d (%.1f MiB of texels at 4 bytes, with mipmaps %.1f), %d hold %.2f MiB of pixels\n",
        all, up, texels * 4 / 1048576.0, texels * 4 * 4 / 3 / 1048576.0, holding, held / 1048576.0);
    for (std::size_t i = 0; i < big.size() && i < 15; ++i)
        std::fprintf(stderr, "  %7.0f KiB %s\n", big[i].first / 1024.0, big[i].second.c_str());
    std::fprintf(stderr, "resident by mapping (over half a MiB):\n");
    for (const auto& [kib, name] : vb::bench::resident_by_mapping())
        if (kib > 512) std::fprintf(stderr, "  %6.1f MiB %s\n", vb::bench::mib(kib), name.c_str());
    std::fprintf(stderr, "peak %.1f MiB\n", vb::bench::mib(vb::bench::peak_kib()));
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

// The game's own program, built beside the benchmarks.
std::string game_program() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path().parent_path() / "voltbench").string();
}

int runs(int n) {
    const std::string game = game_program();
    const bool have_game = access(game.c_str(), X_OK) == 0;
    if (!have_game) std::fprintf(stderr, "first_frame_bench: no %s, so no screenshot run\n", game.c_str());
    char shot_dir[] = "/tmp/first_frame_bench.XXXXXX";
    if (!mkdtemp(shot_dir)) return 1;
    const std::string shot_file = std::string(shot_dir) + "/frame.png";
    std::vector<Sample> samples;
    for (int i = 0; i < n; ++i) {
        // Interleaved, so that a busy neighbour weighs on both sides of each ratio alike.
        const vb::bench::ChildRun bare = vb::bench::run_self({"--one-bare"});
        const vb::bench::ChildRun run = vb::bench::run_self({"--one"});
        Sample s;
        double bare_finished = 0;
        if (!bare.ok || !run.ok || std::sscanf(bare.last_line().c_str(), "%lf %lf", &s.bare, &bare_finished) != 2 ||
            std::sscanf(run.last_line().c_str(), "%lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf", &s.scene, &s.window,
                        &s.renderer, &s.draw, &s.total, &s.loading, &s.game_first, &s.game_later, &s.game_uploads,
                        &s.start_peak, &s.finished_at) != 11) {
            std::fprintf(stderr, "first_frame_bench: run %d failed\n", i + 1);
            return 1;
        }
        s.peak = run.peak_kib;
        s.bare_peak = bare.peak_kib;
        s.bare_forked = bare_finished - vb::bench::clock_seconds(bare.forked);
        s.forked = s.finished_at - vb::bench::clock_seconds(run.forked);
        if (have_game) {
            const vb::bench::ChildRun bare_shot = vb::bench::run_self({"--one-bare-read-back"});
            const vb::bench::ChildRun shot = vb::bench::run_program(
                game, {"--screenshot", shot_file, "--frames", "1", "--fresh-data", "--seed", "7"},
                {"SDL_VIDEODRIVER=offscreen"}, false);
            if (!bare_shot.ok || !shot.ok || !std::filesystem::exists(shot_file)) {
                std::fprintf(stderr, "first_frame_bench: screenshot run %d failed\n", i + 1);
                return 1;
            }
            std::filesystem::remove(shot_file);
            s.bare_shot = vb::bench::seconds_between(bare_shot.forked, bare_shot.ended);
            s.shot = vb::bench::seconds_between(shot.forked, shot.ended);
            s.bare_shot_peak = bare_shot.peak_kib;
            s.shot_peak = shot.peak_kib;
        }
        std::printf(
            "run %d: from the fork: bare %.1f ms, first frame %.1f ms = %.2fx; from main: bare %.1f ms, cold start "
            "%.1f ms (session and scene %.1f, window %.1f and renderer %.1f beside it, draw %.1f); --screenshot "
            "--frames 1 to exit %.1f ms, "
            "bare read back %.1f ms = %.2fx; slowest loading frame %.1f ms; \"Game Scene\" first frame %.1f ms, "
            "slowest later %.1f ms, %.0f uploads; peak %.1f MiB (%.1f at the first frame), bare %.1f MiB\n",
            i + 1, s.bare_forked * 1e3, s.forked * 1e3, s.forked / s.bare_forked, s.bare * 1e3, s.total * 1e3,
            s.scene * 1e3, s.window * 1e3, s.renderer * 1e3, s.draw * 1e3, s.shot * 1e3, s.bare_shot * 1e3,
            s.bare_shot > 0 ? s.shot / s.bare_shot : 0.0, s.loading * 1e3, s.game_first * 1e3, s.game_later * 1e3,
            s.game_uploads, vb::bench::mib(s.peak), vb::bench::mib(s.start_peak), vb::bench::mib(s.bare_peak));
        std::fflush(stdout);
        samples.push_back(s);
    }
    std::filesystem::remove_all(shot_dir);
    auto med = [&](double Sample::*field) {
        std::vector<double> v;
        for (const Sample& s : samples) v.push_back(s.*field);
        return median(v);
    };
    auto med_ratio = [&](double Sample::*top, double Sample::*bottom) {
        std::vector<double> v;
        for (const Sample& s : samples) v.push_back(s.*bottom > 0 ? s.*top / s.*bottom : 0.0);
        return median(v);
    };
    const double forked = med_ratio(&Sample::forked, &Sample::bare_forked);
    const double from_main = med_ratio(&Sample::total, &Sample::bare);
    const double shot = med_ratio(&Sample::shot, &Sample::bare_shot);
    const double memory = med_ratio(&Sample::peak, &Sample::bare_peak);
    const double start_memory = med_ratio(&Sample::start_peak, &Sample::bare_peak);
    std::printf(
        "median of %d: first frame from the fork %.1f ms, bare %.1f ms = %.2fx bare (target <= 1.8x: %s); "
        "from main %.1f ms, bare %.1f ms = %.2fx (session and scene %.1f ms, renderer %.1f ms beside it, draw %.1f "
        "ms)\n",
        n, med(&Sample::forked) * 1e3, med(&Sample::bare_forked) * 1e3, forked, forked <= 1.8 ? "met" : "missed",
        med(&Sample::total) * 1e3, med(&Sample::bare) * 1e3, from_main, med(&Sample::scene) * 1e3,
        med(&Sample::renderer) * 1e3, med(&Sample::draw) * 1e3);
    if (have_game) {
        std::printf(
            "voltbench --screenshot FILE --frames 1, fork to exit: %.1f ms, bare window reading its pixels back "
            "%.1f ms = %.2fx (target <= 1.8x: %s); peak %.1f MiB, bare %.1f MiB = %.2fx\n",
            med(&Sample::shot) * 1e3, med(&Sample::bare_shot) * 1e3, shot, shot <= 1.8 ? "met" : "missed",
            vb::bench::mib(med(&Sample::shot_peak)), vb::bench::mib(med(&Sample::bare_shot_peak)),
            med_ratio(&Sample::shot_peak, &Sample::bare_shot_peak));
    }
    std::printf(
        "slowest loading frame %.1f ms; \"Game Scene\" after loading: first frame %.1f ms, slowest later frame "
        "%.1f ms, %.0f pictures uploaded by its frames\n",
        med(&Sample::loading) * 1e3, med(&Sample::game_first) * 1e3, med(&Sample::game_later) * 1e3,
        med(&Sample::game_uploads));
    std::printf(
        "peak memory: window run (into \"Game Scene\") %.1f MiB, bare window %.1f MiB = %.2fx bare (target <= "
        "1.45x: %s); at the first frame %.1f MiB = %.2fx (target <= 1.3x: %s)\n",
        vb::bench::mib(med(&Sample::peak)), vb::bench::mib(med(&Sample::bare_peak)), memory,
        memory <= 1.45 ? "met" : "missed", vb::bench::mib(med(&Sample::start_peak)), start_memory,
        start_memory <= 1.3 ? "met" : "missed");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    g_main_start = Clock::now();
    vb::app::tune_allocator();
    if (argc >= 2 && std::strcmp(argv[1], "--one-bare") == 0) return one_bare(false);
    if (argc >= 2 && std::strcmp(argv[1], "--one-bare-read-back") == 0) return one_bare(true);
    if (argc >= 2 && std::strcmp(argv[1], "--one") == 0) return one_sample();
    if (argc >= 3 && std::strcmp(argv[1], "--shots") == 0) return shots(argv[2]);
    if (argc >= 2 && std::strcmp(argv[1], "--memory") == 0) return memory();
    if (argc >= 2 && std::strcmp(argv[1], "--memory-bare") == 0) return one_bare(false, true);
    int n = 5;
    if (argc >= 3 && std::strcmp(argv[1], "--runs") == 0) n = std::max(1, std::atoi(argv[2]));
    return runs(n);
}
