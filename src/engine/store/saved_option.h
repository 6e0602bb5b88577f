#pragma once
#include <cstdint>
#include <string_view>

namespace vb {

class PrefStore;

// The player's settings read back at start. A key never written reads as its default, quietly; a
// stored value the game cannot read, or one outside its range (a damaged file, a range that has
// since narrowed), also reads as the default, and the store says so in one line naming the key.
// Every default must lie inside its range.
std::int32_t read_int_option(const PrefStore& store, std::string_view key, std::int32_t fallback, std::int32_t min,
                             std::int32_t max);
// Stored as 0 or 1.
bool read_bool_option(const PrefStore& store, std::string_view key, bool fallback);
// Stored as a decimal text ("0.75"): the store keeps whole numbers and texts only.
float read_float_option(const PrefStore& store, std::string_view key, float fallback, float min, float max);

void write_bool_option(PrefStore& store, std::string_view key, bool value);
void write_float_option(PrefStore& store, std::string_view key, float value);

}  // namespace vb
