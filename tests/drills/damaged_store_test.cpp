// Damaged store files, one row each: the game says what is wrong in one clear message, plays
// (tap to play works, a value saved reads back), and nothing saved before is destroyed: the old
// bytes are still in place or kept aside unchanged.
#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/core/scenario_runner.h"
#include "app/core/session.h"
#include "core/GlobalValues.h"
#include "drill_support.h"
#include "engine/core/world.h"
#include "engine/store/sqlite_pref_store.h"

namespace vb::drills {
namespace {

namespace fs = std::filesystem;

std::string read_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// next step looks at it.
void write_bytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// sqlite3_open creates a missing file, which the ForeignSqlite row relies on. A failed ASSERT
// leaves only this helper, not the test that called it.
void run_sql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A save as the game leaves it: a balance, stock and a name.
void write_real_save(const fs::path& file) {
    // The store lives only in this function, so the file is closed before a row starts to damage
    // it.
    auto store = SqlitePrefStore::open(file).store;
    ASSERT_NE(store, nullptr);
    store->set_int("Dollar", 4321);
    // Writes component11 to component61 with the values 1 to 6; the test later looks for
    // component61 = 6.
    for (int c = 1; c <= 6; ++c) store->set_int("component" + std::to_string(c) + "1", c);
    store->set_text("UserName", "Ada");
    // 200 texts of 100 bytes make at least 20000 bytes, so cutting the file to a few thousand is
    // sure to lose stored data.
    for (int i = 0; i < 200; ++i) store->set_text("filler" + std::to_string(i), std::string(100, 'f'));
}

// Root reads and writes through permission bits; for the read-only rows the drill gives that up
// for the length of one row, as any player's account would not have it.
class WithoutPermissionOverride {
public:
    WithoutPermissionOverride() {
        // Version 3 of the capability call fills two structs of 32 bits each, hence the arrays of
        // two.
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        // These three capabilities have numbers below 32, so they sit in the first struct. Only
        // the effective set is reduced; the permitted set keeps them, which is what lets the
        // destructor raise them again.
        for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) reduced[0].effective &= ~(1u << cap);
        active_ = syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~WithoutPermissionOverride() {
        if (active_) syscall(SYS_capset, &header_, saved_);
    }

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool active_ = false;
};

// One row of the table: how to spoil the folder, and what the game must then say and do with the
// old file.
struct Damage {
    const char* name;
    std::function<void(const fs::path& data)> make;  // data: the folder the game is given
    const char* said;                                // a piece of the message
    bool kept_aside;                                 // the old file is moved aside, a fresh save starts
    bool drops_permissions = false;
};

const Damage kDamages[] = {
    {"Truncated",
     [](const fs::path& d) {
         write_real_save(d / "prefs.db");
         // Leaves 4608 bytes: the SQLite header at the front survives, but the rest of the save is
         // gone.
         fs::resize_file(d / "prefs.db", 4096 + 512);
     },
     "could not be read", true},
    {"Zeros", [](const fs::path& d) { write_bytes(d / "prefs.db", std::string(16384, '\0')); }, "could not be read",
     true},
    {"RandomBytes",
     [](const fs::path& d) {
         // The fixed seed gives the same bytes on each run, so a failure can be repeated.
         std::mt19937 random(5);
         std::string bytes(20000, ' ');
         for (char& c : bytes) c = static_cast<char>(random());
         write_bytes(d / "prefs.db", bytes);
     },
     "could not be read", true},
    {"RandomBytesAfterAGoodHeader",
     [](const fs::path& d) {
         write_real_save(d / "prefs.db");
         std::string bytes = read_bytes(d / "prefs.db");
         std::mt19937 random(9);
         // The first 100 bytes are SQLite's file header. Keeping them makes the file pass as a
         // database until its contents are read.
         for (std::size_t i = 100; i < bytes.size(); ++i) bytes[i] = static_cast<char>(random());
         write_bytes(d / "prefs.db", bytes);
     },
     "could not be read", true},
    {"ForeignSqlite",
     [](const fs::path& d) { run_sql(d / "prefs.db", "CREATE TABLE scores (name TEXT, points INT);"); },
     "some other program", true},
    {"OurIdMalformedTable",
     [](const fs::path& d) {
         write_real_save(d / "prefs.db");
         // Starting from a real save keeps everything else the store put in the file, so the prefs
         // table alone is out of shape.
         run_sql(d / "prefs.db",
                 "DROP TABLE prefs; CREATE TABLE prefs (key TEXT NOT NULL, kind TEXT NOT NULL, value);"
                 "INSERT INTO prefs VALUES ('Dollar', 'int', 4321);");
     },
     "malformed", true},
    {"WrongTypes",
     [](const fs::path& d) {
         write_real_save(d / "prefs.db");
         run_sql(d / "prefs.db",
                 "PRAGMA ignore_check_constraints = 1;"
                 "UPDATE prefs SET value = -1099511627776 WHERE key = 'Dollar';"
                 "UPDATE prefs SET value = 'many' WHERE key = 'component11';");
     },
     "\"Dollar\"", false},
    {"ReadOnlyFile",
     [](const fs::path& d) {
         write_real_save(d / "prefs.db");
         fs::permissions(d / "prefs.db", fs::perms::owner_read | fs::perms::group_read);
     },
     "the file is read-only", false, true},
    {"ReadOnlyFolder",
     [](const fs::path& d) {
         write_real_save(d / "prefs.db");
         // Without the write bit no new file can be made in the folder, so neither a journal
         // beside the save nor a moved copy is possible.
         fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec);
     },
     "Make that folder writable", false, true},
    {"Directory",
     [](const fs::path& d) {
         fs::create_directory(d / "prefs.db");
         // A file inside shows later that the folder was moved with its contents.
         write_bytes(d / "prefs.db" / "notes.txt", "mine");
     },
     "is a folder, not a file", true},
    {"Fifo", [](const fs::path& d) { ASSERT_EQ(mkfifo((d / "prefs.db").c_str(), 0600), 0); }, "named pipe", true},
};

// The first minute of a game: it starts, the tap to play takes, and a value saved reads back.
constexpr const char* kPlay =
    "wait 1\n"
    "expect-scene \"Game Scene\"\n"
    "click GameManager.TapToPlayObj\n"
    "expect-global isGamePlay true\n"
    "wait 2\n"
    "set-pref drill int 77\n"
    "expect-pref drill 77\n"
    "expect-global Dollar >= 0\n";

struct Played {
    int code = -1;
    std::string out, err;
};

// Runs the game inside the test process, so a capability given up by the caller counts for it too.
Played play(const fs::path& data) {
    app::Options options;
    options.headless = true;
    options.data_dir = data.string();
    options.scene = "Game Scene";
    options.seed = 3;
    options.executable = VB_VOLTBENCH;
    Played p;
    ::testing::internal::CaptureStderr();
    {
        // The session ends with this block, before the captured stderr is fetched: messages from
        // its teardown are included, and the store is closed when the caller inspects the files.
        auto session = app::make_session(options);
        session->world->load_scene("Game Scene");
        std::ostringstream out, err;
        p.code = app::run_scenario_text(*session->world, "play.vbs", kPlay, out, err);
        p.out = out.str();
        p.err = err.str();
    }
    // Joins the process's stderr with the script runner's errors, so the check for a single
    // message covers both.
    p.err = ::testing::internal::GetCapturedStderr() + p.err;
    return p;
}

std::vector<fs::path> kept_aside(const fs::path& data) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        // SQLite's -wal and -shm companions are left out, so one save moved aside counts once.
        if (name.starts_with("prefs.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
            found.push_back(entry.path());
    }
    return found;
}

class DamagedStoreDrill : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedStoreDrill, SaysWhatIsWrongPlaysOnAndDestroysNothing) {
    const Damage& d = GetParam();
    DrillDir dir("vbdamage");
    const fs::path data = dir.path() / "data";
    fs::create_directory(data);
    d.make(data);
    const fs::path file = data / "prefs.db";
    // Only a regular file is read back: opening the named pipe for reading would block with no
    // writer, and a folder has no bytes to compare.
    const bool regular = fs::is_regular_file(file);
    const std::string before = regular ? read_bytes(file) : std::string();

    Played p;
    {
        // Rights are dropped only for the rows that ask for it, and come back at the end of the
        // block, before the checks touch the files.
        std::optional<WithoutPermissionOverride> plain_user;
        if (d.drops_permissions) plain_user.emplace();
        p = play(data);
    }
    // Undoes the ReadOnlyFolder row, so the save can be reopened below and the drill's folder
    // removed.
    fs::permissions(data, fs::perms::owner_all);

    EXPECT_EQ(p.code, app::kScenarioPassed) << p.out << p.err;
    EXPECT_NE(p.err.find(d.said), std::string::npos) << p.err;
    // Exactly one newline means exactly one line of output; a second warning about the same damage
    // fails here.
    EXPECT_EQ(std::count(p.err.begin(), p.err.end(), '\n'), 1) << "one message:\n" << p.err;
    EXPECT_NE(p.err.find("voltbench: "), std::string::npos) << p.err;
    // Advice to make the folder writable fits a single row, so in the others it must not appear.
    if (!std::string_view(d.said).starts_with("Make that folder")) {
        EXPECT_EQ(p.err.find("folder writable"), std::string::npos) << "advice that does not fit:\n" << p.err;
    }

    if (d.kept_aside) {
        const auto kept = kept_aside(data);
        // Stops the test here when the count is wrong, since the next lines index kept[0].
        ASSERT_EQ(kept.size(), 1u) << p.err;
        EXPECT_NE(p.err.find(kept[0].string()), std::string::npos) << "the message says where: " << p.err;
        if (regular) {
            EXPECT_EQ(read_bytes(kept[0]), before) << "kept byte for byte";
        }
        if (fs::is_directory(kept[0])) {
            EXPECT_EQ(read_bytes(kept[0] / "notes.txt"), "mine");
        }
        EXPECT_TRUE(fs::is_regular_file(file)) << "a fresh save took its place";
    } else {
        EXPECT_TRUE(kept_aside(data).empty());
        auto reopened = SqlitePrefStore::open(file);
        ASSERT_NE(reopened.store, nullptr) << reopened.detail;
        EXPECT_EQ(reopened.store->get_text("UserName"), "Ada") << "the save is still there";
        // component61 is used because the WrongTypes row spoils component11 and Dollar.
        EXPECT_EQ(reopened.store->get_int("component61"), 6);
        EXPECT_EQ(reopened.store->get_text("filler199"), std::string(100, 'f'));
    }
}

// The row name becomes part of the test name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Store, DamagedStoreDrill, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// Another copy holds the file locked: it says so, plays in memory and leaves the file alone.
TEST(DamagedStoreDrillLocked, FileHeldByAnotherProgramIsSaidToBeInUse) {
    DrillDir dir("vblocked");
    const fs::path data = dir.path() / "data";
    fs::create_directory(data);
    write_real_save(data / "prefs.db");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((data / "prefs.db").c_str(), &other), SQLITE_OK);
    // BEGIN EXCLUSIVE takes the lock at once instead of at the first write, so the file is already
    // held when the game opens it.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    const Played p = play(data);
    // The lock must be released before the last check opens the file again.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(p.code, app::kScenarioPassed) << p.out << p.err;
    EXPECT_NE(p.err.find("in use by another program"), std::string::npos) << p.err;
    EXPECT_EQ(p.err.find("writable"), std::string::npos) << p.err;
    EXPECT_TRUE(kept_aside(data).empty());
    EXPECT_EQ(SqlitePrefStore::open(data / "prefs.db").store->get_int("Dollar"), 4321);
}

// A disk that fills up while the game plays: a small tmpfs in a mount namespace of a child
// process of its own. Values saved before the disk filled stay; the game says to free space.
TEST(DamagedStoreDrillFullDisk, ValuesSavedBeforeTheDiskFilledStay) {
    DrillDir dir("vbfull");
    const fs::path mount_point = dir.path() / "disk";
    fs::create_directory(mount_point);
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        // Reports through the pipe and leaves with _exit, so the child neither runs destructors,
        // which would remove the parent's folder, nor carries on with the test run. Exit codes: 0
        // for ok, 3 for skip, 1 for a failure.
        auto say = [&](const std::string& text) {
            (void)!write(report[1], text.data(), text.size());
            _exit(text.starts_with("ok") ? 0 : text.starts_with("skip") ? 3 : 1);
        };
        // Tries a plain mount namespace first, which needs privileges; the second form adds a user
        // namespace, which can grant them to an ordinary account.
        const bool own_ns = unshare(CLONE_NEWNS) == 0 || unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0;
        if (!own_ns) say("skip: no mount namespace");
        // Made private so that the tmpfs does not show up outside the child's namespace.
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
        if (mount("tmpfs", mount_point.c_str(), "tmpfs", 0, "size=256k") != 0) say("skip: cannot mount a tmpfs");
        const fs::path file = mount_point / "prefs.db";
        int saved = 0;
        std::string message;
        {
            auto store = SqlitePrefStore::open(file).store;
            if (!store) say("fail: no store on the empty disk");
            ::testing::internal::CaptureStderr();
            // Ends when a write makes the store stop being persistent. At 200 bytes a value, 256k
            // is full after about 1300 at the latest, so 100000 is only a guard against looping
            // on.
            for (; saved < 100000 && store->persistent(); ++saved) {
                std::string key = "k";
                key += std::to_string(saved);
                store->set_text(key, std::string(200, 'x'));
            }
            // Written after the disk filled: the value must still read back while this store is
            // open.
            store->set_int("Dollar", 1);
            message = ::testing::internal::GetCapturedStderr();
            if (store->get_int("Dollar") != 1) say("fail: a refused write does not read back");
        }
        if (message.find("Free some disk space") == std::string::npos) say("fail: message: " + message);
        // The last write was refused; every one before it must be in the file.
        auto reopened = SqlitePrefStore::open(file);
        if (reopened.store) {
            // With saved = 900 the refused key is k899, so k0 to k898 are checked.
            for (int i = 0; i + 1 < saved; ++i) {
                std::string key = "k";
                key += std::to_string(i);  // piece by piece: GCC 12 warns falsely on "k" + a temporary
                if (reopened.store->get_text(key) != std::string(200, 'x')) say("fail: lost " + key);
            }
        } else if (reopened.error != SqlitePrefStore::OpenError::no_space) {
            say("fail: reopening on the full disk gave " + reopened.detail);
        }
        say("ok " + std::to_string(saved) + " values saved before the disk filled");
    }
    // With the parent's write end closed, the read loop below ends when the child exits.
    close(report[1]);
    std::string said;
    char buffer[512];
    for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Where the system allows no namespace or tmpfs, the drill counts as skipped and not as
    // failed.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3) GTEST_SKIP() << said;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
    std::printf("full disk: %s\n", said.c_str());
}

}  // namespace
}  // namespace vb::drills
