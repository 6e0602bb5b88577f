/*
 * Chooses the data folder and opens the best store it can offer. A file that is not a store is
 * renamed aside and a new one opened in its place; the other failures leave the file alone and
 * fall back to memory. Each fallback goes through one helper, which prints the reason and hands it
 * to the caller.
 */
#include "engine/store/open_store.h"

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <system_error>

#include "engine/store/memory_pref_store.h"
#include "engine/store/sqlite_pref_store.h"

namespace vb {
namespace fs = std::filesystem;

namespace {

// SQLite keeps a write-ahead log and its index beside the file; a stale log must travel with
// the file it belongs to, or it would be replayed into the new save.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // With a four-digit year the format gives 15 characters and a terminating zero, well within
    // 32.
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

fs::path free_aside_name(const fs::path& file) {
    const std::string base = file.string() + ".corrupt-" + timestamp();
    fs::path candidate = base;
    // The plain name is tried first, then the same name with -2, -3 and so on, for files set aside
    // within the same second.
    for (int n = 2; fs::exists(candidate); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

bool move_aside(const fs::path& file, const fs::path& aside, std::string* error) {
    std::error_code code;
    // The main file goes first: if it cannot be renamed, the side files have not been touched and
    // the save is still whole where it was.
    fs::rename(file, aside, code);
    if (code) {
        *error = code.message();
        return false;
    }
    for (const char* suffix : kSideFiles) {
        // The suffix goes at the end of the whole name, old and new, because SQLite looks for a
        // side file under the database's name plus that suffix.
        const fs::path side = file.string() + suffix;
        if (fs::exists(side, code)) fs::rename(side, aside.string() + suffix, code);
    }
    return true;
}

// Callers pass a finished sentence, since another is appended to it.
std::unique_ptr<PrefStore> in_memory(std::string message, std::string* warning) {
    message += " The game goes on, but nothing you do in this session will be kept after you quit.";
    std::cerr << "voltbench: " << message << '\n';
    // Moved from only after the line above has printed it.
    if (warning) *warning = std::move(message);
    return std::make_unique<MemoryPrefStore>();
}

std::string cannot_write_here(const fs::path& where, const std::string& why) {
    return "cannot save progress in " + where.string() + " (" + why + ").";
}

// Begins with a space because it is joined to a message that already ends in a full stop.
constexpr const char* kWhatToDo =
    " Make that folder writable, or start the game with --data-dir DIR naming a "
    "folder you can write to.";

}  // namespace

fs::path resolve_data_dir(const std::optional<std::string>& override) {
    // An override given as an empty text counts as not given.
    if (override && !override->empty()) return fs::path(*override);
    // Relative values are invalid for XDG variables and are ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "voltbench";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "voltbench";
    // The empty path is a signal, which open_pref_store answers with a store in memory.
    return {};
}

std::unique_ptr<PrefStore> open_pref_store(const fs::path& dir, std::string* warning) {
    if (warning) warning->clear();
    // Caught before any path is built: an empty folder joined with the file name would be a
    // relative path, putting the save in whatever directory the game was started from.
    if (dir.empty())
        return in_memory(
            "no folder for saved progress is known (HOME is not set). Start the game with "
            "--data-dir DIR to keep your progress.",
            warning);
    std::error_code code;
    fs::create_directories(dir, code);
    // A folder that already exists is no error here; code is set when it could not be made.
    if (code) return in_memory(cannot_write_here(dir, code.message()) + kWhatToDo, warning);

    const fs::path file = dir / kPrefStoreFileName;
    auto opened = SqlitePrefStore::open(file);
    using OpenError = SqlitePrefStore::OpenError;
    // Only not_a_store leaves the switch and reaches the renaming below. A save that is merely
    // locked, read-only, on a full disk or in a newer format must stay under its own name, as it
    // may still be good.
    switch (opened.error) {
        case OpenError::none:
            // The explicit move is needed because a member of a local variable is not moved by a
            // plain return.
            return std::move(opened.store);
        case OpenError::cannot_write:
            return in_memory(cannot_write_here(file, opened.detail) + kWhatToDo, warning);
        case OpenError::read_only:
            return in_memory("cannot save progress in " + file.string() +
                                 ": the file is read-only. Make it writable (chmod u+w), or start the game with "
                                 "--data-dir DIR naming a folder you can write to.",
                             warning);
        case OpenError::in_use:
            return in_memory("the save file " + file.string() +
                                 " is in use by another program, most likely another Voltbench that is running (" +
                                 opened.detail + "). Quit the other one and start again to go on with your save.",
                             warning);
        case OpenError::no_space:
            return in_memory("cannot save progress in " + file.string() + ": the disk is full (" + opened.detail +
                                 "). Free some disk space and start again, or start the game with --data-dir DIR "
                                 "on another disk.",
                             warning);
        case OpenError::newer_format:
            return in_memory("the save file " + file.string() + " was written by a newer version of Voltbench (" +
                                 opened.detail + ") and was left untouched. Update the game to go on with it.",
                             warning);
        case OpenError::not_a_store:
            break;
    }

    // The name is chosen before the rename so that the failure message can also say where the file
    // was meant to go.
    const fs::path aside = free_aside_name(file);
    std::string error;
    if (!move_aside(file, aside, &error))
        return in_memory("the save file " + file.string() + " cannot be read (" + opened.detail +
                             ") and could not be moved aside to " + aside.string() + " (" + error +
                             "); it was left as it is. Move or rename it yourself to start a new save.",
                         warning);

    // The unreadable file no longer stands under this name, so the second open can start a new
    // save there.
    auto fresh = SqlitePrefStore::open(file);
    // The old save stays under its new name even when this fails, so the message gives that name
    // along with the details of both opens.
    if (!fresh.store)
        return in_memory("the save file " + file.string() + " could not be read (" + opened.detail +
                             ") and was kept as " + aside.string() + ", but a new one could not be started there (" +
                             fresh.detail + ")." + kWhatToDo,
                         warning);

    std::string message = "the save file " + file.string() + " could not be read (" + opened.detail +
                          "). It was kept, unchanged, as " + aside.string() + " and a new save was started in " +
                          file.string() +
                          ", so money and stock begin again. To return to the old save, quit the game and "
                          "put a good copy back in place of " +
                          file.string() + ".";
    std::cerr << "voltbench: " << message << '\n';
    // The warning is filled here although a file store is returned, so a caller cannot take a
    // non-empty warning to mean that progress will be lost on quitting.
    if (warning) *warning = std::move(message);
    return std::move(fresh.store);
}

}  // namespace vb
