#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vb {

// The persistent key-value store of ints and texts. Keys are exact, case-sensitive texts; a value
// written is read back unchanged at once and after a restart. Ints and texts live apart: an int
// key reads as the empty text and a text key reads as the default int.
class PrefStore {
public:
    virtual ~PrefStore() = default;

    virtual void set_int(std::string_view key, std::int32_t value) = 0;
    virtual std::int32_t get_int(std::string_view key, std::int32_t fallback = 0) const = 0;
    virtual void set_text(std::string_view key, std::string_view value) = 0;
    virtual std::string get_text(std::string_view key) const = 0;
    virtual bool has_key(std::string_view key) const = 0;

    // True only when what is written survives a restart of the game.
    virtual bool persistent() const { return false; }
};

}  // namespace vb
