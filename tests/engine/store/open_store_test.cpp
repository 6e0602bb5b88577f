// Finding the data folder and getting the best store it allows, whatever state the file is in.
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/store/open_store.h"
#include "engine/store/sqlite_pref_store.h"
#include "scratch_dir.h"

namespace vb {
namespace {

namespace fs = std::filesystem;
using testing_support::read_bytes;
using testing_support::ScratchDir;
using testing_support::write_bytes;

// Opens the file over its own SQLite connection and closes it again, so no lock or open log is
// left when the store under test comes next. sqlite3_open creates a missing file, which the
// ForeignDatabase case relies on. ASSERT_EQ returns from this helper alone: a failed open is
// recorded, but the calling test goes on.
void run_sql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // sqlite3_exec runs every statement in the string, so a case can drop a table and create
    // another in one call.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The store closes when this function returns, so the caller finds a finished file that it can cut
// short or edit. Keys run from "key0" to "key" + (keys - 1), each with 200 bytes of text, so the
// file grows with the count.
void write_real_save(const fs::path& file, int keys) {
    auto store = SqlitePrefStore::open(file).store;
    ASSERT_NE(store, nullptr);
    for (int i = 0; i < keys; ++i) store->set_text("key" + std::to_string(i), std::string(200, 'v'));
}

// Matches by prefix, so a log moved aside together with its database is counted too. Directory
// order is unspecified: a test that cares which file comes first has to sort the result.
std::vector<fs::path> kept_files(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().starts_with("prefs.db.corrupt-")) found.push_back(entry.path());
    return found;
}

// One way of spoiling a save. The name becomes the last part of the test's name, so it has to be
// unique and made of letters and digits. The function is given a path where nothing exists yet and
// must leave a file that is not empty.
struct DamagedSave {
    const char* name;
    std::function<void(const fs::path& file)> make;
};

class DamagedSaveTest : public ::testing::TestWithParam<DamagedSave> {};

TEST_P(DamagedSaveTest, IsKeptAsideAndAFreshSaveStarts) {
    ScratchDir dir;
    const fs::path file = dir / "prefs.db";
    GetParam().make(file);
    // Read before the store is opened, because afterwards this path holds the fresh save instead.
    const std::string original = read_bytes(file);
    ASSERT_FALSE(original.empty());

    std::string warning;
    ::testing::internal::CaptureStderr();
    auto store = open_pref_store(dir.path(), &warning);
    // The capture is ended before the first assertion that could leave the test, so that stderr is
    // not left redirected.
    const std::string printed = ::testing::internal::GetCapturedStderr();

    ASSERT_NE(store, nullptr);
    // A store held in memory would also be non-null; persistent() is what tells the fresh file
    // from that fallback.
    EXPECT_TRUE(store->persistent());
    const auto kept = kept_files(dir.path());
    // ASSERT rather than EXPECT, since the lines below index kept[0].
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(read_bytes(kept[0]), original) << "the damaged file is kept byte for byte";

    // The player has to learn both where the damage was and where the old file went, so both paths
    // must be in the message.
    EXPECT_NE(warning.find(file.string()), std::string::npos) << warning;
    EXPECT_NE(warning.find(kept[0].string()), std::string::npos) << warning;
    EXPECT_NE(printed.find(warning), std::string::npos) << "stderr said: " << printed;
    // Counting newlines pins the whole report to a single line, even where the damage could be
    // noticed at more than one step.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << "one message: " << printed;

    // "key0" is what write_real_save stores first, so its absence shows that nothing was carried
    // over from the damaged file.
    EXPECT_FALSE(store->has_key("key0"));
    store->set_int("Dollar", 100);
    // Closes the first store, so that the value read below comes from the file and not from an
    // object still open.
    store.reset();
    std::string second_warning;
    auto reopened = open_pref_store(dir.path(), &second_warning);
    EXPECT_EQ(second_warning, "");
    EXPECT_EQ(reopened->get_int("Dollar"), 100);
    // Still one kept file: the fresh save was accepted as it is on the second open and not moved
    // aside in turn.
    EXPECT_EQ(kept_files(dir.path()).size(), 1u);
}

// The cases go from bytes that are no database at all to databases that open well but hold the
// wrong tables. The last argument turns each case's name into the test's suffix, for example
// ".../GarbageBytes".
INSTANTIATE_TEST_SUITE_P(
    Store, DamagedSaveTest,
    ::testing::Values(
        DamagedSave{"GarbageBytes",
                    [](const fs::path& file) { write_bytes(file, std::string(5000, '\x5a') + "not sqlite"); }},
        DamagedSave{"TextFile", [](const fs::path& file) { write_bytes(file, "Dollar=100\nGlow=1\n"); }},
        DamagedSave{"Truncated",
                    [](const fs::path& file) {
                        write_real_save(file, 300);
                        // 300 values of 200 bytes take at least 60000 bytes, and the cut leaves 3
                        // * 4096 + 100 = 12388. The start of the file is intact, so it still looks
                        // like a database and only its later content is missing.
                        fs::resize_file(file, 3 * 4096 + 100);
                    }},
        DamagedSave{"ForeignDatabase",
                    [](const fs::path& file) { run_sql(file, "CREATE TABLE scores (name TEXT, points INT);"); }},
        DamagedSave{"OurFileWithoutItsTable",
                    [](const fs::path& file) {
                        write_real_save(file, 1);
                        // Dropping the table leaves a valid database whose header is still the one
                        // the store wrote, so the missing table is the only sign of damage.
                        run_sql(file, "DROP TABLE prefs;");
                    }},
        DamagedSave{"OurFileWithOtherColumns",
                    [](const fs::path& file) {
                        write_real_save(file, 1);
                        // The table has the right name and key, but "amount" stands where the
                        // store's kind and value columns belong. Checking for the table's name
                        // alone would let this through.
                        run_sql(file, "DROP TABLE prefs; CREATE TABLE prefs (key TEXT PRIMARY KEY, amount INT);");
                    }},
        DamagedSave{"OurFileWithoutTheKeyConstraint",
                    [](const fs::path& file) {
                        write_real_save(file, 1);
                        // Column names and even the row look right here; just the primary key is
                        // gone. Without it nothing in the table stops one key from having two
                        // rows, so the file is refused although its "Dollar" could be read.
                        run_sql(file,
                                "DROP TABLE prefs; CREATE TABLE prefs (key TEXT NOT NULL, kind TEXT NOT NULL, value);"
                                "INSERT INTO prefs VALUES ('Dollar', 'int', 100);");
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OpenStore, FolderOrPipeInItsPlaceIsMovedAsideAndAFreshSaveStarts) {
    // The maker is a plain function pointer, which works because the lambdas below capture
    // nothing. The last field is the phrase the warning must contain.
    struct Case {
        const char* what;
        void (*make)(const fs::path&);
        const char* said;
    };
    const Case cases[] = {
        {"folder",
         [](const fs::path& f) {
             fs::create_directory(f);
             // The folder gets some content so the test can show that it was moved whole and not
             // emptied or recreated.
             write_bytes(f / "inside", "kept");
         },
         "is a folder"},
        {"pipe", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }, "is a named pipe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        c.make(dir / "prefs.db");
        std::string warning;
        ::testing::internal::CaptureStderr();
        auto store = open_pref_store(dir.path(), &warning);
        ::testing::internal::GetCapturedStderr();
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->persistent());
        EXPECT_NE(warning.find(c.said), std::string::npos) << warning;
        // Advice about write permission belongs to a place that cannot be written; here the place
        // was usable once the obstacle had been moved.
        EXPECT_EQ(warning.find("writable"), std::string::npos) << "no advice that does not fit: " << warning;
        const auto kept = kept_files(dir.path());
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_FALSE(fs::is_regular_file(kept[0]));
        // Only the folder is looked into. Opening the kept pipe for reading would wait for a
        // writer that never comes.
        if (fs::is_directory(kept[0])) {
            EXPECT_EQ(read_bytes(kept[0] / "inside"), "kept");
        }
    }
}

// SQLite finds a log by the database's name plus "-wal". A stale log left in place would sit
// beside the fresh prefs.db under exactly the name SQLite looks for, so both files have to move.
TEST(OpenStore, LeftoverLogOfADamagedFileTravelsWithIt) {
    ScratchDir dir;
    write_bytes(dir / "prefs.db", "garbage");
    write_bytes(dir / "prefs.db-wal", "stale log");
    std::string warning;
    ::testing::internal::CaptureStderr();
    auto store = open_pref_store(dir.path(), &warning);
    ::testing::internal::GetCapturedStderr();

    auto kept = kept_files(dir.path());
    // The database's new name is a prefix of its log's name, so sorting puts the database at
    // kept[0] and the log at kept[1].
    std::sort(kept.begin(), kept.end());
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(read_bytes(kept[0]), "garbage");
    // The suffix stays at the very end of the new name, so the kept pair still belongs together
    // for SQLite.
    EXPECT_EQ(kept[1].string(), kept[0].string() + "-wal");
    EXPECT_EQ(read_bytes(kept[1]), "stale log");
    store->set_int("Dollar", 3);
    EXPECT_EQ(store->get_int("Dollar"), 3);
}

// The two rounds normally run within one second, so a name made from the time in seconds alone
// would come out the same twice. The store returned in each round is dropped at once, which closes
// prefs.db before the next round spoils it again.
TEST(OpenStore, SecondDamageInTheSameSecondGetsItsOwnName) {
    ScratchDir dir;
    for (int round = 0; round < 2; ++round) {
        write_bytes(dir / "prefs.db", "garbage " + std::to_string(round));
        ::testing::internal::CaptureStderr();
        open_pref_store(dir.path());
        ::testing::internal::GetCapturedStderr();
    }
    const auto kept = kept_files(dir.path());
    ASSERT_EQ(kept.size(), 2u);
    // "garbage 0" and "garbage 1" must both survive; equal contents would mean that one had been
    // lost.
    EXPECT_NE(read_bytes(kept[0]), read_bytes(kept[1]));
}

// SQLite takes a file of zero bytes for a new database, so an empty file is a normal start and not
// damage: nothing is moved and nothing is said.
TEST(OpenStore, HealthyOrEmptyFileOpensQuietly) {
    for (bool empty_file : {false, true}) {
        ScratchDir dir;
        if (empty_file)
            write_bytes(dir / "prefs.db", "");
        else
            write_real_save(dir / "prefs.db", 2);
        // Starts non-empty to show that a quiet open clears the caller's string and does not just
        // leave it alone.
        std::string warning = "stale";
        ::testing::internal::CaptureStderr();
        auto store = open_pref_store(dir.path(), &warning);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(warning, "");
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->persistent());
        // write_real_save with 2 keys stores "key0" and "key1", so "key1" is there for the real
        // save and absent for the empty file.
        EXPECT_EQ(store->has_key("key1"), !empty_file);
        EXPECT_TRUE(kept_files(dir.path()).empty());
    }
}

// Three folder levels are missing at once, so creating just the last one would not be enough. The
// call also leaves out the warning argument, which is optional.
TEST(OpenStore, CreatesAMissingDataFolder) {
    ScratchDir dir;
    const fs::path nested = dir / "a/b/voltbench";
    auto store = open_pref_store(nested);
    EXPECT_TRUE(store->persistent());
    EXPECT_TRUE(fs::exists(nested / "prefs.db"));
}

TEST(OpenStore, UnwritablePlaceFallsBackToMemoryAndSaysWhatToDo) {
    ScratchDir dir;
    write_bytes(dir / "a-file", "x");
    // This fails for every user, root included; taking away write permission would not stop a test
    // run as root.
    const fs::path impossible = dir / "a-file" / "voltbench";  // a folder below a plain file

    std::string warning;
    ::testing::internal::CaptureStderr();
    auto store = open_pref_store(impossible, &warning);
    const std::string printed = ::testing::internal::GetCapturedStderr();

    ASSERT_NE(store, nullptr);
    // The fallback has to admit that it will not last, so that callers can tell it from a real
    // save.
    EXPECT_FALSE(store->persistent());
    EXPECT_NE(warning.find(impossible.string()), std::string::npos) << warning;
    EXPECT_NE(warning.find("--data-dir"), std::string::npos) << warning;
    EXPECT_NE(printed.find(warning), std::string::npos);
    store->set_int("Dollar", 100);
    EXPECT_EQ(store->get_int("Dollar"), 100) << "the game goes on with values held in memory";
}

TEST(OpenStore, SaveFromANewerGameIsLeftUntouched) {
    ScratchDir dir;
    write_real_save(dir / "prefs.db", 1);
    // user_version is a number in the file's header that SQLite leaves to the application. Any
    // value above the one the store writes would do here.
    run_sql(dir / "prefs.db", "PRAGMA user_version = 7;");
    // run_sql has closed its connection by now, so these bytes already include the new version.
    const std::string before = read_bytes(dir / "prefs.db");
    std::string warning;
    ::testing::internal::CaptureStderr();
    auto store = open_pref_store(dir.path(), &warning);
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(store->persistent());
    EXPECT_NE(warning.find("newer version"), std::string::npos) << warning;
    EXPECT_EQ(read_bytes(dir / "prefs.db"), before);
    // A newer save is good data for another program version, so unlike a damaged one it is neither
    // changed nor moved aside.
    EXPECT_TRUE(kept_files(dir.path()).empty());
}

TEST(OpenStore, NoKnownFolderFallsBackToMemory) {
    std::string warning;
    ::testing::internal::CaptureStderr();
    // The empty path is what resolve_data_dir returns when neither the override nor the
    // environment names a folder.
    auto store = open_pref_store({}, &warning);
    ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(store->persistent());
    EXPECT_NE(warning.find("--data-dir"), std::string::npos) << warning;
}

// Sets or clears an environment variable for one scope.
class EnvVar {
public:
    // The old value is copied before the variable changes, because the pointer from getenv need
    // not stay valid after setenv. A null value unsets the variable. The name is kept as a bare
    // pointer, so it has to outlive this object, as a literal does.
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Puts back exactly what was there: a variable that was unset becomes unset again, not empty.
    ~EnvVar() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    // Empty when the variable was not set, which differs from holding an empty string.
    std::optional<std::string> old_;
};

TEST(ResolveDataDir, FollowsOverrideThenXdgThenHome) {
    struct Case {
        std::optional<std::string> override;
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    // An override is used as given, relative or not, with no folder name added; an empty one
    // counts as none. XDG_DATA_HOME counts only when absolute, so "not/absolute" and "" both move
    // on to HOME. With nothing left, the result is the empty path.
    const Case cases[] = {
        {"/srv/saves", "/xdg", "/home/p", "/srv/saves"},
        {"relative/dir", "/xdg", "/home/p", "relative/dir"},
        {std::nullopt, "/xdg", "/home/p", "/xdg/voltbench"},
        {std::string(), "/xdg", "/home/p", "/xdg/voltbench"},
        {std::nullopt, "not/absolute", "/home/p", "/home/p/.local/share/voltbench"},
        {std::nullopt, "", "/home/p", "/home/p/.local/share/voltbench"},
        {std::nullopt, nullptr, "/home/p", "/home/p/.local/share/voltbench"},
        {std::nullopt, nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        // Both variables are set in every round, and unset where the case has null, so the
        // environment of whoever runs the tests cannot leak in.
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EnvVar home("HOME", c.home);
        EXPECT_EQ(resolve_data_dir(c.override), c.expected)
            << "override=" << c.override.value_or("<none>") << " xdg=" << (c.xdg ? c.xdg : "<unset>")
            << " home=" << (c.home ? c.home : "<unset>");
    }
}

}  // namespace
}  // namespace vb
