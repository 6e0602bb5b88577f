// The game loop allocates nothing in steady state: a frame of the real shop, walking or standing,
// keeps every list and buffer it needs. Counted by the test support's allocation counter.
#include <gtest/gtest.h>

#include <sstream>

#include "app/core/app.h"
#include "app/core/scenario_runner.h"
#include "app/core/session.h"
#include "engine/core/world.h"
#include "support/allocation_counter.h"

namespace vb::app {
namespace {

long allocations_during(World& world, int frames) {
    return test::allocations_during([&] { world.step_frames(frames); });
}

TEST(GameLoop, SteadyFramesOfTheShopAllocateNothing) {
    if (!test::allocations_counted()) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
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
