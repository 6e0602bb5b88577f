// One rendered frame of the desktop front-end, offscreen at 1280x720: a lit scene of 200 boxes
// under a floor light plus 50 UI elements (images and labels), against a bare clear-and-swap.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/core/session.h"
#include "app/platform/gl_window.h"
#include "engine/core/world.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/mesh_renderer.h"
#include "engine/scene3d/post_processing.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "render/frame_drawer.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// The window and drawer the benchmarks share. A null drawer means that either the window or the
// drawer's set-up failed, with the reason in error. The drawer is declared after the window, so it
// is destroyed first, while the window still exists.
struct Offscreen {
    std::unique_ptr<vb::platform::GlWindow> window;
    std::unique_ptr<vb::render::FrameDrawer> drawer;
    std::string error;

    // The static is filled on the first call, and later calls return the same object, a failed one
    // included, without trying again.
    static Offscreen& get() {
        static Offscreen o = [] {
            Offscreen s;
            // The last argument 0 keeps a video driver already set in the environment. It has to
            // be set before the window opens.
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            vb::platform::WindowConfig c;
            c.width = kWidth;
            c.height = kHeight;
            c.hidden = true;
            // With vsync on, the swap could wait for the display and hide the real cost of a
            // frame.
            c.vsync = false;
            s.window = vb::platform::GlWindow::open(c, &s.error);
            if (s.window) {
                s.drawer = std::make_unique<vb::render::FrameDrawer>();
                if (!s.drawer->init(&s.error)) s.drawer.reset();
            }
            return s;
        }();
        return o;
    }
};

void build_scene(vb::World& world, bool bloom) {
    using namespace vb;
    Node& cam = world.create_node("Main Camera");
    cam.set_tag("MainCamera");
    cam.set_position({0, 6, -12});
    cam.set_euler({25, 0, 0});
    cam.add<Camera>(60.0f, 0.1f, 100.0f);
    cam.add<PostProcessing>().set_bloom_enabled(bloom);

    Node& floor = world.create_node("Floor");
    floor.add<MeshRenderer>(Mesh::plane({40, 40}), Material::create("Standard", {0.35f, 0.33f, 0.3f, 1}));

    auto shared = Material::create("Standard", {0.7f, 0.5f, 0.3f, 1});
    for (int i = 0; i < 200; ++i) {
        Node& box = world.create_node("Box " + std::to_string(i));
        // Twenty columns centred on x = 0 and ten rows going back from z = 0: box 45 stands at x =
        // 5 - 9.5 = -4.5, z = 2 * 1.5 = 3.
        box.set_position({float(i % 20) - 9.5f, 0.5f, float(i / 20) * 1.5f});
        box.set_euler({0, float(i * 17 % 90), 0});
        auto& r = box.add<MeshRenderer>(Mesh::box({0.8f, 0.8f, 0.8f}), shared);
        // Every third box, 67 in all, turns blue, and eight boxes (0, 25, ... 175) emit light with
        // red and green at or above 1.
        if (i % 3 == 0) r.material(0)->set_color({0.2f, 0.5f, 0.9f, 1});
        if (i % 25 == 0) r.material(0)->set_emission_color({1.5f, 1.0f, 0.3f, 1});
    }

    Node& canvas = world.create_node("Canvas");
    canvas.add<Canvas>();
    for (int i = 0; i < 50; ++i) {
        Node& n = canvas.add_child("Element " + std::to_string(i));
        // Ten columns by five rows around the centre: element 23 sits at x = 360 - 540 = -180, y =
        // 180 - 180 = 0. Steps of 120 and 90 keep the 110 x 70 rectangles from overlapping.
        const Vec2 p{float(i % 10) * 120.0f - 540.0f, float(i / 10) * 90.0f - 180.0f};
        n.add<UiRect>().place({0.5f, 0.5f}, p, {110, 70});
        if (i % 2 == 0) {
            auto& img = n.add<Image>(Vec4(0.1f, 0.2f, 0.3f, 0.8f));
            // The fill runs through sevenths and reaches a full picture when i % 7 is 6: element
            // 10 gets 4/7.
            img.set_fill_amount(float(i % 7 + 1) / 7.0f);
        } else {
            auto& label = n.add<TextLabel>("Label " + std::to_string(i), 22.0f);
            label.set_color({1, 1, 1, 1});
        }
    }
}

// Steps and draws the world each iteration, after a few untimed frames that upload meshes,
// pictures and text runs.
void time_frames(benchmark::State& state, Offscreen& o, vb::World& world) {
    for (int i = 0; i < 3; ++i) {
        world.step(1.0 / 60.0);
        o.drawer->draw(world, kWidth, kHeight);
    }
    for (auto _ : state) {
        world.step(1.0 / 60.0);
        o.drawer->draw(world, kWidth, kHeight);
        o.drawer->present(kWidth, kHeight);
        o.window->swap();
        // GL calls may only queue work. Waiting for the GPU here makes each iteration pay for its
        // own frame.
        glFinish();
    }
    // The counters describe the last frame drawn, as a check that the scene really reached the
    // drawer.
    state.counters["draws"] = double(o.drawer->scene().draws.size());
    state.counters["ui"] = double(o.drawer->ui().size());
}

// state.range(0): 1 with the glow (bloom) on, as the game starts on a fresh install.
void BM_RenderedFrame(benchmark::State& state) {
    Offscreen& o = Offscreen::get();
    if (!o.drawer) {
        state.SkipWithError(("no OpenGL 3.3 context: " + o.error).c_str());
        return;
    }
    // The drawer outlives the worlds it draws, and each run builds a new one, so state of the
    // previous world is dropped before the first draw.
    o.drawer->forget_world();
    vb::World world;
    world.scripted_input().set_screen_size({kWidth, kHeight});
    build_scene(world, state.range(0) != 0);
    time_frames(state, o, world);
}
BENCHMARK(BM_RenderedFrame)
    ->ArgName("bloom")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The real shop floor as the game opens it, for comparison with the synthetic scene.
void BM_GameSceneFrame(benchmark::State& state) {
    Offscreen& o = Offscreen::get();
    if (!o.drawer) {
        state.SkipWithError(("no OpenGL 3.3 context: " + o.error).c_str());
        return;
    }
    vb::app::Options options;
    options.fresh_data = true;
    auto session = vb::app::make_session(options);
    vb::World& world = *session->world;
    if (!world.has_scene("Game Scene")) {
        state.SkipWithError("this build has no \"Game Scene\"");
        return;
    }
    world.load_scene("Game Scene");
    o.drawer->forget_world();
    world.scripted_input().set_screen_size({kWidth, kHeight});
    time_frames(state, o, world);
}
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(3)->ReportAggregatesOnly(true);

// The floor under the other two figures: no world and no drawing, only a clear, a swap and the
// wait for the GPU. The drawer is looked at only to learn whether the set-up worked.
void BM_ClearAndSwap(benchmark::State& state) {
    Offscreen& o = Offscreen::get();
    if (!o.drawer) {
        state.SkipWithError(("no OpenGL 3.3 context: " + o.error).c_str());
        return;
    }
    for (auto _ : state) {
        // The window's own framebuffer is bound and sized again each time, so nothing depends on
        // what an earlier benchmark left bound.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0.1f, 0.1f, 0.1f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        o.window->swap();
        glFinish();
    }
}
BENCHMARK(BM_ClearAndSwap)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
