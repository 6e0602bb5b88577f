// The game loop allocates nothing in steady state: a frame of the real shop, walking or standing,
// keeps every list and buffer it needs. Counted by replacing the global operator new here.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <sstream>

#include "app/core/app.h"
#include "app/core/scenario_runner.h"
#include "app/core/session.h"
#include "engine/core/world.h"

#if defined(__SANITIZE_ADDRESS__)
#define VB_COUNT_ALLOCATIONS 0  // the sanitizer owns operator new
#else
#define VB_COUNT_ALLOCATIONS 1
#endif

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

#if VB_COUNT_ALLOCATIONS
void* operator new(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace vb::app {
namespace {

long allocations_during(World& world, int frames) {
    g_allocations = 0;
    g_counting = true;
    world.step_frames(frames);
    g_counting = false;
    return g_allocations.load();
}

TEST(GameLoop, SteadyFramesOfTheShopAllocateNothing) {
    if (!VB_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    Options options;
    options.headless = true;
    options.fresh_data = true;
    options.seed = 7;
    auto session = make_session(options);
    session->world->load_scene("Game Scene");
    World& world = *session->world;

    std::ostringstream out, err;
    ASSERT_EQ(run_scenario_text(world, "setup", "click TapToPlayObj\nwait 12\n", out, err), kScenarioPassed)
        << err.str();
    // Once the first instruction has come and gone, nothing happens but the frames themselves.
    EXPECT_EQ(allocations_during(world, 120), 0) << "standing in the shop";

    world.scripted_input().key(Key::W, true);
    world.step_frames(30);  // the walk's first frames may settle caches
    EXPECT_EQ(allocations_during(world, 60), 0) << "walking";
    world.scripted_input().key(Key::W, false);
}

}  // namespace
}  // namespace vb::app
