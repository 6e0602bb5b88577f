// Rendered frames of the real game offscreen at 1280x720, each next to a bare clear-and-swap
// timed in the same process just before it: the shop floor after tap to play, the user PC's
// desktop with the mail inbox, and the bench with a customer's PC opened. The built-in play
// brings the game to each view, so the frames are the ones a player sees.
//
//     shop_bench              twice: with the rasteriser's own thread count, then LP_NUM_THREADS=2
//     shop_bench --one        once, in this process's environment
//     shop_bench --shots DIR  floor.png, desktop.png, bench.png, for comparing before and after
//     shop_bench --dump DIR   the same, and each view's draw list (floor.bin, desktop.bin, bench.bin)
//                             with the minimal renderer's picture of it (floor.same_work.png, ...)
//     shop_bench --passes     (also with --one) each pass of the renderer timed on its own: the
//                             renderer waits for the GPU after every pass, and the frames are
//                             timed so too, so the passes of the median and of the fastest frame,
//                             with what the frame spends outside them, add up to that frame
//
// First, the least any frame can cost here: one rectangle over the whole window, plain and with a
// picture, through the game's own renderer. A frame that paints every pixel even once costs
// that much, whatever the game draws.
//
// The yardstick is the same work: each view's draw list written out and drawn by a minimal
// renderer (same_work, beside this program), run as a child process in rounds between the game's
// frames, so that a busy machine weighs on both alike; "same ms" is its median frame and
// "ratio" the game's frame over it (the target: at most 1.15). "3d kept" counts the frames whose
// 3D was the one kept from the frames before, nothing in it having changed.
//
// Each figure is the median frame: step, draw, present, swap and glFinish; beside it the CPU time
// of the whole process per frame (all rasteriser threads), which a busy machine disturbs less, and
// the fastest frame beside the fastest bare one: a busy neighbour only ever adds to a frame, so
// the fastest are the figures to compare two builds by, one run after the other.
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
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
#include "render/png_writer.h"

namespace {

using namespace vb::bench;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kWarmFrames = 10;
constexpr int kTimedFrames = 150;
constexpr double kTargetRatio = 4.0;
constexpr double kTargetMs = 6.0;
constexpr double kSameWorkTarget = 1.15;
// The timed frames come in rounds, each followed by as many frames of the minimal renderer.
constexpr int kRounds = 5;
constexpr int kRoundWarmFrames = 3;

// The stretch of the built-in play that ends on the view, from where the previous view left off.
struct View {
    const char* name;
    const char* file;
    const char* from;
    const char* to;
};
constexpr View kViews[] = {
    {"shop floor", "floor", "", "Stepping up to the shop's own computer"},
    {"desktop", "desktop", "Stepping up to the shop's own computer", "Reading the first mail"},
    {"bench", "bench", "Reading the first mail", "Fitting a replacement"},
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

// A frame's draw list as the minimal renderer (same_work) reads it, little-endian 4-byte fields:
// the header, then every triangle as three vertices of 17 floats (world position, normal, colour,
// emission, lit, uv, textured), the opaque ones first, each wound so that back-face culling keeps
// the side the game shows, then the see-through ones far to near, each drawn as the game draws
// it (the inner faces, then the outer ones); then the particle count and the UI rectangles, cut
// to their clips, 12 floats each.
class DumpWriter {
public:
    bool write(const std::string& path, const vb::render::SceneFrame& scene, std::span<const vb::render::UiDraw> ui,
               const vb::render::MeshCache& meshes, int width, int height, std::string* error) {
        opaque_.clear();
        see_through_.clear();
        view_projection_ = scene.projection * scene.view;
        view_mirrors_ = glm::determinant(glm::mat3(scene.view)) < 0.0f;
        camera_ = scene.camera_position;
        std::vector<const vb::render::SceneDraw*> opaque, see_through;
        for (const vb::render::SceneDraw& d : scene.draws)
            (d.transparent || d.colour.a < 0.999f ? see_through : opaque).push_back(&d);
        // Near to far, as the game's runs go; see-through far to near.
        std::stable_sort(opaque.begin(), opaque.end(), [](auto* a, auto* b) { return a->view_depth < b->view_depth; });
        std::stable_sort(see_through.begin(), see_through.end(),
                         [](auto* a, auto* b) { return a->view_depth > b->view_depth; });
        if (scene.has_camera) {
            for (const vb::render::SceneDraw* d : opaque) {
                if (!add(*d, meshes,
                         d->cull == 0   ? Wind::FacingCamera
                         : d->cull == 1 ? Wind::AsIs
                                        : Wind::Reversed,
                         opaque_)) {
                    *error = "a mesh's triangles could not be read back";
                    return false;
                }
            }
            for (const vb::render::SceneDraw* d : see_through) {
                if (!add(*d, meshes, Wind::Reversed, see_through_) || !add(*d, meshes, Wind::AsIs, see_through_)) {
                    *error = "a mesh's triangles could not be read back";
                    return false;
                }
            }
        }
        std::ofstream out(path, std::ios::binary);
        if (!out) {
            *error = "it cannot be created";
            return false;
        }
        auto put_i = [&](std::int32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto put_f = [&](const float* v, std::size_t n) {
            out.write(reinterpret_cast<const char*>(v), std::streamsize(n * sizeof(float)));
        };
        static_assert(sizeof(float) == 4 && std::endian::native == std::endian::little);
        put_i(0x4D444256);
        put_i(width);
        put_i(height);
        put_f(&view_projection_[0][0], 16);
        put_f(&scene.light_direction[0], 3);
        put_f(&scene.light_colour[0], 3);
        put_f(&scene.ambient[0], 3);
        const float clear[4] = {scene.clear_colour.r, scene.clear_colour.g, scene.clear_colour.b, 1.0f};
        put_f(clear, 4);
        put_i(scene.has_camera ? 1 : 0);
        put_i(scene.bloom && scene.has_camera ? 1 : 0);
        put_i(std::int32_t(opaque_.size() / (3 * kVertexFloats)));
        put_i(std::int32_t(see_through_.size() / (3 * kVertexFloats)));
        put_f(opaque_.data(), opaque_.size());
        put_f(see_through_.data(), see_through_.size());
        put_i(scene.has_camera ? std::int32_t(scene.particles.size()) : 0);
        std::vector<float> quads;
        for (const vb::render::UiDraw& d : ui) {
            float x0 = d.rect.x, y0 = d.rect.y, x1 = d.rect.x + d.rect.z, y1 = d.rect.y + d.rect.w;
            if (d.angle == 0.0f) {
                x0 = std::max(x0, d.clip.x), y0 = std::max(y0, d.clip.y);
                x1 = std::min(x1, d.clip.x + d.clip.z), y1 = std::min(y1, d.clip.y + d.clip.w);
            }
            if (x1 <= x0 || y1 <= y0 || d.colour.a <= 0.0f) continue;
            const bool text = d.alpha_texture;
            const bool textured = d.texture != 0 && !text;
            quads.insert(quads.end(), {x0, y0, x1 - x0, y1 - y0, d.colour.r, d.colour.g, d.colour.b, d.colour.a,
                                       textured ? 1.0f : 0.0f, text ? 1.0f : 0.0f, d.covers ? 1.0f : 0.0f, d.angle});
        }
        put_i(std::int32_t(quads.size() / 12));
        put_f(quads.data(), quads.size());
        quads_ = quads.size() / 12;
        if (!out) *error = "it could not be written in full";
        return bool(out);
    }

    std::size_t triangles() const { return (opaque_.size() + see_through_.size()) / (3 * kVertexFloats); }
    std::size_t quads() const { return quads_; }

private:
    static constexpr std::size_t kVertexFloats = 17;
    enum class Wind { AsIs, Reversed, FacingCamera };

    bool add(const vb::render::SceneDraw& d, const vb::render::MeshCache& meshes, Wind wind, std::vector<float>& to) {
        if (!meshes.read_back(d.mesh, d.submesh, vertices_, indices_)) return false;
        const vb::Mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(d.model)));
        for (std::size_t t = 0; t + 2 < indices_.size(); t += 3) {
            std::uint32_t c[3] = {indices_[t], indices_[t + 1], indices_[t + 2]};
            vb::Vec3 p[3];
            for (int k = 0; k < 3; ++k) {
                const float* v = &vertices_[std::size_t(c[k]) * 8];
                p[k] = vb::Vec3(d.model * vb::Vec4(v[0], v[1], v[2], 1.0f));
            }
            bool reverse = wind == Wind::Reversed;
            if (wind == Wind::FacingCamera) {
                // Drawn from both sides by the game: the side turned to the camera is the one seen.
                const bool towards = glm::dot(glm::cross(p[1] - p[0], p[2] - p[0]), camera_ - p[0]) > 0.0f;
                reverse = towards == view_mirrors_;
            }
            if (reverse) std::swap(c[1], c[2]), std::swap(p[1], p[2]);
            for (int k = 0; k < 3; ++k) {
                const float* v = &vertices_[std::size_t(c[k]) * 8];
                vb::Vec3 n = normal_matrix * vb::Vec3(v[3], v[4], v[5]);
                if (glm::dot(n, n) > 0.0f) n = glm::normalize(n);
                to.insert(to.end(), {p[k].x, p[k].y, p[k].z, n.x, n.y, n.z, d.colour.r, d.colour.g, d.colour.b,
                                     d.colour.a, d.emission.r, d.emission.g, d.emission.b, d.unlit ? 0.0f : 1.0f, v[6],
                                     1.0f - v[7], d.texture ? 1.0f : 0.0f});
            }
        }
        return true;
    }

    vb::Mat4 view_projection_{1.0f};
    vb::Vec3 camera_{0.0f};
    bool view_mirrors_ = false;
    std::vector<float> opaque_, see_through_, vertices_;
    std::vector<std::uint32_t> indices_;
    std::size_t quads_ = 0;
};

// The minimal renderer beside this program in the build.
std::string same_work_program() {
    std::error_code ec;
    return (std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "same_work").string();
}

// Runs `program` with `args`; its stdout is captured, stderr passes through. Empty when it failed.
std::string run_program(const std::string& program, const std::vector<std::string>& args, bool* ok) {
    *ok = false;
    std::string out;
    int fds[2];
    if (pipe(fds) != 0) return out;
    const pid_t pid = fork();
    if (pid < 0) return out;
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(fds[1]);
    char buf[4096];
    for (ssize_t got; (got = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, std::size_t(got));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    *ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return out;
}

// The minimal renderer's frames of a draw list, in seconds, appended to `times`: it warms up
// first, as the game's frames have.
bool same_work_frames(const std::string& dump, int frames, std::vector<double>& times) {
    bool ok = false;
    const std::string out =
        run_program(same_work_program(), {dump, "--frames", std::to_string(frames), "--warm", "5"}, &ok);
    const std::size_t at = out.rfind("frames ms:");
    if (!ok || at == std::string::npos) {
        std::fprintf(stderr, "shop_bench: the minimal renderer (%s) did not draw %s\n", same_work_program().c_str(),
                     dump.c_str());
        return false;
    }
    std::istringstream in(out.substr(at + 10));
    for (double ms; in >> ms;) times.push_back(ms * 1e-3);
    return true;
}

// The passes of two of the timed frames, the median one and the fastest, each a line: every pass
// waits for the GPU at its end, and the rest is what the frame spends outside them (the game's
// step, reading the world, the swap), so that the figures add up to that frame as it was timed.
void print_passes(const char* view, const std::vector<std::vector<double>>& per_pass,
                  const std::vector<double>& frames) {
    using Pass = vb::render::Renderer::Pass;
    std::vector<std::size_t> order(frames.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return frames[a] < frames[b]; });
    if (order.empty()) return;
    for (const bool fastest : {false, true}) {
        const std::size_t f = fastest ? order.front() : order[order.size() / 2];
        std::printf("    %-11s %-7s", view, fastest ? "fastest" : "median");
        double total = 0;
        for (std::size_t p = 0; p < per_pass.size(); ++p) {
            const double ms = per_pass[p][f];
            total += ms;
            std::printf(" %s %.2f,", vb::render::Renderer::pass_name(Pass(p)), ms);
        }
        std::printf(" rest %.2f = frame %.2f ms\n", frames[f] * 1e3 - total, frames[f] * 1e3);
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
    std::printf("  %-11s %9s %9s %7s %9s %9s %7s %9s %9s %7s %9s  %-6s  %9s %7s %9s %7s  %-6s  %s\n", "view",
                "frame ms", "bare ms", "ratio", "cpu ms", "bare cpu", "ratio", "fastest", "bare", "ratio", "logic ms",
                "<=4x", "same ms", "ratio", "fastest", "ratio", "<=1.15x", "3d kept");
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
    DumpWriter dumper;
    std::error_code ec;
    const std::string dump_dir =
        (std::filesystem::temp_directory_path(ec) / ("shop_bench." + std::to_string(getpid()))).string();
    std::filesystem::create_directories(dump_dir, ec);
    if (ec) {
        std::fprintf(stderr, "shop_bench: no folder for the draw lists (%s)\n", ec.message().c_str());
        return 1;
    }
    renderer.set_pass_timing(passes);
    std::vector<std::string> pass_lines;
    for (const View& v : kViews) {
        if (!g.reach(v)) return 1;
        // The minimal renderer draws this view's draw list in blocks between the game's, so a
        // busy neighbour weighs on both alike.
        const std::string dump = dump_dir + "/" + v.file + ".bin";
        std::string error;
        if (!dumper.write(dump, g.drawer->scene(), g.drawer->ui(), g.drawer->renderer().meshes(), kWidth, kHeight,
                          &error)) {
            std::fprintf(stderr, "shop_bench: %s was not written (%s)\n", dump.c_str(), error.c_str());
            return 1;
        }
        std::vector<double> bare, frames, logic, same;
        std::vector<std::vector<double>> per_pass(std::size_t(vb::render::Renderer::Pass::Count));
        double cpu0 = process_cpu_seconds();
        for (int i = 0; i < kTimedFrames; ++i) bare.push_back(g.bare_frame());
        const double bare_cpu = (process_cpu_seconds() - cpu0) / kTimedFrames * 1e3;
        double cpu_total = 0;
        int kept = 0;
        for (int round = 0; round < kRounds; ++round) {
            for (int i = 0; i < kRoundWarmFrames; ++i) g.frame();
            cpu0 = process_cpu_seconds();
            for (int i = 0; i < kTimedFrames / kRounds; ++i) {
                const auto t = Clock::now();
                g.session->world->step(1.0 / 60.0);
                logic.push_back(seconds_since(t));
                g.drawer->draw(*g.session->world, kWidth, kHeight);
                g.drawer->present(kWidth, kHeight);
                g.window->swap();
                glFinish();
                frames.push_back(seconds_since(t));
                kept += renderer.scene_reused() ? 1 : 0;
                if (passes) {
                    const std::span<const double> ms = renderer.pass_times();
                    for (std::size_t p = 0; p < per_pass.size(); ++p) per_pass[p].push_back(ms[p]);
                }
            }
            cpu_total += process_cpu_seconds() - cpu0;
            if (!same_work_frames(dump, kTimedFrames / kRounds, same)) return 1;
        }
        std::filesystem::remove(dump);
        const double cpu = cpu_total / double(frames.size()) * 1e3;
        const double f = median(frames) * 1e3, b = median(bare) * 1e3;
        const bool met = f <= kTargetRatio * b && f <= kTargetMs;
        all_met = all_met && met;
        const double fast = *std::min_element(frames.begin(), frames.end()) * 1e3;
        const double fast_bare = *std::min_element(bare.begin(), bare.end()) * 1e3;
        const double sw = median(same) * 1e3, fast_sw = *std::min_element(same.begin(), same.end()) * 1e3;
        std::printf(
            "  %-11s %9.2f %9.2f %6.1fx %9.2f %9.2f %6.1fx %9.2f %9.2f %6.1fx %9.3f  %-6s  %9.2f %6.2fx %9.2f %6.2fx  "
            "%-6s  %d/%zu\n",
            v.name, f, b, f / b, cpu, bare_cpu, cpu / bare_cpu, fast, fast_bare, fast / fast_bare, median(logic) * 1e3,
            met ? "met" : "missed", sw, f / sw, fast_sw, fast / fast_sw, f <= kSameWorkTarget * sw ? "met" : "missed",
            kept, frames.size());
        if (passes) {
            std::fflush(stdout);
            print_passes(v.name, per_pass, frames);
        }
    }
    std::filesystem::remove_all(dump_dir, ec);
    std::printf("  peak memory %.0f MiB\n", mib(peak_kib()));
    std::fflush(stdout);
    return 0;
}

// Each view as a PNG; with `dump`, also its draw list (floor.bin, ...) and the minimal
// renderer's picture of it (floor.same_work.png), to see that it draws what the game does.
int shots(const std::string& dir, bool dump) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Game g;
    if (!g.open()) {
        std::fprintf(stderr, "shop_bench: the game cannot draw (%s)\n", g.error.c_str());
        return 1;
    }
    DumpWriter dumper;
    for (const View& v : kViews) {
        if (!g.reach(v)) return 1;
        const std::string path = dir + "/" + v.file + ".png";
        if (!g.drawer->write_screenshot(path, &g.error)) {
            std::fprintf(stderr, "shop_bench: %s was not saved (%s)\n", path.c_str(), g.error.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
        if (!dump) continue;
        const std::string bin = dir + "/" + v.file + ".bin";
        if (!dumper.write(bin, g.drawer->scene(), g.drawer->ui(), g.drawer->renderer().meshes(), kWidth, kHeight,
                          &g.error)) {
            std::fprintf(stderr, "shop_bench: %s was not written (%s)\n", bin.c_str(), g.error.c_str());
            return 1;
        }
        std::printf("%s: %zu triangles, %zu UI rectangles\n", bin.c_str(), dumper.triangles(), dumper.quads());
        const std::string rgba_path = dir + "/" + v.file + ".same_work.rgba";
        bool ok = false;
        run_program(same_work_program(), {bin, "--frames", "1", "--warm", "0", "--rgba", rgba_path}, &ok);
        std::ifstream in(rgba_path, std::ios::binary);
        std::vector<std::uint8_t> rgba(std::size_t(kWidth) * kHeight * 4);
        if (!ok || !in.read(reinterpret_cast<char*>(rgba.data()), std::streamsize(rgba.size()))) {
            std::fprintf(stderr, "shop_bench: the minimal renderer did not draw %s\n", bin.c_str());
            return 1;
        }
        in.close();
        std::filesystem::remove(rgba_path);
        const std::string same_png = dir + "/" + v.file + ".same_work.png";
        if (!vb::render::write_png(same_png, kWidth, kHeight, rgba, &g.error)) {
            std::fprintf(stderr, "shop_bench: %s was not saved (%s)\n", same_png.c_str(), g.error.c_str());
            return 1;
        }
        std::printf("%s\n", same_png.c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--shots") == 0) return shots(argv[2], false);
    if (argc >= 3 && std::strcmp(argv[1], "--dump") == 0) return shots(argv[2], true);
    bool just_one = false, passes = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--one") == 0) {
            just_one = true;
        } else if (std::strcmp(argv[i], "--passes") == 0) {
            passes = true;
        } else {
            std::fprintf(stderr, "usage: shop_bench [--one] [--passes] | --shots DIR | --dump DIR\n");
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
