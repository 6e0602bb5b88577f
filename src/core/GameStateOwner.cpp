/*
 * Ties the static GlobalValues to the lifetime of one world service, with live_owner marking that
 * such a service exists.
 */
#include "core/GameStateOwner.h"

#include "core/GlobalValues.h"

namespace {

const GameStateOwner* live_owner = nullptr;

}  // namespace

GameStateOwner::GameStateOwner(vb::PrefStore& store) {
    if (live_owner) {
        throw GameStateError(
            "a game world is already running; end it before starting another (the shop's state is "
            "shared by the whole game)");
    }
    live_owner = this;
    // Reset also unbinds the store, so it must run before UseStore, or the new store would be
    // lost.
    GlobalValues::Reset();
    GlobalValues::UseStore(&store);
}

GameStateOwner::~GameStateOwner() {
    GlobalValues::Reset();
    live_owner = nullptr;
}

GameStateOwner& GameStateOwner::claim(vb::World& world) { return world.add_service<GameStateOwner>(world.prefs()); }

bool GameStateOwner::claimed() { return live_owner != nullptr; }
