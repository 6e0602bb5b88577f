#include <gtest/gtest.h>

#include "core/GlobalValues.h"
#include "core/SavedKeys.h"
#include "engine/store/memory_pref_store.h"

namespace {

struct Snapshot {
    bool joyStick, isGamePlay, useRay, AllowSpeedUpdate, isProfileClose;
    std::size_t repairCount, billingCount;
    std::int32_t PcPick;

    static Snapshot take() {
        return {GlobalValues::joyStick,         GlobalValues::isGamePlay,
                GlobalValues::useRay,           GlobalValues::AllowSpeedUpdate,
                GlobalValues::isProfileClose,   GlobalValues::CompListForRepir111.size(),
                GlobalValues::DamageItems222.size(), GlobalValues::PcPick};
    }
    bool operator==(const Snapshot&) const = default;
};

const Snapshot kInitial{false, false, true, false, false, 0, 0, 0};

// Taken during static initialisation, before any test had a chance to change anything.
const Snapshot at_program_start = Snapshot::take();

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

class GlobalValuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalValues::ResetForTests();
        GlobalValues::UseStore(&store_);
    }
    void TearDown() override { GlobalValues::ResetForTests(); }

    vb::MemoryPrefStore store_;
};

TEST_F(GlobalValuesTest, StaticsStartAtTheirInitialValues) { EXPECT_TRUE(at_program_start == kInitial); }

TEST_F(GlobalValuesTest, ResetRestoresEveryStatic) {
    scribble_over_everything();
    ASSERT_FALSE(Snapshot::take() == kInitial);
    GlobalValues::ResetForTests();
    EXPECT_TRUE(Snapshot::take() == kInitial);
}

TEST_F(GlobalValuesTest, DollarReadsZeroWhenAbsentAndLivesInTheBoundStore) {
    EXPECT_EQ(GlobalValues::Dollar(), 0);
    EXPECT_FALSE(store_.has_key("Dollar"));
    for (std::int32_t value : {100, 70, -20, 0}) {
        GlobalValues::setDollar(value);
        EXPECT_EQ(store_.get_int("Dollar", 999), value);
        EXPECT_EQ(GlobalValues::Dollar(), value);
    }
    EXPECT_EQ(&GlobalValues::Store(), &store_);
}

TEST_F(GlobalValuesTest, RebindingReadsTheNewStore) {
    GlobalValues::setDollar(130);
    vb::MemoryPrefStore other;
    other.set_int(SavedKeys::Dollar, 45);
    GlobalValues::UseStore(&other);
    EXPECT_EQ(GlobalValues::Dollar(), 45);
    EXPECT_EQ(store_.get_int("Dollar"), 130);
}

TEST_F(GlobalValuesTest, UnboundStoreStillWorksAndIsClearedByReset) {
    GlobalValues::UseStore(nullptr);
    ::testing::internal::CaptureStderr();
    GlobalValues::setDollar(55);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(GlobalValues::Dollar(), 55);
    EXPECT_FALSE(store_.has_key("Dollar"));
    GlobalValues::ResetForTests();
    EXPECT_EQ(GlobalValues::Dollar(), 0);
}

}  // namespace
