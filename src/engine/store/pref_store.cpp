#include "engine/store/pref_store.h"

namespace vb {

// A store without transactions has no one else writing it: read, change, write.
bool PrefStore::change_counts(std::span<const std::string_view> keys, const CountChange& change) {
    std::vector<std::int32_t> counts;
    counts.reserve(keys.size());
    for (std::string_view key : keys) counts.push_back(get_count(key));
    if (!change(counts)) return false;
    std::vector<IntWrite> writes;
    writes.reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) writes.push_back({keys[i], counts[i]});
    set_ints(writes);
    return true;
}

}  // namespace vb
