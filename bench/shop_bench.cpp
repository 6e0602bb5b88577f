// Rendered frames of the real game offscreen at 1280x720, each next to a bare clear-and-swap
// timed in the same process just before it: the shop floor after tap to play, the user PC's
// desktop with the mail inbox, and the bench with a customer's PC opened. The built-in play
// brings the game to each view, so the frames are the ones a player sees.
//
//     shop_bench              twice: with the rasteriser's own thread count, then LP_NUM_THREADS=2
//     shop_bench --one        once, in this process's environment
//     shop_bench --shots DIR  floor.png, desktop.png, bench.png, for comparing before and after
//     shop_bench --passes     (also with --one) each pass of the renderer timed on its own: the
//                             renderer waits for the GPU after every pass, so the frame as a whole
//                             is slower, but each figure is what that pass costs: the median,
//                             and the fastest frame's, which a busy machine disturbs less
//
// First, the least any frame can cost here: one rectangle over the whole window, plain and with a
// picture, through the game's own renderer. A frame that paints every pixel even once costs
// that much, whatever the game draws.
//
// Each figure is the median frame: step, draw, present, swap and glFinish; beside it the CPU time
// of the whole process per frame (all rasteriser threads), which a busy machine disturbs less, and
// the fastest frame beside the fastest bare one: a busy neighbour only ever adds to a frame, so
// the fastest are the figures to compare two builds by, one run after the other.
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/scenario_runner.h"
#include "app/core/session.h"
#include "app/platform/gl_window.h"
#include "bench_util.h"
#include "engine/core/world.h"
#include "render/frame_drawer.h"

namespace {

using namespace vb::bench;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kWarmFrames = 10;
constexpr int kTimedFrames = 150;
constexpr double kTargetRatio = 4.0;
constexpr double kTargetMs = 6.0;

// The stretch of the built-in play that ends on the view, from where the previous view left off.
struct View {
    const char* name;
    const char* from;
    const char* to;
};
constexpr View kViews[] = {
    {"shop floor", "", "Stepping up to the shop's own computer"},
    {"desktop", "Stepping up to the shop's own computer", "Reading the first mail"},
    {"bench", "Reading the first mail", "Fitting a replacement"},
};

struct Game {
    std::unique_ptr<vb::platform::GlWindow> window;
    std::unique_ptr<vb::render::FrameDrawer> drawer;
    std::unique_ptr<vb::app::Session> session;
    std::string error;

    bool open() {
        vb::platform::WindowConfig config;
        config.width = kWidth;
        config.height = kHeight;
        config.hidden = true;
        config.vsync = false;
        window = vb::platform::GlWindow::open(config, &error);
        if (!window) return false;
        drawer = std::make_unique<vb::render::FrameDrawer>();
        if (!drawer->init(&error)) return false;
        vb::app::Options options;
        options.fresh_data = true;
        options.assets_dir = vb::bench::assets_dir();
        options.seed = 7;
        options.seed_given = true;
        session = vb::app::make_session(options);
        vb::World& world = *session->world;
        if (!world.has_scene("Game Scene")) {
            error = "this build has no \"Game Scene\"";
            return false;
        }
        world.scripted_input().set_screen_size({kWidth, kHeight});
        world.load_scene(vb::app::start_scene(*session));
        return true;
    }

    void frame() {
        vb::World& world = *session->world;
        world.step(1.0 / 60.0);
        drawer->draw(world, kWidth, kHeight);
        drawer->present(kWidth, kHeight);
        window->swap();
        glFinish();
    }

    // Plays up to the view headless (nothing drawn), then draws the warm-up frames.
    bool reach(const View& v) {
        const std::string script = play_between(vb::app::autoplay_script(), v.from, v.to);
        if (script.empty()) {
            std::fprintf(stderr, "shop_bench: the built-in play has no steps from \"%s\" to \"%s\"\n", v.from, v.to);
            return false;
        }
        std::ostringstream narration;
        if (vb::app::run_scenario_text(*session->world, v.name, script, narration, std::cerr) != 0) {
            std::fprintf(stderr, "shop_bench: the play to the %s view failed\n", v.name);
            return false;
        }
        for (int i = 0; i < kWarmFrames; ++i) frame();
        return true;
    }

    // One rectangle over the whole window, drawn by the renderer with no scene.
    double painted_frame(const vb::render::UiDraw& d) {
        vb::render::SceneFrame nothing;
        const auto t = Clock::now();
        drawer->renderer().render(nothing, std::span(&d, 1), kWidth, kHeight, vb::render::Renderer::Output::Window);
        window->swap();
        glFinish();
        return seconds_since(t);
    }

    double bare_frame() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0.1f, 0.1f, 0.1f, 1);
        const auto t = Clock::now();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window->swap();
        glFinish();
        return seconds_since(t);
    }
};

// Each pass over the timed frames, a line per view: the median, then the fastest.
void print_passes(const char* view, const std::vector<std::vector<double>>& per_pass) {
    using Pass = vb::render::Renderer::Pass;
    for (const bool fastest : {false, true}) {
        std::printf("    %-11s %-7s", view, fastest ? "fastest" : "median");
        double total = 0;
        for (std::size_t p = 0; p < per_pass.size(); ++p) {
            const double ms = fastest ? *std::min_element(per_pass[p].begin(), per_pass[p].end()) : median(per_pass[p]);
            total += ms;
            std::printf(" %s %.2f,", vb::render::Renderer::pass_name(Pass(p)), ms);
        }
        std::printf(" all %.2f ms\n", total);
    }
}

int one(bool passes) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Game g;
    if (!g.open()) {
        std::fprintf(stderr, "shop_bench: the game cannot draw (%s)\n", g.error.c_str());
        return 1;
    }
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("rasteriser threads: %s (%s)\n", threads ? threads : "default",
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    std::printf("  %-11s %9s %9s %7s %9s %9s %7s %9s %9s %7s %9s  %s\n", "view", "frame ms", "bare ms", "ratio",
                "cpu ms", "bare cpu", "ratio", "fastest", "bare", "ratio", "logic ms", "target (<= 4x, <= 6 ms)");
    {
        // A picture of the wallpapers' size, stretched over the window as they are.
        constexpr int kPw = 640, kPh = 360;
        std::vector<std::uint8_t> rgba(std::size_t(kPw) * kPh * 4);
        for (int y = 0; y < kPh; ++y)
            for (int x = 0; x < kPw; ++x) {
                std::uint8_t* px = &rgba[(std::size_t(y) * kPw + std::size_t(x)) * 4];
                px[0] = std::uint8_t(x * 255 / kPw), px[1] = std::uint8_t(y * 255 / kPh), px[2] = 128, px[3] = 255;
            }
        GLuint tex = 0;
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPw, kPh, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        vb::render::UiDraw plain;
        plain.rect = {0, 0, float(kWidth), float(kHeight)};
        plain.colour = {0.3f, 0.5f, 0.7f, 1.0f};
        plain.covers = true;
        vb::render::UiDraw picture = plain;
        picture.colour = vb::Vec4(1.0f);
        picture.texture = tex;
        picture.texels = {float(kPw), float(kPh)};
        std::vector<double> bare, flat, pictured;
        for (int i = 0; i < kWarmFrames; ++i) g.painted_frame(plain), g.painted_frame(picture);
        for (int i = 0; i < kTimedFrames; ++i) {
            bare.push_back(g.bare_frame());
            flat.push_back(g.painted_frame(plain));
            pictured.push_back(g.painted_frame(picture));
        }
        glDeleteTextures(1, &tex);
        auto fastest = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()) * 1e3; };
        const double b = median(bare) * 1e3, fb = fastest(bare);
        std::printf(
            "  the least a frame costs: bare %.2f ms (fastest %.2f); one rectangle over the window %.2f ms = "
            "%.1fx (fastest %.2f = %.1fx); with a picture %.2f ms = %.1fx (fastest %.2f = %.1fx)\n",
            b, fb, median(flat) * 1e3, median(flat) * 1e3 / b, fastest(flat), fastest(flat) / fb,
            median(pictured) * 1e3, median(pictured) * 1e3 / b, fastest(pictured), fastest(pictured) / fb);
    }
    bool all_met = true;
    vb::render::Renderer& renderer = g.drawer->renderer();
    renderer.set_pass_timing(passes);
    std::vector<std::string> pass_lines;
    for (const View& v : kViews) {
        if (!g.reach(v)) return 1;
        std::vector<double> bare, frames, logic;
        std::vector<std::vector<double>> per_pass(std::size_t(vb::render::Renderer::Pass::Count));
        double cpu0 = process_cpu_seconds();
        for (int i = 0; i < kTimedFrames; ++i) bare.push_back(g.bare_frame());
        const double bare_cpu = (process_cpu_seconds() - cpu0) / kTimedFrames * 1e3;
        cpu0 = process_cpu_seconds();
        for (int i = 0; i < kTimedFrames; ++i) {
            const auto t = Clock::now();
            g.session->world->step(1.0 / 60.0);
            logic.push_back(seconds_since(t));
            g.drawer->draw(*g.session->world, kWidth, kHeight);
            g.drawer->present(kWidth, kHeight);
            g.window->swap();
            glFinish();
            frames.push_back(seconds_since(t));
            if (passes) {
                const std::span<const double> ms = renderer.pass_times();
                for (std::size_t p = 0; p < per_pass.size(); ++p) per_pass[p].push_back(ms[p]);
            }
        }
        const double cpu = (process_cpu_seconds() - cpu0) / kTimedFrames * 1e3;
        const double f = median(frames) * 1e3, b = median(bare) * 1e3;
        const bool met = f <= kTargetRatio * b && f <= kTargetMs;
        all_met = all_met && met;
        const double fast = *std::min_element(frames.begin(), frames.end()) * 1e3;
        const double fast_bare = *std::min_element(bare.begin(), bare.end()) * 1e3;
        std::printf("  %-11s %9.2f %9.2f %6.1fx %9.2f %9.2f %6.1fx %9.2f %9.2f %6.1fx %9.3f  %s\n", v.name, f, b, f / b,
                    cpu, bare_cpu, cpu / bare_cpu, fast, fast_bare, fast / fast_bare, median(logic) * 1e3,
                    met ? "met" : "missed");
        if (passes) {
            std::fflush(stdout);
            print_passes(v.name, per_pass);
        }
    }
    std::printf("  peak memory %.0f MiB\n", mib(peak_kib()));
    std::fflush(stdout);
    return 0;
}

int shots(const std::string& dir) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Game g;
    if (!g.open()) {
        std::fprintf(stderr, "shop_bench: the game cannot draw (%s)\n", g.error.c_str());
        return 1;
    }
    const char* files[] = {"floor", "desktop", "bench"};
    for (std::size_t i = 0; i < std::size(kViews); ++i) {
        if (!g.reach(kViews[i])) return 1;
        const std::string path = dir + "/" + files[i] + ".png";
        if (!g.drawer->write_screenshot(path, &g.error)) {
            std::fprintf(stderr, "shop_bench: %s was not saved (%s)\n", path.c_str(), g.error.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--shots") == 0) return shots(argv[2]);
    bool just_one = false, passes = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--one") == 0) {
            just_one = true;
        } else if (std::strcmp(argv[i], "--passes") == 0) {
            passes = true;
        } else {
            std::fprintf(stderr, "usage: shop_bench [--one] [--passes] | --shots DIR\n");
            return 2;
        }
    }
    if (just_one) return one(passes);
    int code = 0;
    for (const std::vector<std::string>& env :
         {std::vector<std::string>{}, std::vector<std::string>{"LP_NUM_THREADS=2"}}) {
        std::vector<std::string> args{"--one"};
        if (passes) args.push_back("--passes");
        const ChildRun r = run_self(args, env);
        std::fputs(r.out.c_str(), stdout);
        if (!r.ok) {
            std::fprintf(stderr, "shop_bench: a run failed\n");
            code = 1;
        }
    }
    return code;
}
