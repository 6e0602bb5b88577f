#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace vb {

class PrefStore;

// A saved int the player set: absent reads `fallback`; a value outside [lo, hi] (or not among
// `allowed` when given) reads `fallback` too, said once on stderr with the key's name.
std::int32_t read_saved_option(const PrefStore& store, std::string_view key, std::int32_t fallback, std::int32_t lo,
                               std::int32_t hi, std::span<const int> allowed = {});

}  // namespace vb
