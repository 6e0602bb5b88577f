/*
 * Keeps the stock count of each part in the preference store, under keys made from the category
 * and item numbers; adding, consuming and seeding all work on those same keys.
 */
#include "core/ComponentCatalogue.h"

#include "core/SavedKeys.h"
#include "engine/store/pref_store.h"

std::int32_t ComponentStock(const vb::PrefStore& store, int categoryNumber, int item) {
    return store.get_int(SavedKeys::component(categoryNumber, item));
}

void AddComponentStock(vb::PrefStore& store, int categoryNumber, int item) {
    const std::string key = SavedKeys::component(categoryNumber, item);
    store.set_int(key, store.get_int(key, 0) + 1);
}

bool ConsumeComponent(vb::PrefStore& store, int categoryNumber) {
    if (!CategoryByNumber(categoryNumber)) return false;
    // With items 1 to 4 at 0, 2, 1, 0 this takes from item 2 and leaves 0, 1, 1, 0.
    for (int item = 1; item <= ComponentItemCount; ++item) {
        const std::string key = SavedKeys::component(categoryNumber, item);
        if (store.get_int(key) >= 1) {
            store.set_int(key, store.get_int(key, 0) - 1);
            return true;
        }
    }
    return false;
}

void SeedComponentStock(vb::PrefStore& store) {
    for (const auto& category : ComponentCategories) {
        for (int item = 1; item <= SeededComponentItems; ++item) {
            const std::string key = SavedKeys::component(category.number, item);
            // Tests for the key, not the count, so an item used down to 0 is not refilled.
            if (!store.has_key(key)) store.set_int(key, 1);
        }
    }
}
