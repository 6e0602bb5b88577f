/*
 * Reads a saved whole number and returns it only if the caller can use it, otherwise the fallback.
 * A missing key is silent, an unusable value logs a warning, and the fallback itself is not
 * checked against the limits.
 */
#include "engine/core/saved_option.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/store/pref_store.h"

namespace vb {

std::int32_t read_saved_option(const PrefStore& store, std::string_view key, std::int32_t fallback, std::int32_t lo,
                               std::int32_t hi, std::span<const int> allowed) {
    if (!store.has_key(key)) return fallback;
    // A text saved under the key reads as neither of two distinct defaults.
    const std::int32_t a = store.get_int(key, std::numeric_limits<std::int32_t>::min());
    const std::int32_t b = store.get_int(key, std::numeric_limits<std::int32_t>::max());
    if (a != b) {
        log::warn("the saved setting " + std::string(key) + " is not a number; it is back to " +
                  std::to_string(fallback));
        return fallback;
    }
    const bool listed = allowed.empty() || std::find(allowed.begin(), allowed.end(), a) != allowed.end();
    // Both tests apply: with limits 0 to 10 and a list of 1, 2 and 4, a saved 3 is refused. An
    // empty list leaves only the limits.
    if (a < lo || a > hi || !listed) {
        log::warn("the saved setting " + std::string(key) + " is " + std::to_string(a) +
                  ", which the game cannot use; it is back to " + std::to_string(fallback));
        return fallback;
    }
    return a;
}

}  // namespace vb
