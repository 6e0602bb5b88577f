#pragma once
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/store/memory_pref_store.h"

namespace vb {

// The save file: one SQLite row per key, typed. Every write is its own committed transaction
// before the call returns; statements are prepared once and reused.
class SqlitePrefStore final : public PrefStore {
public:
    enum class OpenError {
        none,
        not_a_store,   // garbage, truncated, or some other program's database
        newer_format,  // written by a later version of the game; left alone
        cannot_write,  // missing permission, read-only file system, ...
        read_only,     // the file itself refuses writes
        in_use,        // another program holds the file locked and did not let go
        no_space,      // the disk is full
    };

    struct Opened {
        std::unique_ptr<SqlitePrefStore> store;  // null unless error is none
        OpenError error = OpenError::none;
        std::string detail;  // what SQLite or the file system said
    };

    // Opens or creates the file. A failed open leaves the file exactly as it was. Anything but
    // a regular file in its place (a folder, a pipe) is not a store and is never opened.
    static Opened open(const std::filesystem::path& file);

    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    void set_int(std::string_view key, std::int32_t value) override;
    std::int32_t get_int(std::string_view key, std::int32_t fallback = 0) const override;
    void set_text(std::string_view key, std::string_view value) override;
    // One transaction: the file holds all of them or none.
    void set_ints(std::span<const IntWrite> writes) override;
    // The reads and writes in one immediate transaction.
    bool change_counts(std::span<const std::string_view> keys, const CountChange& change) override;
    std::string get_text(std::string_view key) const override;
    bool has_key(std::string_view key) const override;
    bool persistent() const override { return !write_failed_; }
    bool write_failed() const override { return write_failed_; }

    const std::filesystem::path& file() const { return file_; }

    struct Db;  // the connection and its kept statements; opaque outside the .cpp

protected:
    void report_unusable(std::string_view key, const std::string& found, std::string_view reads_as) const override;

private:
    SqlitePrefStore(std::filesystem::path file, std::unique_ptr<Db> db);
    static Opened open_checked(const std::filesystem::path& file);

    template <class Bind>
    bool write(std::string_view key, Bind&& bind_value);
    void report_failure(const char* what) const;
    std::int32_t odd_value(std::string_view key, std::int32_t fallback, const std::string& found) const;

    std::filesystem::path file_;
    std::unique_ptr<Db> db_;
    // Writes the file refused; they still read back for the rest of the run.
    MemoryPrefStore unsaved_;
    bool write_failed_ = false;
    mutable bool failure_reported_ = false;
    // Keys whose stored value was unusable and has been reported; each is named once a run.
    mutable std::set<std::string, std::less<>> odd_values_reported_;
};

}  // namespace vb
