/*
 * Checks that the process-wide statics in GlobalValues and the store behind them belong to one
 * game world at a time. The fixture gives each test a store and a world that has claimed the
 * state; the tests then end that world, try to claim with another, or go on without one. Ending
 * the world must return the statics to their initial values and free the claim, while the money
 * stays in the store it was written to.
 */
#include <gtest/gtest.h>
#include <algorithm>

#include <memory>
#include <string>

#include "core/GameStateOwner.h"
#include "core/GlobalValues.h"
#include "core/SavedKeys.h"
#include "engine/core/world.h"
#include "engine/store/memory_pref_store.h"

namespace {

// A copy of the statics that can be compared as a whole; the two lists are compared by size only.
// take() fills the fields by position, so its list must keep the order of the declarations.
struct Snapshot {
    bool joyStick, isGamePlay, useRay, AllowSpeedUpdate, isProfileClose;
    std::size_t repairCount, billingCount;
    std::int32_t PcPick;

    static Snapshot take() {
        return {GlobalValues::joyStick,
                GlobalValues::isGamePlay,
                GlobalValues::useRay,
                GlobalValues::AllowSpeedUpdate,
                GlobalValues::isProfileClose,
                GlobalValues::CompListForRepir111.size(),
                GlobalValues::DamageItems222.size(),
                GlobalValues::PcPick};
    }
    bool operator==(const Snapshot&) const = default;
};

// useRay is the one flag that starts true, so a reset that simply cleared everything would not
// match.
const Snapshot kInitial{false, false, true, false, false, 0, 0, 0};

// Taken during static initialisation, before any test had a chance to change anything.
const Snapshot at_program_start = Snapshot::take();

// Each value set here differs from the one in kInitial, so a static that the teardown misses shows
// in the comparison.
void scribble_over_everything() {
    GlobalValues::joyStick = true;
    GlobalValues::isGamePlay = true;
    GlobalValues::useRay = false;
    GlobalValues::AllowSpeedUpdate = true;
    GlobalValues::isProfileClose = true;
    GlobalValues::CompListForRepir111.emplace_back();
    GlobalValues::DamageItems222.resize(3);
    GlobalValues::PcPick = 3;
}

// Each test plays in a game world of its own; its owner binds the world's store.
class GlobalValuesTest : public ::testing::Test {
protected:
    std::unique_ptr<vb::World> make_world(vb::MemoryPrefStore& store) {
        auto world = std::make_unique<vb::World>(vb::WorldConfig{7, &store});
        GameStateOwner::claim(*world);
        return world;
    }

    // The store is declared before the world that points to it: members are built in this order
    // and destroyed in reverse, so the store outlives the world.
    vb::MemoryPrefStore store_;
    std::unique_ptr<vb::World> world_ = make_world(store_);
};

TEST_F(GlobalValuesTest, StaticsStartAtTheirInitialValues) { EXPECT_TRUE(at_program_start == kInitial); }

TEST_F(GlobalValuesTest, WorldTeardownRestoresEveryStatic) {
    scribble_over_everything();
    // Makes sure the statics really changed; otherwise the comparison after the reset would prove
    // nothing.
    ASSERT_FALSE(Snapshot::take() == kInitial);
    world_.reset();
    EXPECT_TRUE(Snapshot::take() == kInitial);
    EXPECT_FALSE(GameStateOwner::claimed());
}

TEST_F(GlobalValuesTest, ASecondLiveGameWorldIsRefused) {
    vb::MemoryPrefStore other;
    // Building a second world is allowed while the first lives; it is the claim that must throw.
    vb::World second(vb::WorldConfig{7, &other});
    GlobalValues::setDollar(130);
    try {
        GameStateOwner::claim(second);
        FAIL() << "a second game world took over the shop's state";
    } catch (const GameStateError& e) {
        EXPECT_NE(std::string(e.what()).find("a game world is already running"), std::string::npos) << e.what();
    }
    EXPECT_EQ(&GlobalValues::Store(), &store_) << "the refused world still took the store";
    EXPECT_EQ(GlobalValues::Dollar(), 130);
    // Once the first world is gone, the next one may start.
    world_.reset();
    // The same object that was refused may claim now, so a refusal leaves it usable.
    EXPECT_NO_THROW(GameStateOwner::claim(second));
}

TEST_F(GlobalValuesTest, DollarReadsZeroWhenAbsentAndLivesInTheBoundStore) {
    EXPECT_EQ(GlobalValues::Dollar(), 0);
    EXPECT_FALSE(store_.has_key("Dollar"));
    for (std::int32_t value : {100, 70, -20, 0}) {
        GlobalValues::setDollar(value);
        // For -20 the store must still hold -20 while Dollar() gives 0. The default of 999 is none
        // of the values, so a missing key would show.
        EXPECT_EQ(store_.get_int("Dollar", 999), value);
        // A balance below zero (an edited save) is no money at all; the store keeps what it has.
        EXPECT_EQ(GlobalValues::Dollar(), std::max(value, 0));
    }
    EXPECT_EQ(&GlobalValues::Store(), &store_);
}

TEST_F(GlobalValuesTest, NextGameWorldReadsItsOwnStore) {
    GlobalValues::setDollar(130);
    world_.reset();
    vb::MemoryPrefStore other;
    other.set_int(SavedKeys::Dollar, 45);
    auto next = make_world(other);
    EXPECT_EQ(GlobalValues::Dollar(), 45);
    // The first store keeps its 130 after its world has gone and another has been played.
    EXPECT_EQ(store_.get_int("Dollar"), 130);
}

TEST_F(GlobalValuesTest, UnboundStoreStillWorksAndIsClearedByTheNextWorld) {
    world_.reset();
    ::testing::internal::CaptureStderr();
    GlobalValues::setDollar(55);
    const std::string warning = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(warning.find("nothing will be kept"), std::string::npos) << warning;
    EXPECT_EQ(GlobalValues::Dollar(), 55);
    EXPECT_FALSE(store_.has_key("Dollar"));
    // This world claims the state and ends at once, so the read below is again made with no store
    // bound and must not find the 55.
    make_world(store_).reset();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(GlobalValues::Dollar(), 0);
    ::testing::internal::GetCapturedStderr();
}

}  // namespace
