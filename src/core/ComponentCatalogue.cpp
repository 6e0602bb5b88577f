/*
 * Keeps the stock of spare parts as one count per category and item in the preference store.
 * Changes go through change_counts, whose callback edits the count in place and returns whether to
 * keep the edit.
 */
#include "core/ComponentCatalogue.h"

#include "core/SavedKeys.h"
#include "engine/store/pref_store.h"

std::int32_t ComponentStock(const vb::PrefStore& store, int categoryNumber, int item) {
    return store.get_count(SavedKeys::component(categoryNumber, item));
}

// A full shelf stays full rather than wrapping round to a negative count.
void AddComponentStock(vb::PrefStore& store, int categoryNumber, int item) {
    const std::string key = SavedKeys::component(categoryNumber, item);
    const std::string_view keys[] = {key};
    store.change_counts(keys, [](std::span<std::int32_t> counts) {
        // Widened to 64 bits before adding, since a count at the 32-bit maximum would overflow
        // before clamp_count could limit it.
        counts[0] = vb::clamp_count(std::int64_t{counts[0]} + 1);
        return true;
    });
}

bool ConsumeComponent(vb::PrefStore& store, int categoryNumber) {
    if (!CategoryByNumber(categoryNumber)) return false;
    for (int item = 1; item <= ComponentItemCount; ++item) {
        const std::string key = SavedKeys::component(categoryNumber, item);
        if (store.get_count(key) >= 1) {
            const std::string_view keys[] = {key};
            return store.change_counts(keys, [](std::span<std::int32_t> counts) {
                // Tested again on the count being changed, so it cannot drop below 0.
                if (counts[0] < 1) return false;
                --counts[0];
                return true;
            });
        }
    }
    return false;
}

void SeedComponentStock(vb::PrefStore& store) {
    for (const auto& category : ComponentCategories) {
        for (int item = 1; item <= SeededComponentItems; ++item) {
            const std::string key = SavedKeys::component(category.number, item);
            // Tests for the key, not the count, so a shelf used down to 0 is not refilled.
            if (!store.has_key(key)) store.set_int(key, 1);
        }
    }
}
