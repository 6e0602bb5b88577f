/*
 * Pins the exact strings under which values are saved, both those built from numbers and the fixed
 * names. A key that changes would no longer find the value stored under its old spelling.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/SavedKeys.h"

namespace {

// The category comes first and the item follows with no separator, so component(6, 4) gives
// "component64". The cases with 10 and 12 show that numbers are neither padded nor cut to one
// digit.
TEST(SavedKeys, NumberedKeysAppendPlainDecimals) {
    struct Case {
        std::string built;
        const char* expected;
    };
    const Case cases[] = {
        {SavedKeys::component(1, 2), "component12"},
        {SavedKeys::component(6, 4), "component64"},
        {SavedKeys::component(3, 1), "component31"},
        {SavedKeys::Install(0), "Install0"},
        {SavedKeys::Install(7), "Install7"},
        {SavedKeys::Install(12), "Install12"},
        {SavedKeys::TaskComplete(0), "TaskComplete0"},
        {SavedKeys::TaskComplete(9), "TaskComplete9"},
        {SavedKeys::TaskComplete(10), "TaskComplete10"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.built, c.expected);
}

// The stored spelling is what old saves hold; a "fix" to any of these would lose player data.
TEST(SavedKeys, NamedKeysKeepTheirStoredSpelling) {
    const std::pair<std::string_view, const char*> keys[] = {
        {SavedKeys::Dollar, "Dollar"},
        {SavedKeys::firstTime, "firstTime"},
        {SavedKeys::Tutorial, "Tutorial"},
        {SavedKeys::isInstruction, "isInstruction"},
        {SavedKeys::isProfileSet, "isProfileSet"},
        {SavedKeys::UserName, "UserName"},
        {SavedKeys::UserProfile, "UserProfile"},
        {SavedKeys::UserGender, "UserGender"},
        {SavedKeys::Glow, "Glow"},
        {SavedKeys::Sensitivity, "Sensitivity"},
        {SavedKeys::Speed, "Speed"},
        {SavedKeys::WPIndex, "WPIndex"},
        {SavedKeys::MissionMaxTask, "MissionMaxTask"},
        {SavedKeys::MissionCompletTask, "MissionCompletTask"},
        {SavedKeys::MissionTaskSet, "MissionTaskSet"},
        {SavedKeys::MissionCount, "MissionCount"},
    };
    // Two names with the same spelling would overwrite each other's value in the store. The set
    // drops duplicates, so its size falls below the 16 listed keys if any two are equal.
    std::set<std::string_view> distinct;
    for (const auto& [key, spelling] : keys) {
        EXPECT_EQ(key, spelling);
        distinct.insert(key);
    }
    EXPECT_EQ(distinct.size(), std::size(keys));
    EXPECT_EQ(SavedKeys::MissionCompletTaskAbsent, 1);
}

}  // namespace
