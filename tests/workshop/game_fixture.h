#pragma once
// A small world for workshop tests: an in-memory store bound to the game, a fixed seed, and
// frames of 1/60 s.
#include <memory>

#include "core/GameStateOwner.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/memory_pref_store.h"

namespace vb::test {

struct GameWorld {
    explicit GameWorld(std::uint32_t seed = 7) {
        WorldConfig config;
        config.seed = seed;
        config.prefs = &store;
        world = std::make_unique<World>(config);
        GameStateOwner::claim(*world);
    }
    ~GameWorld() {
        world.reset();
        vb::log::set_diagnostics(true);
    }
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    void frames(int n) { world->step_frames(n, 1.0 / 60.0); }
    // Runs whole frames until `seconds` of game time have passed since the call.
    void seconds(double s) {
        const double until = world->time().now + s - 1e-9;
        while (world->time().now < until) world->step(1.0 / 60.0);
    }

    MemoryPrefStore store;
    std::unique_ptr<World> world;
};

}  // namespace vb::test
