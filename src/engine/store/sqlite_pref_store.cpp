#include "engine/store/sqlite_pref_store.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <thread>
#include <vector>

namespace vb {
namespace {

// Marks our files, so a database of another program is never mistaken for a save ("VBPF").
constexpr int kApplicationId = 0x56425046;
constexpr int kSchemaVersion = 1;

constexpr const char* kSchema = R"sql(
    CREATE TABLE IF NOT EXISTS prefs (
        key   TEXT PRIMARY KEY NOT NULL,
        kind  TEXT NOT NULL CHECK (kind IN ('int', 'text')),
        value NOT NULL CHECK (typeof(value) = CASE kind WHEN 'int' THEN 'integer' ELSE 'text' END)
    ) WITHOUT ROWID;
)sql";

constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kSelect = "SELECT kind, value FROM prefs WHERE key = ?1";

constexpr std::string_view kIntKind = "int";
constexpr std::string_view kTextKind = "text";

bool is_damaged(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

struct Statement {
    sqlite3_stmt* handle = nullptr;
    ~Statement() { sqlite3_finalize(handle); }
};

// Leaves a kept statement ready for its next use, whatever path the caller leaves by.
struct ResetOnExit {
    sqlite3_stmt* handle;
    ~ResetOnExit() {
        sqlite3_reset(handle);
        sqlite3_clear_bindings(handle);
    }
};

void bind_text(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string_view column_text(sqlite3_stmt* statement, int column) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return bytes ? std::string_view(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                 : std::string_view{};
}

// Bytes a terminal would act on are written as \xHH.
std::string printable(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// How a stored value that is not a usable int is named in a message.
std::string quote_value(sqlite3_stmt* statement) {
    const std::string kind(column_text(statement, 0));
    switch (sqlite3_column_type(statement, 1)) {
        case SQLITE_TEXT: {
            std::string text(column_text(statement, 1).substr(0, 40));
            return "the text \"" + printable(text) + "\"" +
                   (kind == kIntKind ? "" : " (saved as " + printable(kind) + ")");
        }
        case SQLITE_FLOAT:
            return "the fraction " + std::string(column_text(statement, 1));
        case SQLITE_BLOB:
            return "a block of raw bytes";
        case SQLITE_NULL:
            return "empty";
        default:
            return std::string(column_text(statement, 1)) + " saved as " + printable(kind);
    }
}

struct Connection {
    sqlite3* handle = nullptr;
    ~Connection() { sqlite3_close(handle); }
};

}  // namespace

// Members close in reverse order: statements are finalized before the connection.
struct SqlitePrefStore::Db {
    Connection connection;
    Statement upsert;
    Statement select;

    sqlite3* handle() const { return connection.handle; }
    std::string message() const { return handle() ? sqlite3_errmsg(handle()) : "out of memory"; }

    // Runs a statement, handing the first column of each row it returns to `row`.
    template <class OnRow>
    int run_rows(const char* sql, OnRow&& row) {
        Statement statement;
        int code = sqlite3_prepare_v2(handle(), sql, -1, &statement.handle, nullptr);
        if (code != SQLITE_OK) return code;
        while ((code = sqlite3_step(statement.handle)) == SQLITE_ROW) row(column_text(statement.handle, 0));
        return code == SQLITE_DONE ? SQLITE_OK : code;
    }

    // Runs a statement that returns at most one row of interest; its first column lands in *text.
    int run(const char* sql, std::string* text = nullptr) {
        return run_rows(sql, [&](std::string_view first) {
            if (text && text->empty()) *text = std::string(first);
        });
    }

    int run_int(const char* sql, int* value) {
        std::string text;
        const int code = run(sql, &text);
        *value = text.empty() ? 0 : std::stoi(text);
        return code;
    }
};

namespace {

using OpenError = SqlitePrefStore::OpenError;

// Checked before SQLite sees the file: on opening a file it cannot use, SQLite may delete a
// log beside it, and that log is part of what we keep.
bool has_foreign_header(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    constexpr std::string_view kMagic("SQLite format 3\0", 16);
    char header[16] = {};
    in.read(header, sizeof header);
    return in.gcount() > 0 && std::string_view(header, static_cast<std::size_t>(in.gcount())) != kMagic;
}

OpenError classify(int code) {
    if (is_damaged(code)) return OpenError::not_a_store;
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return OpenError::in_use;
        case SQLITE_FULL:
            return OpenError::no_space;
        case SQLITE_READONLY:
            return OpenError::read_only;
        default:
            return OpenError::cannot_write;
    }
}

// A folder, a pipe or a device in the file's place. Asked without opening it: opening a pipe
// for reading waits for a writer that never comes.
std::optional<std::string> not_a_regular_file(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return std::nullopt;
    if (S_ISDIR(info.st_mode)) return "it is a folder, not a file";
    if (S_ISFIFO(info.st_mode)) return "it is a named pipe, not a file";
    if (S_ISSOCK(info.st_mode)) return "it is a socket, not a file";
    return "it is a device, not a file";
}

// Opening for writing, without truncating, changes nothing in a regular file.
bool file_takes_writes(const std::filesystem::path& file) {
    const int handle = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
    if (handle < 0) return false;
    ::close(handle);
    return true;
}

// SQLite also refuses to write when the file is fine but its folder takes no new files (the
// journal lives beside it); the advice differs, so tell the two apart.
void blame_the_folder_if_the_file_is_writable(const std::filesystem::path& file, SqlitePrefStore::Opened& result) {
    if (result.error != OpenError::read_only || !file_takes_writes(file)) return;
    result.error = OpenError::cannot_write;
    result.detail = "its folder takes no new files, so the journal beside the file cannot be made";
}

// Our table exactly: its three columns in order and the key that every write upserts on.
// Preparing a statement reads the schema and writes nothing.
std::optional<std::string> malformed_table(SqlitePrefStore::Db& db) {
    std::string columns;
    if (db.run("SELECT group_concat(name, ',') FROM (SELECT name FROM pragma_table_info('prefs') ORDER BY cid)",
               &columns) != SQLITE_OK) {
        return db.message();
    }
    if (columns.empty()) return std::string("there is no table of saved values");
    if (columns != "key,kind,value") return "its columns are " + columns + " instead of key,kind,value";
    for (const char* sql : {kUpsert, kSelect}) {
        Statement statement;
        if (sqlite3_prepare_v2(db.handle(), sql, -1, &statement.handle, nullptr) != SQLITE_OK) return db.message();
    }
    return std::nullopt;
}

bool is_busy(int code) { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }

// Another copy of the game starting at the same moment holds the file for a few milliseconds.
// Switching the journal may be refused at once rather than waited for, so it is retried here
// until the deadline; only a lock held that long means someone else really has the file.
constexpr auto kLockPatience = std::chrono::seconds(3);

int run_waiting(SqlitePrefStore::Db& db, const char* sql, std::chrono::steady_clock::time_point deadline) {
    int code = db.run(sql);
    while (is_busy(code) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        code = db.run(sql);
    }
    return code;
}

// Read-only checks; nothing here changes a file we may have to keep aside untouched.
OpenError inspect(SqlitePrefStore::Db& db, std::string* detail) {
    std::string verdict;
    if (int code = db.run_rows("PRAGMA quick_check",
                               [&](std::string_view row) {
                                   // A value that breaks a column's rule is the reader's business (it reads as the
                                   // default); only a broken file structure makes the file unusable.
                                   if (row == "ok" || row.starts_with("CHECK constraint failed") ||
                                       row.starts_with("NULL value in"))
                                       return;
                                   if (verdict.empty()) verdict = std::string(row);
                               });
        code != SQLITE_OK) {
        *detail = db.message();
        return classify(code);
    }
    if (!verdict.empty()) {
        *detail = "integrity check failed: " + verdict;
        return OpenError::not_a_store;
    }
    int tables = 0, application = 0, version = 0;
    for (auto [sql, out] :
         {std::pair{"SELECT count(*) FROM sqlite_schema", &tables}, std::pair{"PRAGMA application_id", &application},
          std::pair{"PRAGMA user_version", &version}}) {
        if (int code = db.run_int(sql, out); code != SQLITE_OK) {
            *detail = db.message();
            return classify(code);
        }
    }
    const bool fresh = tables == 0 && application == 0;
    if (fresh) return OpenError::none;
    if (application != kApplicationId) {
        *detail = "it is a database of some other program";
        return OpenError::not_a_store;
    }
    if (version > kSchemaVersion) {
        *detail =
            "save format " + std::to_string(version) + ", this game reads up to " + std::to_string(kSchemaVersion);
        return OpenError::newer_format;
    }
    if (auto problem = malformed_table(db)) {
        *detail = "the table of saved values is missing or malformed: " + *problem;
        return OpenError::not_a_store;
    }
    return OpenError::none;
}

// The first real write: proves we may write here before the game starts relying on it.
int prepare_for_writing(SqlitePrefStore::Db& db, std::string* detail) {
    const auto deadline = std::chrono::steady_clock::now() + kLockPatience;
    // Where the file system cannot share the log's index, SQLite keeps its rollback journal;
    // every write is still its own transaction, so that is no reason to refuse the file.
    if (int code = run_waiting(db, "PRAGMA journal_mode = WAL", deadline); code != SQLITE_OK) return code;
    // In WAL mode NORMAL still commits every write atomically and survives a crash of the game;
    // only a power cut may lose the last moments, never corrupt the file.
    if (int code = db.run("PRAGMA synchronous = NORMAL"); code != SQLITE_OK) return code;
    if (int code = run_waiting(db, "BEGIN IMMEDIATE", deadline); code != SQLITE_OK) return code;
    int code = db.run(kSchema);
    if (code == SQLITE_OK) code = db.run(("PRAGMA application_id = " + std::to_string(kApplicationId)).c_str());
    if (code == SQLITE_OK) code = db.run(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
    if (code == SQLITE_OK) code = db.run("COMMIT");
    if (code != SQLITE_OK) {
        *detail = db.message();
        db.run("ROLLBACK");
    }
    return code;
}

}  // namespace

SqlitePrefStore::Opened SqlitePrefStore::open(const std::filesystem::path& file) {
    Opened result = open_checked(file);
    blame_the_folder_if_the_file_is_writable(file, result);
    return result;
}

SqlitePrefStore::Opened SqlitePrefStore::open_checked(const std::filesystem::path& file) {
    Opened result;
    if (auto what = not_a_regular_file(file)) {
        result.error = OpenError::not_a_store;
        result.detail = *what;
        return result;
    }
    if (has_foreign_header(file)) {
        result.error = OpenError::not_a_store;
        result.detail = "file is not a database";
        return result;
    }
    auto db = std::make_unique<Db>();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (int code = sqlite3_open_v2(file.c_str(), &db->connection.handle, flags, nullptr); code != SQLITE_OK) {
        result.error = classify(code);
        result.detail = db->message();
        return result;
    }
    sqlite3_extended_result_codes(db->handle(), 1);
    sqlite3_busy_timeout(db->handle(), 1500);
    if (sqlite3_db_readonly(db->handle(), "main") == 1) {
        result.error = OpenError::read_only;
        result.detail = "the file is read-only";
        return result;
    }

    result.error = inspect(*db, &result.detail);
    if (result.error != OpenError::none) return result;

    if (int code = prepare_for_writing(*db, &result.detail); code != SQLITE_OK) {
        result.error = classify(code);
        if (result.detail.empty()) result.detail = db->message();
        return result;
    }
    for (auto [sql, statement] : {std::pair{kUpsert, &db->upsert}, std::pair{kSelect, &db->select}}) {
        if (int code =
                sqlite3_prepare_v3(db->handle(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement->handle, nullptr);
            code != SQLITE_OK) {
            result.error = classify(code);
            result.detail = db->message();
            return result;
        }
    }
    result.store.reset(new SqlitePrefStore(file, std::move(db)));
    return result;
}

SqlitePrefStore::SqlitePrefStore(std::filesystem::path file, std::unique_ptr<Db> db)
    : file_(std::move(file)), db_(std::move(db)) {}

SqlitePrefStore::~SqlitePrefStore() = default;

template <class Bind>
bool SqlitePrefStore::write(std::string_view key, Bind&& bind_value) {
    sqlite3_stmt* statement = db_->upsert.handle;
    int code;
    {
        ResetOnExit reset{statement};
        bind_text(statement, 1, key);
        bind_value(statement);
        code = sqlite3_step(statement);
    }
    if (code == SQLITE_DONE) {
        if (write_failed_) unsaved_.erase(key);
        return true;
    }
    write_failed_ = true;
    report_failure("save");
    return false;
}

void SqlitePrefStore::set_int(std::string_view key, std::int32_t value) {
    const bool saved = write(key, [&](sqlite3_stmt* statement) {
        bind_text(statement, 2, kIntKind);
        sqlite3_bind_int(statement, 3, value);
    });
    if (!saved) unsaved_.set_int(key, value);
}

void SqlitePrefStore::set_ints(std::span<const IntWrite> writes) {
    bool saved = db_->run("BEGIN IMMEDIATE") == SQLITE_OK;
    for (std::size_t i = 0; saved && i < writes.size(); ++i) {
        saved = write(writes[i].key, [&](sqlite3_stmt* statement) {
            bind_text(statement, 2, kIntKind);
            sqlite3_bind_int(statement, 3, writes[i].value);
        });
    }
    if (saved && db_->run("COMMIT") == SQLITE_OK) return;
    // Nothing of the set reaches the file; the run goes on with all of it in memory.
    db_->run("ROLLBACK");
    if (!write_failed_) {
        write_failed_ = true;
        report_failure("save");
    }
    for (const IntWrite& w : writes) unsaved_.set_int(w.key, w.value);
}

bool SqlitePrefStore::change_counts(std::span<const std::string_view> keys, const CountChange& change) {
    // Immediate: the write lock is taken before the first read, so no other writer can change
    // what was read before it is written back.
    if (db_->run("BEGIN IMMEDIATE") != SQLITE_OK) {
        // The file takes no writes now; the run goes on in memory, as for any refused write.
        if (!write_failed_) {
            write_failed_ = true;
            report_failure("save");
        }
        return PrefStore::change_counts(keys, change);
    }
    std::vector<std::int32_t> counts;
    counts.reserve(keys.size());
    for (std::string_view key : keys) counts.push_back(get_count(key));
    bool changed = false;
    try {
        changed = change(counts);
    } catch (...) {
        db_->run("ROLLBACK");
        throw;
    }
    if (!changed) {
        db_->run("ROLLBACK");
        return false;
    }
    bool saved = true;
    for (std::size_t i = 0; saved && i < keys.size(); ++i) {
        saved = write(keys[i], [&](sqlite3_stmt* statement) {
            bind_text(statement, 2, kIntKind);
            sqlite3_bind_int(statement, 3, counts[i]);
        });
    }
    if (saved && db_->run("COMMIT") == SQLITE_OK) return true;
    db_->run("ROLLBACK");
    if (!write_failed_) {
        write_failed_ = true;
        report_failure("save");
    }
    for (std::size_t i = 0; i < keys.size(); ++i) unsaved_.set_int(keys[i], counts[i]);
    return true;
}

void SqlitePrefStore::set_text(std::string_view key, std::string_view value) {
    const bool saved = write(key, [&](sqlite3_stmt* statement) {
        bind_text(statement, 2, kTextKind);
        bind_text(statement, 3, value);
    });
    if (!saved) unsaved_.set_text(key, value);
}

// The callers below share one kept statement: each reads its row and resets before returning.
std::int32_t SqlitePrefStore::get_int(std::string_view key, std::int32_t fallback) const {
    if (write_failed_ && unsaved_.has_key(key)) return unsaved_.get_int(key, fallback);
    sqlite3_stmt* statement = db_->select.handle;
    ResetOnExit reset{statement};
    bind_text(statement, 1, key);
    const int code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        if (column_text(statement, 0) != kIntKind || sqlite3_column_type(statement, 1) != SQLITE_INTEGER) {
            return odd_value(key, fallback, quote_value(statement));
        }
        const auto stored = sqlite3_column_int64(statement, 1);
        if (stored < std::numeric_limits<std::int32_t>::min() || stored > std::numeric_limits<std::int32_t>::max()) {
            return odd_value(key, fallback, std::to_string(stored));
        }
        return static_cast<std::int32_t>(stored);
    }
    if (code != SQLITE_DONE) report_failure("read");
    return fallback;
}

std::string SqlitePrefStore::get_text(std::string_view key) const {
    if (write_failed_ && unsaved_.has_key(key)) return unsaved_.get_text(key);
    sqlite3_stmt* statement = db_->select.handle;
    ResetOnExit reset{statement};
    bind_text(statement, 1, key);
    const int code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        if (column_text(statement, 0) != kTextKind) return {};
        return std::string(column_text(statement, 1));
    }
    if (code != SQLITE_DONE) report_failure("read");
    return {};
}

bool SqlitePrefStore::has_key(std::string_view key) const {
    if (write_failed_ && unsaved_.has_key(key)) return true;
    sqlite3_stmt* statement = db_->select.handle;
    ResetOnExit reset{statement};
    bind_text(statement, 1, key);
    const int code = sqlite3_step(statement);
    if (code != SQLITE_ROW && code != SQLITE_DONE) report_failure("read");
    return code == SQLITE_ROW;
}

// The file was edited by hand or by another tool: the game keeps playing on the default.
std::int32_t SqlitePrefStore::odd_value(std::string_view key, std::int32_t fallback, const std::string& found) const {
    report_unusable(key, found + ", which is not a whole number the game can use", std::to_string(fallback));
    return fallback;
}

void SqlitePrefStore::report_unusable(std::string_view key, const std::string& found, std::string_view reads_as) const {
    if (odd_values_reported_.count(key)) return;
    odd_values_reported_.emplace(key);
    std::cerr << "voltbench: the saved value \"" << printable(key) << "\" in " << file_.string() << " is " << found
              << "; it reads as " << reads_as << " instead. Setting it again in the game saves a good value.\n";
}

void SqlitePrefStore::report_failure(const char* what) const {
    if (failure_reported_) return;
    failure_reported_ = true;
    std::cerr << "voltbench: could not " << what << " progress in " << file_.string() << " (" << db_->message()
              << "). The game goes on, but changes from now on are kept only "
              << "until you quit. Free some disk space or check the folder's permissions, then "
              << "restart the game.\n";
}

}  // namespace vb
