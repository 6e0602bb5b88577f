#pragma once
#include <map>
#include <set>
#include <string>
#include <variant>

#include "engine/store/pref_store.h"

namespace vb {

// Keeps everything in memory for the length of the run: the store of tests, and the fallback
// when no save file can be written.
class MemoryPrefStore final : public PrefStore {
public:
    void set_int(std::string_view key, std::int32_t value) override;
    std::int32_t get_int(std::string_view key, std::int32_t fallback = 0) const override;
    void set_text(std::string_view key, std::string_view value) override;
    std::string get_text(std::string_view key) const override;
    bool has_key(std::string_view key) const override;

    void erase(std::string_view key);
    std::size_t size() const { return values_.size(); }
    void clear() {
        values_.clear();
        reported_.clear();
    }

protected:
    void report_unusable(std::string_view key, const std::string& found, std::string_view reads_as) const override;

private:
    mutable std::set<std::string, std::less<>> reported_;
    std::map<std::string, std::variant<std::int32_t, std::string>, std::less<>> values_;
};

}  // namespace vb
