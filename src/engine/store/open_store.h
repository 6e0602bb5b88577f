#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/store/pref_store.h"

namespace vb {

inline constexpr const char* kPrefStoreFileName = "prefs.db";

// --data-dir if given, else $XDG_DATA_HOME/voltbench, else ~/.local/share/voltbench.
// Empty when none of these can be known (no HOME); opening there falls back to memory.
std::filesystem::path resolve_data_dir(const std::optional<std::string>& override);

// The best store that can be had in dir (created if missing): the save file, a fresh save file
// when the old one was unreadable (the old one is moved aside, never deleted), or an in-memory
// store when nothing can be written there (persistent() then reads false). Whenever it had to do
// more than open the file, it says why on stderr and copies that message into *warning.
std::unique_ptr<PrefStore> open_pref_store(const std::filesystem::path& dir, std::string* warning = nullptr);

}  // namespace vb
