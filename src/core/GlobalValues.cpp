/*
 * Holds the game-wide values and routes the saved balance to the bound store, or to one in memory
 * when none is bound.
 */
#include "core/GlobalValues.h"

#include <iostream>

#include "core/SavedKeys.h"
#include "engine/store/memory_pref_store.h"

bool GlobalValues::joyStick = false;
bool GlobalValues::isGamePlay = false;
bool GlobalValues::useRay = true;
bool GlobalValues::AllowSpeedUpdate = false;
bool GlobalValues::isProfileClose = false;
std::vector<vb::Ref<vb::Node>> GlobalValues::CompListForRepir111;
std::vector<vb::Ref<vb::Node>> GlobalValues::DamageItems222;
std::int32_t GlobalValues::PcPick = 0;

namespace {

vb::PrefStore* bound_store = nullptr;

// Reached only when nothing bound a store: better a run that keeps nothing than a crash.
vb::MemoryPrefStore& unbound_store() {
    // Created on first use and shared by later calls, so a balance set without a bound store can
    // still be read back.
    static vb::MemoryPrefStore store;
    return store;
}

}  // namespace

std::int32_t GlobalValues::Dollar() { return Store().get_count(SavedKeys::Dollar); }

void GlobalValues::setDollar(std::int32_t value) { Store().set_int(SavedKeys::Dollar, value); }

void GlobalValues::UseStore(vb::PrefStore* store) { bound_store = store; }

vb::PrefStore& GlobalValues::Store() {
    if (bound_store) return *bound_store;
    // Reset leaves this flag alone, so the message appears once per process.
    static bool warned = false;
    if (!warned) {
        warned = true;
        std::cerr << "voltbench: no save store was set up, so nothing will be kept after you quit. "
                     "This is a fault of the game; please report it.\n";
    }
    return unbound_store();
}

// Repeats the starting values of the definitions above; a change to one must be made in both.
void GlobalValues::Reset() {
    joyStick = false;
    isGamePlay = false;
    useRay = true;
    AllowSpeedUpdate = false;
    isProfileClose = false;
    CompListForRepir111.clear();
    DamageItems222.clear();
    PcPick = 0;
    bound_store = nullptr;
    // Keeps values written while no store was bound from reaching the next game.
    unbound_store().clear();
}
