// Counts (money, stock) in the store: kept within what they can hold, read back never below 0,
// changed by read-and-write in one go so a second writer of the same file loses nothing; and
// the data folder's lock that lets only one copy of the game play on a save.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/store/data_folder_lock.h"
#include "engine/store/memory_pref_store.h"
#include "engine/store/sqlite_pref_store.h"
#include "scratch_dir.h"

namespace vb {
namespace {

using testing_support::ScratchDir;
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(CountsTest, SumsAreHeldBetweenZeroAndTheIntMaximum) {
    struct Row {
        std::int64_t sum;
        std::int32_t kept;
    };
    for (const Row r : {Row{0, 0}, Row{41, 41}, Row{std::int64_t{kMax}, kMax}, Row{std::int64_t{kMax} + 1, kMax},
                        Row{std::int64_t{kMax} + 1450, kMax}, Row{-1, 0}, Row{std::int64_t{kMax} * 2, kMax}}) {
        EXPECT_EQ(clamp_count(r.sum), r.kept) << r.sum;
    }
}

// A stored negative count reads as 0, and the one line says which key, once.
TEST(CountsTest, AStoredNegativeCountReadsZeroAndIsNamedOnce) {
    ScratchDir dir;
    MemoryPrefStore memory;
    auto opened = SqlitePrefStore::open(dir / "prefs.db");
    ASSERT_NE(opened.store, nullptr) << opened.detail;
    for (PrefStore* store : {static_cast<PrefStore*>(&memory), static_cast<PrefStore*>(opened.store.get())}) {
        store->set_int("component23", -7);
        store->set_int("Dollar", 12);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(store->get_count("component23"), 0);
        EXPECT_EQ(store->get_count("component23"), 0);
        EXPECT_EQ(store->get_count("Dollar"), 12);
        EXPECT_EQ(store->get_count("absent"), 0);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("\"component23\""), std::string::npos) << said;
        EXPECT_NE(said.find("-7"), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_EQ(store->get_int("component23", 5), -7) << "the stored value itself is left alone";
    }
}

TEST(CountsTest, ARefusedChangeWritesNothing) {
    ScratchDir dir;
    auto store = SqlitePrefStore::open(dir / "prefs.db").store;
    ASSERT_NE(store, nullptr);
    store->set_int("Dollar", 30);
    const std::string_view keys[] = {"Dollar", "component11"};
    const bool bought = store->change_counts(keys, [](std::span<std::int32_t> c) {
        if (c[0] <= 30) return false;
        c[0] -= 30;
        ++c[1];
        return true;
    });
    EXPECT_FALSE(bought);
    EXPECT_EQ(store->get_int("Dollar"), 30);
    EXPECT_FALSE(store->has_key("component11"));
    // The store goes on taking changes after a refusal: the transaction was closed.
    EXPECT_TRUE(store->change_counts(keys, [](std::span<std::int32_t> c) {
        c[0] += 1;
        return true;
    }));
    EXPECT_EQ(store->get_int("Dollar"), 31);
}

// Two processes with their own connection to one save buy at once: every purchase is charged
// exactly once, and the parts match the money spent.
TEST(CountsTest, TwoWritersBuyingAtOnceLoseNoPurchase) {
    ScratchDir dir;
    const std::filesystem::path file = dir / "prefs.db";
    constexpr int kEach = 1500;
    constexpr std::int32_t kStart = 1'000'000;
    SqlitePrefStore::open(file).store->set_int("Dollar", kStart);
    pid_t children[2];
    for (pid_t& child : children) {
        child = fork();
        if (child == 0) {
            auto store = SqlitePrefStore::open(file).store;
            if (!store) _exit(3);
            const std::string_view keys[] = {"Dollar", "component52"};
            int bought = 0;
            for (int i = 0; i < kEach; ++i) {
                bought += store->change_counts(keys, [](std::span<std::int32_t> c) {
                    if (c[0] <= 30) return false;
                    c[0] -= 30;
                    c[1] = clamp_count(std::int64_t{c[1]} + 1);
                    return true;
                });
            }
            _exit(bought == kEach && store->persistent() ? 0 : 1);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    auto store = SqlitePrefStore::open(file).store;
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->get_int("component52"), 2 * kEach);
    EXPECT_EQ(store->get_int("Dollar"), kStart - 30 * 2 * kEach);
}

TEST(DataFolderLockTest, OneHolderAtATimeAndFreeOnceLetGo) {
    ScratchDir dir;
    const std::filesystem::path data = dir / "data";
    std::string said;
    auto first = DataFolderLock::take(data, &said);
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(first->held());
    EXPECT_EQ(said, "");
    EXPECT_TRUE(std::filesystem::is_regular_file(data / kDataFolderLockName));

    auto second = DataFolderLock::take(data, &said);
    EXPECT_FALSE(second.has_value());
    EXPECT_NE(said.find("another copy of Voltbench"), std::string::npos) << said;
    EXPECT_NE(said.find(data.string()), std::string::npos) << said;
    EXPECT_NE(said.find("--data-dir"), std::string::npos) << "what to do: " << said;
    EXPECT_EQ(said.find('\n'), std::string::npos) << "one line";

    EXPECT_TRUE(DataFolderLock::take(dir / "other", &said).has_value()) << "another folder is free";
    first.reset();
    EXPECT_TRUE(DataFolderLock::take(data, &said).has_value()) << "free once the holder lets go";
}

// A holder that dies never locks the player out: the kernel lets go of its lock.
TEST(DataFolderLockTest, AKilledHolderLetsGo) {
    ScratchDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        auto lock = DataFolderLock::take(dir.path(), nullptr);
        (void)!write(ready[1], lock ? "y" : "n", 1);
        pause();
        _exit(0);
    }
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(answer, 'y');
    std::string said;
    EXPECT_FALSE(DataFolderLock::take(dir.path(), &said).has_value()) << "held by the child";
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(DataFolderLock::take(dir.path(), &said).has_value()) << said;
}

// No folder can be known, or none made: nothing to share, so nothing is refused.
TEST(DataFolderLockTest, AFolderThatCannotHoldALockIsNotRefused) {
    ScratchDir dir;
    testing_support::write_bytes(dir / "file", "x");
    std::string said;
    for (const std::filesystem::path& where : {std::filesystem::path(), dir / "file" / "data"}) {
        auto lock = DataFolderLock::take(where, &said);
        ASSERT_TRUE(lock.has_value()) << where;
        EXPECT_FALSE(lock->held());
    }
}

}  // namespace
}  // namespace vb
