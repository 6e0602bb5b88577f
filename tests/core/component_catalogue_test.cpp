/*
 * Checks three things: the fixed table of component categories, the part counts kept under one
 * integer key per category and item, and the field order of the Component record. Each stock test
 * makes its own in-memory store, so no count passes from one test to the next. The tests change
 * stock through SeedComponentStock, AddComponentStock and ConsumeComponent, then read it back
 * through ComponentStock or straight from the store. The direct reads matter because
 * ComponentStock gives 0 both for an absent key and for a stored zero, and the tests must tell the
 * two apart.
 */
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "core/Component.h"
#include "core/ComponentCatalogue.h"
#include "core/SavedKeys.h"
#include "engine/store/memory_pref_store.h"

namespace {

TEST(ComponentCategories, NumberIndexNameAndPriceAgree) {
    struct Row {
        const char* name;
        int number;
        int price;
    };
    // The rows stand in table order: "RAM" at position 2 must have number 3 and index 2.
    const Row rows[] = {{"CPU", 1, 50},  {"GPU", 2, 200}, {"RAM", 3, 300},
                        {"FAN", 4, 250}, {"HD", 5, 500},  {"Supply", 6, 900}};
    // An assert and not an expect, because the loop reads the table at each row's position and a
    // shorter table would be read past its end.
    ASSERT_EQ(ComponentCategories.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].name);
        const auto& category = ComponentCategories[i];
        EXPECT_EQ(category.name, rows[i].name);
        EXPECT_EQ(category.number, rows[i].number);
        EXPECT_EQ(category.index, rows[i].number - 1);
        EXPECT_EQ(category.billPrice, rows[i].price);
        // The lookups are compared by address: they must return a pointer to the entry in the
        // table, not to an equal copy.
        EXPECT_EQ(CategoryByName(rows[i].name), &category);
        EXPECT_EQ(CategoryByIndex(category.index), &category);
        EXPECT_EQ(CategoryByNumber(category.number), &category);
    }
}

TEST(ComponentCategories, LookupsMissOutsideTheTable) {
    // Names match whole and with case, so neither a trailing space nor an extra character finds a
    // category.
    for (const char* name : {"cpu", "CPU1", "Supply ", "", "HDD"}) EXPECT_EQ(CategoryByName(name), nullptr) << name;
    // With six categories the valid indexes are 0 to 5 and the valid numbers 1 to 6, so -1 and 6
    // here, and 0 and 7 below, are the first values outside at either end.
    for (int index : {-1, 6, 100}) EXPECT_EQ(CategoryByIndex(index), nullptr) << index;
    for (int number : {0, 7}) EXPECT_EQ(CategoryByNumber(number), nullptr) << number;
    static_assert(CategoryByName("HD")->billPrice == 500, "usable at compile time");
}

// Stock of items 1..4 of one category; an item not listed has no key at all.
using Shelf = std::map<int, int>;

// `after` is the full expected state of the category: an item left out of it must have no key in
// the store. `name` becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores.
struct ConsumeCase {
    const char* name;
    int category;
    Shelf before;
    bool succeeds;
    Shelf after;
};

class ConsumeComponentTest : public ::testing::TestWithParam<ConsumeCase> {};

TEST_P(ConsumeComponentTest, TakesTheLowestItemInStock) {
    const auto& c = GetParam();
    vb::MemoryPrefStore store;
    for (auto [item, count] : c.before) store.set_int(SavedKeys::component(c.category, item), count);
    // A neighbouring category must never pay for this one.
    const int neighbour = c.category == 2 ? 3 : 2;
    // The neighbour is category 2, or 3 when 2 itself is under test, so it never shares keys with
    // the tested category, not even in the cases for 0 and 7.
    store.set_int(SavedKeys::component(neighbour, 1), 4);

    EXPECT_EQ(ConsumeComponent(store, c.category), c.succeeds);

    for (int item = 1; item <= ComponentItemCount; ++item) {
        const std::string key = SavedKeys::component(c.category, item);
        if (auto it = c.after.find(item); it != c.after.end()) {
            // No case stores -999, so a key that is missing shows as a mismatch and cannot pass
            // for a count of zero.
            EXPECT_EQ(store.get_int(key, -999), it->second) << key;
        } else {
            // A failed or skipping search must not leave zeros behind for items that had no key.
            EXPECT_FALSE(store.has_key(key)) << key << " was written";
        }
    }
    EXPECT_EQ(store.get_int(SavedKeys::component(neighbour, 1)), 4);
}

// The item numbers set the order of use. In "FourthWaitsWhileTheThirdHasStock" item 1 is 0 and
// item 2 has no key, so item 3 drops from 1 to 0 and item 4 keeps its 5. In
// "NegativeCountIsNotStock" item 1 stays at -2 and item 2 pays.
INSTANTIATE_TEST_SUITE_P(
    Inventory, ConsumeComponentTest,
    ::testing::Values(
        ConsumeCase{"FirstItemFirst", 1, {{1, 1}, {2, 1}, {3, 1}}, true, {{1, 0}, {2, 1}, {3, 1}}},
        ConsumeCase{"SkipsEmptyItemsToTheThird", 3, {{1, 0}, {2, 0}, {3, 2}}, true, {{1, 0}, {2, 0}, {3, 1}}},
        ConsumeCase{"AbsentItemsCountAsEmpty", 5, {{3, 1}}, true, {{3, 0}}},
        ConsumeCase{"FourthOnlyWhenTheOthersAreEmpty",
                    6,
                    {{1, 0}, {2, 0}, {3, 0}, {4, 2}},
                    true,
                    {{1, 0}, {2, 0}, {3, 0}, {4, 1}}},
        ConsumeCase{"FourthWaitsWhileTheThirdHasStock", 4, {{1, 0}, {3, 1}, {4, 5}}, true, {{1, 0}, {3, 0}, {4, 5}}},
        ConsumeCase{"NegativeCountIsNotStock", 2, {{1, -2}, {2, 1}}, true, {{1, -2}, {2, 0}}},
        ConsumeCase{"AllEmptyFailsAndChangesNothing",
                    1,
                    {{1, 0}, {2, 0}, {3, 0}, {4, 0}},
                    false,
                    {{1, 0}, {2, 0}, {3, 0}, {4, 0}}},
        ConsumeCase{"NothingStoredFailsAndWritesNothing", 2, {}, false, {}},
        ConsumeCase{"UnknownCategoryFails", 7, {{1, 3}}, false, {{1, 3}}},
        ConsumeCase{"CategoryZeroFails", 0, {{1, 3}}, false, {{1, 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ComponentStock, FirstRunGivesThreePartsPerCategoryThenNeedsAPurchase) {
    vb::MemoryPrefStore store;
    SeedComponentStock(store);
    for (const auto& category : ComponentCategories) {
        SCOPED_TRACE(std::string(category.name));
        EXPECT_EQ(ComponentStock(store, category.number, 4), 0);
        EXPECT_FALSE(store.has_key(SavedKeys::component(category.number, 4))) << "item 4 is not seeded";
        // Seeding gives one each of items 1 to 3, so exactly three calls succeed before the stock
        // runs out.
        for (int press = 0; press < 3; ++press) EXPECT_TRUE(ConsumeComponent(store, category.number));
        EXPECT_FALSE(ConsumeComponent(store, category.number)) << "the fourth repair finds no stock";

        // Item 4 still has no key at this point, so the purchase must count up from zero and
        // create it.
        AddComponentStock(store, category.number, 4);
        EXPECT_EQ(ComponentStock(store, category.number, 4), 1);
        EXPECT_TRUE(ConsumeComponent(store, category.number));
        EXPECT_EQ(ComponentStock(store, category.number, 4), 0);
    }
}

TEST(ComponentStock, SeedingWritesOnlyAbsentKeys) {
    vb::MemoryPrefStore store;
    // A stored zero is a present key. Seeding has to test for the key and not for the count, or a
    // part already used would come back.
    store.set_int(SavedKeys::component(1, 1), 0);
    store.set_int(SavedKeys::component(2, 3), 5);
    store.set_int(SavedKeys::component(6, 4), 2);
    SeedComponentStock(store);
    // The second call finds every seeded key present and must change nothing.
    SeedComponentStock(store);
    EXPECT_EQ(ComponentStock(store, 1, 1), 0) << "a used-up part is not given back";
    EXPECT_EQ(ComponentStock(store, 2, 3), 5);
    EXPECT_EQ(ComponentStock(store, 6, 4), 2);
    EXPECT_EQ(ComponentStock(store, 1, 2), 1);
    EXPECT_EQ(ComponentStock(store, 6, 3), 1);
    // Six categories with three seeded items make 18 keys. Two of the keys set above are among
    // those 18, and item 4 of category 6 is the one extra, which gives 19.
    EXPECT_EQ(store.size(), 6u * 3u + 1u);
}

TEST(ComponentStock, PurchaseAddsOneToTheItem) {
    vb::MemoryPrefStore store;
    AddComponentStock(store, 3, 2);
    AddComponentStock(store, 3, 2);
    EXPECT_EQ(ComponentStock(store, 3, 2), 2);
    EXPECT_EQ(ComponentStock(store, 3, 1), 0);
}

}  // namespace

namespace {

// Authored data fills the record positionally, so the field order is part of its contract.
TEST(ComponentRecord, FieldsFollowTheirDeclarationOrder) {
    const Component part{"GPU", 2,           "Volt 9",       "Graphics", "Fast",    "2 slot",
                         120,   "icon_gpu2", "gpu_template", "gpu_tex",  "gpu_mat", "GPU"};
    EXPECT_EQ(part.P_Category, "GPU");
    EXPECT_EQ(part.P_Index, 2);
    EXPECT_EQ(part.P_Name, "Volt 9");
    EXPECT_EQ(part.P_TYPE, "Graphics");
    EXPECT_EQ(part.P_Description, "Fast");
    EXPECT_EQ(part.P_size, "2 slot");
    EXPECT_EQ(part.P_price, 120);
    EXPECT_EQ(part.P_Icon, "icon_gpu2");
    EXPECT_EQ(part.componentTemplate, "gpu_template");
    EXPECT_EQ(part.texture, "gpu_tex");
    EXPECT_EQ(part.mat, "gpu_mat");
    EXPECT_EQ(part.sceneObject, "GPU");
}

}  // namespace
