#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/ref.h"

namespace vb {
class Node;
class PrefStore;
}  // namespace vb

// Game-wide run-time state, read and written by every part of the shop; never saved. The saved
// money balance lives in the bound store and is reached through Dollar().
class GlobalValues {
public:
    static bool joyStick;
    static bool isGamePlay;
    static bool useRay;
    static bool AllowSpeedUpdate;
    static bool isProfileClose;
    // The repair list: damaged parts of the current job not yet replaced. Holds no ownership.
    static std::vector<vb::Ref<vb::Node>> CompListForRepir111;
    // The billing list: every damaged part of the current job, in the order drawn.
    static std::vector<vb::Ref<vb::Node>> DamageItems222;
    static std::int32_t PcPick;

    static std::int32_t Dollar();
    static void setDollar(std::int32_t value);

    // The game world's store, bound by its GameStateOwner.
    static vb::PrefStore& Store();

private:
    friend class GameStateOwner;
    static void UseStore(vb::PrefStore* store);
    // Every value back to where the game starts, and no store bound.
    static void Reset();
};
