#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vb {

// One int of a set written together.
struct IntWrite {
    std::string_view key;
    std::int32_t value;
};

// A sum or difference of counts (money, stock) worked out wide, kept within what a count can
// hold: never below 0, at most the int maximum.
constexpr std::int32_t clamp_count(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::int32_t>::max()));
}

// Changes counts read together; false leaves them unwritten.
using CountChange = std::function<bool(std::span<std::int32_t> counts)>;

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

    // A count the game never lets below 0 (money, stock): absent reads 0, and so does a stored
    // negative, which is said once, naming the key.
    std::int32_t get_count(std::string_view key) const {
        const std::int32_t value = get_int(key, 0);
        if (value >= 0) return value;
        report_unusable(key, std::to_string(value) + ", below zero", "0");
        return 0;
    }

    // For readers that judge a stored value themselves (a setting outside its range): said once a
    // key, the same way the store says it of a value it cannot read at all.
    void report_unusable_value(std::string_view key, const std::string& found, std::string_view reads_as) const {
        report_unusable(key, found, reads_as);
    }

    // Reads `keys` as counts, lets `change` alter them, and writes back what it returns true
    // for; the reads and the writes are one transaction, so another writer of the same file
    // cannot slip a change in between and have it lost. Returns what `change` returned.
    virtual bool change_counts(std::span<const std::string_view> keys, const CountChange& change);

    // True only when what is written survives a restart of the game.
    virtual bool persistent() const { return false; }
    // A write to the file failed: what the game sets from now on lasts only until it quits.
    virtual bool write_failed() const { return false; }

protected:
    // A stored value the game cannot use: a store that can name its file says so once a key.
    virtual void report_unusable(std::string_view key, const std::string& found, std::string_view reads_as) const {
        (void)key, (void)found, (void)reads_as;
    }
};

}  // namespace vb
