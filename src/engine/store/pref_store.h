#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vb {

// One int of a set written together.
struct IntWrite {
    std::string_view key;
    std::int32_t value;
};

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

    // Writes every value or, should the game die on the way, none of them: for values that
    // only make sense together (money paid and the part it bought). A store that keeps nothing
    // across a restart has nothing to join and writes them one by one.
    virtual void set_ints(std::span<const IntWrite> writes) {
        for (const IntWrite& w : writes) set_int(w.key, w.value);
    }

    // True only when what is written survives a restart of the game.
    virtual bool persistent() const { return false; }
};

}  // namespace vb
