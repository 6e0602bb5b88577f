// Two copies of the game started at once on one data folder, round after round: exactly one
// plays and the other is turned away with one line and exit 2; the one that plays buys parts,
// and no purchase it reported is lost, and the money spent always matches the parts gained. In
// some rounds the one that plays is killed at a random moment: its lock goes with it, and the
// next round starts as freely as the first.
//
// Short form in ctest; long form by hand: VB_TWO_COPIES_ROUNDS=500 drill_tests --gtest_filter='TwoCopies*'
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "child_process.h"
#include "drill_support.h"
#include "engine/store/sqlite_pref_store.h"

namespace vb::drills {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kPurchasesPerRound = 30;
constexpr int kPrice = 30;
constexpr std::int32_t kStartBalance = 10'000'000;
constexpr const char* kPart = "component52";

// Through the desktop's shop, as a player buys: item 2 of the disks, again and again, each
// purchase said once it is done.
std::string buying_script() {
    std::ostringstream s;
    s << "set-pref firstTime int 1\n"
         "click TapToPlayObj\n"
         "aim GameManager.UserPC\n"
         "click GameManager.Interactor\n"
         "click userPCBtn\n"
         "wait 1\n"
         "click ScreenBtn\n"
         "click OnClickShopBtn\n"
         "wait 0.5\n"
         "click Shop_Inventory.BtnsPnl/HD\n"
         "wait 1.2\n";
    for (int i = 0; i < kPurchasesPerRound; ++i) {
        s << "click \"Items/5/2/OnClickBuyBtn\"\nwait 0.6\nclick BuyOnDollar\nsay \"bought\"\nwait 0.6\n";
    }
    return s.str();
}

std::vector<std::string> game(const fs::path& data, const fs::path& script, int seed) {
    return {VB_VOLTBENCH,         "--headless", "--scene",     "Game Scene", "--seed",
            std::to_string(seed), "--data-dir", data.string(), "--script",   script.string()};
}

struct Saved {
    std::int32_t dollars = 0;
    std::int32_t parts = 0;
};

Saved read_save(const fs::path& data) {
    auto opened = SqlitePrefStore::open(data / "prefs.db");
    EXPECT_NE(opened.store, nullptr) << opened.detail;
    if (!opened.store) return {};
    return {opened.store->get_int("Dollar"), opened.store->get_int(kPart)};
}

long count_lines(const std::string& text, const std::string& line) {
    long n = 0;
    std::istringstream lines(text);
    for (std::string l; std::getline(lines, l);) n += l == line;
    return n;
}

TEST(TwoCopiesDrill, ExactlyOnePlaysAndNoPurchaseIsLost) {
    const bool long_form = std::getenv("VB_TWO_COPIES_ROUNDS") != nullptr;
    const long rounds = knob("VB_TWO_COPIES_ROUNDS", 12);
    const auto budget = long_form ? std::chrono::hours(24) : std::chrono::seconds(8);
    std::mt19937 random(static_cast<std::uint32_t>(knob("VB_TWO_COPIES_SEED", 28)));

    DrillDir dir("vbtwo");
    const fs::path data = dir.path() / "data";
    const fs::path script = dir.path() / "buy.vbs";
    std::ofstream(script) << buying_script();
    {
        fs::create_directories(data);
        auto store = SqlitePrefStore::open(data / "prefs.db").store;
        ASSERT_NE(store, nullptr);
        store->set_int("Dollar", kStartBalance);
        store->set_int(kPart, 0);
    }

    long reported = 0, lost = 0, killed = 0, refused_lines = 0, checked = 0;
    Saved before = read_save(data);
    const auto started = Clock::now();
    long round = 0;
    for (; round < rounds && Clock::now() - started < budget; ++round) {
        // Either copy may be the first to start; both start at once.
        const bool kill_it = random() % 3 == 0;
        ChildProcess a(game(data, script, int(round)));
        ChildProcess b(game(data, script, int(round) + 1000));
        ASSERT_TRUE(a.started() && b.started());
        if (kill_it) {
            // Once one has gone (turned away, or done), the other is killed at a random moment.
            bool a_open = true, b_open = true;
            while (a_open && b_open) {
                a_open = a.pump(std::chrono::microseconds(500));
                b_open = b.pump(std::chrono::microseconds(500));
            }
            const auto at = Clock::now() + std::chrono::milliseconds(random() % 60);
            while (Clock::now() < at && (a_open || b_open)) {
                if (a_open) a_open = a.pump(std::chrono::microseconds(500));
                if (b_open) b_open = b.pump(std::chrono::microseconds(500));
            }
            a.kill_now();
            b.kill_now();
        }
        const int code_a = a.finish();
        const int code_b = b.finish();

        const bool a_played = code_a != 2;
        const bool b_played = code_b != 2;
        EXPECT_NE(a_played, b_played) << "round " << round << ": exactly one plays (exits " << code_a << ", " << code_b
                                      << ")\n"
                                      << a.err() << b.err();
        if (a_played == b_played) break;
        ChildProcess& player = a_played ? a : b;
        ChildProcess& turned_away = a_played ? b : a;
        const int code = a_played ? code_a : code_b;
        if (code == -SIGKILL) {
            ++killed;
        } else {
            EXPECT_EQ(code, 0) << "round " << round << "\n" << player.err();
        }
        EXPECT_EQ(player.err(), "") << "round " << round;
        const std::string& said = turned_away.err();
        EXPECT_NE(said.find("another copy of Voltbench is already playing"), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "one line: " << said;
        EXPECT_EQ(turned_away.out(), "") << "the one turned away plays nothing";
        refused_lines += count_lines(said, said.substr(0, said.find('\n')));

        const long bought = count_lines(player.out(), "bought");
        const Saved after = read_save(data);
        const long parts = after.parts - before.parts;
        const long spent = long(before.dollars) - after.dollars;
        EXPECT_EQ(spent, parts * kPrice) << "round " << round << ": money and parts match";
        // Killed between a purchase and its report, the save may hold one more than was said.
        EXPECT_GE(parts, bought) << "round " << round << ": a reported purchase is in the save";
        EXPECT_LE(parts, code == -SIGKILL ? bought + 1 : bought) << "round " << round;
        if (code != -SIGKILL) {
            EXPECT_EQ(bought, kPurchasesPerRound) << "round " << round;
        }
        lost += std::max(0L, bought - parts);
        reported += bought;
        checked += bought + 2;  // each reported purchase, the balance and the part count
        before = after;
        if (::testing::Test::HasFailure()) break;
    }
    const Saved end = read_save(data);
    EXPECT_EQ(long(kStartBalance) - end.dollars, long(end.parts) * kPrice) << "over the whole drill";
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    std::printf(
        "two copies drill: %ld rounds, %ld refused with one line, %ld killed while playing, %ld purchases "
        "reported, %d saved, %ld values checked, %ld lost, %.1f s\n",
        round, refused_lines, killed, reported, end.parts, checked, lost, seconds);
    EXPECT_GT(round, 0);
}

}  // namespace
}  // namespace vb::drills
