/*
 * Keeps ints and texts in one map, where a variant tells which kind a key holds. Reading a key as
 * the wrong kind gives the fallback or an empty text, and only the int read reports it.
 */
#include "engine/store/memory_pref_store.h"

#include <iostream>

namespace vb {

void MemoryPrefStore::set_int(std::string_view key, std::int32_t value) {
    // Replaces whatever the key held, even a text.
    values_.insert_or_assign(std::string(key), value);
}

std::int32_t MemoryPrefStore::get_int(std::string_view key, std::int32_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const auto* value = std::get_if<std::int32_t>(&it->second)) return *value;
    // As the save file does with a text where a number belongs.
    report_unusable(key, "the text \"" + std::get<std::string>(it->second) + "\"", std::to_string(fallback));
    return fallback;
}

void MemoryPrefStore::set_text(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
}

std::string MemoryPrefStore::get_text(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return {};
    const auto* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string{};
}

bool MemoryPrefStore::has_key(std::string_view key) const { return values_.find(key) != values_.end(); }

void MemoryPrefStore::erase(std::string_view key) {
    // Keys already reported stay in reported_ after an erase, so only clear() lets them be
    // reported again.
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void MemoryPrefStore::report_unusable(std::string_view key, const std::string& found, std::string_view reads_as) const {
    // One line per key, however often it is read; reported_ is mutable because the const getters
    // end up here.
    if (reported_.count(key)) return;
    reported_.emplace(key);
    std::cerr << "voltbench: the value \"" << key << "\" is " << found << ", which the game cannot use; it reads as "
              << reads_as << " instead.\n";
}

}  // namespace vb
