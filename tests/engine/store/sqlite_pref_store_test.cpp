// What only the save file can show: values across a restart, the file's shape, committed writes.
#include <sqlite3.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/store/sqlite_pref_store.h"
#include "scratch_dir.h"

namespace vb {
namespace {

using testing_support::ScratchDir;

// Uses EXPECT because ASSERT works only in functions returning void. After a failed open the
// reason is recorded and the result is null.
std::unique_ptr<SqlitePrefStore> open_ok(const std::filesystem::path& file) {
    auto opened = SqlitePrefStore::open(file);
    EXPECT_EQ(opened.error, SqlitePrefStore::OpenError::none) << opened.detail;
    return std::move(opened.store);
}

// A second, independent connection: what it sees is what a restarted game would see.
class RawDb {
public:
    // Opened without the create flag, so the file has to exist already: open the store first. A
    // wrong path fails here and does not quietly make an empty database.
    explicit RawDb(const std::filesystem::path& file) {
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    }
    ~RawDb() { sqlite3_close(db_); }

    std::string text(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        std::string result = "<error>";
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
            const int code = sqlite3_step(statement);
            // Copied into the string at once, since SQLite's buffer is gone after the finalize
            // below.
            if (code == SQLITE_ROW) result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            if (code == SQLITE_DONE) result = "<none>";
        }
        // Also ends the read, so this connection does not go on holding an old view of the file. A
        // null statement, left by a failed prepare, is allowed.
        sqlite3_finalize(statement);
        return result;
    }

private:
    sqlite3* db_ = nullptr;
};

class SqlitePrefStoreTest : public ::testing::Test {
protected:
    ScratchDir dir_;
    // Built from dir_, so it has to be declared after it. Nothing exists at this path until a test
    // creates it.
    std::filesystem::path file_ = dir_ / "prefs.db";
};

TEST_F(SqlitePrefStoreTest, ValuesSurviveCloseAndReopen) {
    const std::string odd_key = "it's \"odd\"; --";
    {
        auto store = open_ok(file_);
        store->set_int("Dollar", 130);
        store->set_int("Dollar", 160);
        // A stored 0 equals the usual default, so the test asks has_key and then reads with a
        // default of 5 to show that the 0 is really there.
        store->set_int("component13", 0);
        store->set_text("UserName", "O'Brien \"Bob\"");
        store->set_int(odd_key, -7);
    }
    auto store = open_ok(file_);
    EXPECT_EQ(store->get_int("Dollar"), 160);
    EXPECT_TRUE(store->has_key("component13"));
    EXPECT_EQ(store->get_int("component13", 5), 0);
    EXPECT_EQ(store->get_text("UserName"), "O'Brien \"Bob\"");
    EXPECT_EQ(store->get_int(odd_key), -7);
    EXPECT_EQ(store->get_text("Dollar"), "") << "kinds are kept across a restart too";
    EXPECT_FALSE(store->has_key("Glow"));
}

TEST_F(SqlitePrefStoreTest, EveryWriteIsCommittedBeforeTheCallReturns) {
    auto store = open_ok(file_);
    // Opened after the store, which has created the file by then.
    RawDb other(file_);
    store->set_int("Dollar", 100);
    // The store is still open, and another connection sees only committed data, so the value must
    // have been committed by the time set_int returned.
    EXPECT_EQ(other.text("SELECT value FROM prefs WHERE key = 'Dollar'"), "100");
    store->set_int("Dollar", 70);
    EXPECT_EQ(other.text("SELECT value FROM prefs WHERE key = 'Dollar'"), "70");
    store->set_text("UserName", "Ada");
    EXPECT_EQ(other.text("SELECT value FROM prefs WHERE key = 'UserName'"), "Ada");
}

TEST_F(SqlitePrefStoreTest, KeepsOneTypedRowPerKeyInAWriteAheadLoggedFile) {
    auto store = open_ok(file_);
    store->set_int("Glow", 1);
    store->set_text("Glow", "x");
    store->set_text("UserName", "7");
    RawDb raw(file_);
    // Write-ahead logging is recorded in the file itself, so a second connection sees it without
    // asking for it.
    EXPECT_EQ(raw.text("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.text("SELECT count(*) FROM prefs WHERE key = 'Glow'"), "1");
    EXPECT_EQ(raw.text("SELECT kind || ':' || typeof(value) FROM prefs WHERE key = 'Glow'"), "text:text");
    // The text "7" must stay text. Had the column converted it to a number, typeof would say
    // integer and the kind would no longer fit the value.
    EXPECT_EQ(raw.text("SELECT kind || ':' || typeof(value) FROM prefs WHERE key = 'UserName'"), "text:text");
    store->set_int("Glow", 0);
    EXPECT_EQ(raw.text("SELECT kind || ':' || typeof(value) FROM prefs WHERE key = 'Glow'"), "int:integer");
}

TEST_F(SqlitePrefStoreTest, RefusedWriteIsReportedOnceAndStillReadsBack) {
    auto store = open_ok(file_);
    store->set_int("Dollar", 100);
    EXPECT_FALSE(store->write_failed());
    RawDb other(file_);
    // Stands in for a full disk: the file takes no more writes while the triggers exist.
    other.text("CREATE TRIGGER no_insert BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    // Both kinds of write are blocked because "Dollar" already has a row and "UserName" has none.
    other.text("CREATE TRIGGER no_update BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'disk is full'); END");

    ::testing::internal::CaptureStderr();
    store->set_int("Dollar", 130);
    store->set_text("UserName", "Ada");
    const std::string printed = ::testing::internal::GetCapturedStderr();
    // Two writes are refused, but the player is told once.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_NE(printed.find(file_.string()), std::string::npos) << printed;
    EXPECT_NE(printed.find("disk is full"), std::string::npos) << printed;
    EXPECT_FALSE(store->persistent());
    EXPECT_TRUE(store->write_failed()) << "the game tells the player their progress was not saved";
    // The file still holds 100, as the other connection shows below, so 130 can only come from
    // what the store keeps in memory.
    EXPECT_EQ(store->get_int("Dollar"), 130) << "the game goes on with what it wrote";
    EXPECT_EQ(store->get_text("UserName"), "Ada");
    EXPECT_TRUE(store->has_key("UserName"));
    EXPECT_EQ(other.text("SELECT value FROM prefs WHERE key = 'Dollar'"), "100");

    other.text("DROP TRIGGER no_insert");
    other.text("DROP TRIGGER no_update");
    // Once the file accepts writes again the next one goes through to it. Only the key being
    // written is saved: "UserName", refused earlier, is not caught up, as the last check shows.
    store->set_int("Dollar", 160);
    store.reset();
    auto reopened = open_ok(file_);
    EXPECT_EQ(reopened->get_int("Dollar"), 160);
    EXPECT_FALSE(reopened->has_key("UserName")) << "a refused write never reached the file";
}

// Money and the part it bought are written together: when the second write cannot be made, the
// first does not reach the file either, so a restart never finds the money gone and no part.
TEST_F(SqlitePrefStoreTest, IntsWrittenTogetherReachTheFileAllOrNone) {
    auto store = open_ok(file_);
    store->set_int("Dollar", 100);
    RawDb other(file_);
    // Gives both keys a row, so the second purchase updates rows and meets the trigger, which
    // fires on updates only.
    const IntWrite first[] = {{"Dollar", 70}, {"component52", 1}};
    store->set_ints(first);
    EXPECT_EQ(other.text("SELECT value FROM prefs WHERE key = 'Dollar'"), "70");
    EXPECT_EQ(other.text("SELECT value FROM prefs WHERE key = 'component52'"), "1");

    // The part's row cannot be written (a full disk, a dying game); the money's could.
    other.text(
        "CREATE TRIGGER no_part BEFORE UPDATE ON prefs WHEN NEW.key = 'component52' "
        "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    ::testing::internal::CaptureStderr();
    // "Dollar" comes first and could be written alone; then "component52" is refused. The file
    // must go back to 70 and 1, while the store itself reads 40 and 2.
    const IntWrite second[] = {{"Dollar", 40}, {"component52", 2}};
    store->set_ints(second);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("disk is full"), std::string::npos) << printed;
    EXPECT_EQ(other.text("SELECT value FROM prefs WHERE key = 'Dollar'"), "70") << "the money stays in the file";
    EXPECT_EQ(other.text("SELECT value FROM prefs WHERE key = 'component52'"), "1");
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(store->get_int("Dollar"), 40) << "the run goes on with the purchase made";
    EXPECT_EQ(store->get_int("component52"), 2);

    // The next set that the file takes brings the file up to date with it.
    other.text("DROP TRIGGER no_part");
    // Names the same two keys again, so their refused values are replaced in the file by 10 and 3.
    const IntWrite third[] = {{"Dollar", 10}, {"component52", 3}};
    store->set_ints(third);
    store.reset();
    auto reopened = open_ok(file_);
    EXPECT_EQ(reopened->get_int("Dollar"), 10);
    EXPECT_EQ(reopened->get_int("component52"), 3);
}

// Refusing a file is all that happens at this level. Moving it aside is left to open_pref_store,
// which needs the bytes unchanged in order to keep them.
TEST_F(SqlitePrefStoreTest, OpeningDoesNotTouchAFileItRefuses) {
    const std::string garbage = "this is not a database, just some bytes \x01\x02\x03";
    testing_support::write_bytes(file_, garbage);
    auto opened = SqlitePrefStore::open(file_);
    EXPECT_EQ(opened.error, SqlitePrefStore::OpenError::not_a_store);
    EXPECT_EQ(opened.store, nullptr);
    EXPECT_FALSE(opened.detail.empty());
    EXPECT_EQ(testing_support::read_bytes(file_), garbage);
}

// Each braced block closes its connection before the next one opens the file, so the new version
// is in place when the store looks at it.
TEST_F(SqlitePrefStoreTest, RefusesAFileFromANewerGame) {
    { open_ok(file_)->set_int("Dollar", 5); }
    { RawDb(file_).text("PRAGMA user_version = 99"); }
    auto opened = SqlitePrefStore::open(file_);
    EXPECT_EQ(opened.error, SqlitePrefStore::OpenError::newer_format);
    EXPECT_NE(opened.detail.find("99"), std::string::npos) << opened.detail;
}

// This level does not create folders; open_pref_store does that before it gets here.
TEST_F(SqlitePrefStoreTest, CannotWriteWhenTheFolderDoesNotExist) {
    auto opened = SqlitePrefStore::open(dir_ / "missing" / "prefs.db");
    EXPECT_EQ(opened.error, SqlitePrefStore::OpenError::cannot_write);
    EXPECT_EQ(opened.store, nullptr);
}

// A hand-edited file: values under the wrong kind, of the wrong type or out of an int's range.
// Each reads as the caller's default, and the key is named once on stderr.
TEST_F(SqlitePrefStoreTest, UnusableStoredValueReadsAsTheDefaultAndIsNamedOnce) {
    struct Case {
        const char* what;
        const char* edit;  // applied to the row of "Dollar"
        const char* named;
    };
    // The two numbers out of range would mislead if they were simply cut to 32 bits:
    // -1099511627776 is -2^40 and would become 0, and 2147483648 is one above the highest int and
    // would become the lowest. The last field is what the message must quote, except for raw
    // bytes, which are only described.
    const Case cases[] = {
        {"text under an int", "UPDATE prefs SET value = 'lots' WHERE key = 'Dollar'", "lots"},
        {"a text key", "UPDATE prefs SET kind = 'text', value = 'lots' WHERE key = 'Dollar'", "lots"},
        {"a fraction", "UPDATE prefs SET value = 2.5 WHERE key = 'Dollar'", "2.5"},
        {"below an int", "UPDATE prefs SET value = -1099511627776 WHERE key = 'Dollar'", "-1099511627776"},
        {"above an int", "UPDATE prefs SET value = 2147483648 WHERE key = 'Dollar'", "2147483648"},
        {"raw bytes", "UPDATE prefs SET value = x'00ff' WHERE key = 'Dollar'", "raw bytes"},
        {"an unknown kind", "UPDATE prefs SET kind = 'money' WHERE key = 'Dollar'", "money"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new file. The store of the round before was closed at the end of
        // its scope.
        std::filesystem::remove(file_);
        {
            auto store = open_ok(file_);
            store->set_int("Dollar", 130);
            store->set_int("Glow", 1);
        }
        {
            RawDb raw(file_);
            // Lets this connection make edits that the table's own checks would refuse. The
            // setting belongs to the connection and is not stored in the file.
            raw.text("PRAGMA ignore_check_constraints = 1");
            ASSERT_EQ(raw.text(c.edit), "<none>");
        }
        auto store = open_ok(file_);
        ASSERT_NE(store, nullptr);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(store->get_int("Dollar", 7), 7);
        // Read a second time on purpose: the default must come back again, but the count below
        // allows just one line.
        EXPECT_EQ(store->get_int("Dollar", 7), 7);
        EXPECT_EQ(store->get_int("Glow", 0), 1) << "a good value beside it reads as ever";
        const std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
        EXPECT_NE(printed.find("\"Dollar\""), std::string::npos) << printed;
        EXPECT_NE(printed.find(c.named), std::string::npos) << printed;
        // A normal write replaces kind and value together, so the key is usable again whatever the
        // edit had done to it.
        store->set_int("Dollar", 160);
        EXPECT_EQ(store->get_int("Dollar", 7), 160) << "saving it again mends it";
    }
}

TEST_F(SqlitePrefStoreTest, IntsAtTheEdgesOfTheRangeReadBackQuietly) {
    auto store = open_ok(file_);
    ::testing::internal::CaptureStderr();
    // The outermost ints must not be taken for values out of range: they read back, and nothing is
    // printed.
    for (std::int32_t v : {std::numeric_limits<std::int32_t>::min(), -1, 0, std::numeric_limits<std::int32_t>::max()}) {
        store->set_int("Dollar", v);
        EXPECT_EQ(store->get_int("Dollar", 7), v);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// Opening a pipe for reading waits for a writer; the store must not even try.
TEST_F(SqlitePrefStoreTest, NonRegularFileInItsPlaceIsNotAStoreAndIsNeverOpened) {
    struct Case {
        const char* what;
        void (*make)(const std::filesystem::path&);
        const char* said;
    };
    const Case cases[] = {
        {"pipe", [](const std::filesystem::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }, "named pipe"},
        {"folder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); }, "folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // remove_all copes with all that can be here: nothing in the first round, the pipe in the
        // second.
        std::filesystem::remove_all(file_);
        c.make(file_);
        // A steady clock is not moved by changes to the system time, so the limit measures just
        // the open.
        const auto started = std::chrono::steady_clock::now();
        auto opened = SqlitePrefStore::open(file_);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
        EXPECT_EQ(opened.error, SqlitePrefStore::OpenError::not_a_store);
        EXPECT_NE(opened.detail.find(c.said), std::string::npos) << opened.detail;
        EXPECT_FALSE(std::filesystem::is_regular_file(file_)) << "left as it was";
    }
}

// Two copies of the game started at once on a new folder: both get the save, neither waits long.
TEST_F(SqlitePrefStoreTest, TwoProcessesOpeningANewFileAtOnceBothGetIt) {
    // Whether the two opens really collide is a matter of luck, so the race is run 60 times, each
    // on a new file, for 120 opens in all.
    constexpr int kRounds = 60;
    int refused = 0;
    for (int round = 0; round < kRounds; ++round) {
        const std::filesystem::path file = dir_ / ("race" + std::to_string(round) + ".db");
        pid_t children[2];
        // Both children are started before either is waited for, so that their opens can overlap.
        for (pid_t& child : children) {
            child = fork();
            if (child == 0) {
                auto opened = SqlitePrefStore::open(file);
                if (opened.store) opened.store->set_int("Dollar", 100);
                // _exit ends the child without destructors or exit handlers, so the child's copy
                // of the fixture and of GoogleTest does no cleanup that belongs to the parent. The
                // error is tested first, so the store is used only when there is one. persistent()
                // is asked after the write, so a refused write counts as a failure too.
                _exit(opened.error == SqlitePrefStore::OpenError::none && opened.store->persistent() ? 0 : 1);
            }
        }
        for (pid_t child : children) {
            int status = 0;
            waitpid(child, &status, 0);
            // A child killed by a signal has no exit code, so it is counted as refused as well.
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++refused;
        }
    }
    EXPECT_EQ(refused, 0) << "of " << 2 * kRounds << " opens";
}

TEST_F(SqlitePrefStoreTest, FileHeldLockedByAnotherProgramIsSaidToBeInUse) {
    { open_ok(file_)->set_int("Dollar", 5); }
    RawDb other(file_);
    // The lock is held until the ROLLBACK below. With write-ahead logging it keeps other writers
    // out, but not readers.
    ASSERT_EQ(other.text("BEGIN EXCLUSIVE"), "<none>");
    ASSERT_EQ(other.text("UPDATE prefs SET value = 6 WHERE key = 'Dollar'"), "<none>");
    auto opened = SqlitePrefStore::open(file_);
    // A locked file is healthy, so it needs an answer of its own: taken for damage, a save that
    // another program is using would be moved aside.
    EXPECT_EQ(opened.error, SqlitePrefStore::OpenError::in_use) << opened.detail;
    other.text("ROLLBACK");
}

}  // namespace
}  // namespace vb
