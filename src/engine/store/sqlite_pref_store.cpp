#include "engine/store/sqlite_pref_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <limits>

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

    // Runs a statement that returns at most one row of interest; its first column lands in *text.
    int run(const char* sql, std::string* text = nullptr) {
        Statement statement;
        int code = sqlite3_prepare_v2(handle(), sql, -1, &statement.handle, nullptr);
        if (code != SQLITE_OK) return code;
        while ((code = sqlite3_step(statement.handle)) == SQLITE_ROW) {
            if (text && text->empty()) *text = std::string(column_text(statement.handle, 0));
        }
        return code == SQLITE_DONE ? SQLITE_OK : code;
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

OpenError classify(int code) { return is_damaged(code) ? OpenError::not_a_store : OpenError::cannot_write; }

// Read-only checks; nothing here changes a file we may have to keep aside untouched.
OpenError inspect(SqlitePrefStore::Db& db, std::string* detail) {
    std::string verdict;
    if (int code = db.run("PRAGMA quick_check", &verdict); code != SQLITE_OK) {
        *detail = db.message();
        return classify(code);
    }
    if (verdict != "ok") {
        *detail = "integrity check failed: " + verdict;
        return OpenError::not_a_store;
    }
    int tables = 0, application = 0, version = 0;
    for (auto [sql, out] : {std::pair{"SELECT count(*) FROM sqlite_schema", &tables},
                            std::pair{"PRAGMA application_id", &application},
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
        *detail = "save format " + std::to_string(version) + ", this game reads up to " +
                  std::to_string(kSchemaVersion);
        return OpenError::newer_format;
    }
    if (int code = db.run("SELECT key, kind, value FROM prefs LIMIT 0"); code != SQLITE_OK) {
        *detail = "the table of saved values is missing or malformed (" + db.message() + ")";
        return OpenError::not_a_store;
    }
    return OpenError::none;
}

// The first real write: proves we may write here before the game starts relying on it.
int prepare_for_writing(SqlitePrefStore::Db& db, std::string* detail) {
    // Where the file system cannot share the log's index, SQLite keeps its rollback journal;
    // every write is still its own transaction, so that is no reason to refuse the file.
    if (int code = db.run("PRAGMA journal_mode = WAL"); code != SQLITE_OK) return code;
    // In WAL mode NORMAL still commits every write atomically and survives a crash of the game;
    // only a power cut may lose the last moments, never corrupt the file.
    if (int code = db.run("PRAGMA synchronous = NORMAL"); code != SQLITE_OK) return code;
    if (int code = db.run("BEGIN IMMEDIATE"); code != SQLITE_OK) return code;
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
    Opened result;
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
    sqlite3_busy_timeout(db->handle(), 2000);
    if (sqlite3_db_readonly(db->handle(), "main") == 1) {
        result.error = OpenError::cannot_write;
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
        if (int code = sqlite3_prepare_v3(db->handle(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement->handle,
                                          nullptr);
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
        if (column_text(statement, 0) != kIntKind) return fallback;
        const auto stored = sqlite3_column_int64(statement, 1);
        return static_cast<std::int32_t>(std::clamp<sqlite3_int64>(
            stored, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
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

void SqlitePrefStore::report_failure(const char* what) const {
    if (failure_reported_) return;
    failure_reported_ = true;
    std::cerr << "voltbench: could not " << what << " progress in " << file_.string() << " ("
              << db_->message() << "). The game goes on, but changes from now on are kept only "
              << "until you quit. Free some disk space or check the folder's permissions, then "
              << "restart the game.\n";
}

}  // namespace vb
