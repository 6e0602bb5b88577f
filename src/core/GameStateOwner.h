#pragma once
#include <stdexcept>

#include "engine/core/world.h"

namespace vb {
class PrefStore;
}

// Raised when a second world tries to own the game-wide state while another one does.
class GameStateError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The one owner of the game-wide state for the world that plays the game: it binds that world's
// save store to GlobalValues, refuses a second live game world, and resets every value of
// GlobalValues when it goes with its world (after the world's nodes, which may still read them
// while they are torn down). The instance pointers clear themselves when their objects go.
class GameStateOwner : public vb::Service {
public:
    explicit GameStateOwner(vb::PrefStore& store);
    ~GameStateOwner() override;
    GameStateOwner(const GameStateOwner&) = delete;
    GameStateOwner& operator=(const GameStateOwner&) = delete;

    // Makes `world` the game world, bound to its own save store.
    static GameStateOwner& claim(vb::World& world);
    static bool claimed();
};
