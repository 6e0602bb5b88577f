// What the larger interface costs a frame: the walk that finds how far each canvas of the game
// scene may grow (every rectangle, shown or not, kept on the screen and apart), at 150 % on a
// 1024 x 768 screen, against the plain fit at 100 %.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/core/session.h"
#include "bench_util.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/accessibility.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace {

struct GameScene {
    std::unique_ptr<vb::app::Session> session;
    vb::Node* canvas = nullptr;
    GameScene() {
        vb::app::Options options;
        options.fresh_data = true;
        options.assets_dir = vb::bench::assets_dir();
        options.seed = 7;
        options.seed_given = true;
        session = vb::app::make_session(options);
        vb::World& world = *session->world;
        world.scripted_input().set_screen_size({1024.0f, 768.0f});
        world.load_scene("Game Scene");
        world.step_frames(5);
        canvas = world.find_node("Canvas");
    }
};

GameScene& scene() {
    static GameScene s;
    return s;
}

// The screen canvas: the shop floor's controls, the desktop and its windows, the bench, the bill.
void BM_FitLimitOfTheScreenCanvas(benchmark::State& state) {
    GameScene& s = scene();
    if (!s.canvas) {
        state.SkipWithError("no screen canvas in the game scene");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(vb::ui_fit_limit(*s.canvas, {1024.0f, 768.0f}, 0.8f, 1.2f));
    }
}
BENCHMARK(BM_FitLimitOfTheScreenCanvas);

// A frame of the game scene at 100 % and at 150 %, each canvas asked once for its scale as the
// renderer's reader does.
void BM_FrameWithInterfaceScale(benchmark::State& state) {
    GameScene& s = scene();
    vb::World& world = *s.session->world;
    vb::AccessibilitySettings settings;
    settings.interface_scale = static_cast<int>(state.range(0));
    world.service<vb::Accessibility>().set(settings);
    const auto canvases = world.find_behaviours<vb::Canvas>(true);
    for (auto _ : state) {
        world.step(1.0 / 60.0);
        for (const vb::Canvas* c : canvases) benchmark::DoNotOptimize(c->scale_factor());
    }
    state.counters["canvases"] = static_cast<double>(canvases.size());
}
BENCHMARK(BM_FrameWithInterfaceScale)->Arg(100)->Arg(150);

}  // namespace

BENCHMARK_MAIN();
