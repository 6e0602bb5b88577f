// The save store under SIGKILL: a headless game writes saved values in a loop and says what it
// has saved; it is killed at a random moment and started again on the same folder, and every
// value it said it had saved must be there, with the store opening without a word.
//
// Short form in ctest; long form by hand: VB_KILL_ROUNDS=1000 drill_tests --gtest_filter='Kill*'
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "child_process.h"
#include "drill_support.h"

namespace vb::drills {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWritesPerRound = 120;

struct Ledger {
    std::map<std::string, std::string> saved;  // key -> value the game said it had saved
    long dollar_reported = 0;                  // the last balance it said it had saved
    long dollar_written = 0;                   // the largest it may have written since
};

// One round's script: ints, texts and a growing balance, each write followed by its report.
std::string writing_script(int round, Ledger& ledger) {
    std::ostringstream s;
    for (int i = 0; i < kWritesPerRound; ++i) {
        const std::string key = "drill." + std::to_string(round) + "." + std::to_string(i);
        if (i % 10 == 9) {
            ledger.dollar_written += 1 + i;
            s << "set-pref Dollar int " << ledger.dollar_written << "\nsay \"saved Dollar " << ledger.dollar_written
              << "\"\n";
        } else if (i % 3 == 0) {
            s << "set-pref " << key << " text \"v " << round << "-" << i << "\"\nsay \"saved " << key << " \\\"v "
              << round << "-" << i << "\\\"\"\n";
        } else {
            s << "set-pref " << key << " int " << round * 1000 + i << "\nsay \"saved " << key << " " << round * 1000 + i
              << "\"\n";
        }
        if (i % 5 == 4) s << "frames 1\n";
    }
    return s.str();
}

// "saved KEY VALUE" lines as they came before the kill.
void note_reports(const std::string& out, Ledger& ledger) {
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.starts_with("saved ")) continue;
        const auto gap = line.find(' ', 6);
        if (gap == std::string::npos) continue;
        const std::string key = line.substr(6, gap - 6);
        const std::string value = line.substr(gap + 1);
        if (key == "Dollar")
            ledger.dollar_reported = std::stol(value);
        else
            ledger.saved[key] = value;
    }
}

std::string checking_script(const Ledger& ledger, const std::string& only_prefix) {
    std::ostringstream s;
    for (const auto& [key, value] : ledger.saved) {
        if (key.starts_with(only_prefix)) s << "expect-pref " << key << " " << value << "\n";
    }
    if (ledger.dollar_reported > 0) s << "expect-pref Dollar >= " << ledger.dollar_reported << "\n";
    s << "expect-pref Dollar <= " << std::max(ledger.dollar_written, 100L) << "\n";
    s << "expect-pref Dollar >= 0\n";
    return s.str();
}

void write_file(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::trunc) << text; }

std::vector<std::string> game(const fs::path& data, const fs::path& script, int seed) {
    return {VB_VOLTBENCH,         "--headless", "--scene",     "Game Scene", "--seed",
            std::to_string(seed), "--data-dir", data.string(), "--script",   script.string()};
}

// The restarted game finds every reported value and says nothing about the store.
void expect_all_there(const fs::path& data, const fs::path& script, const std::string& text, int round) {
    write_file(script, text);
    ChildProcess check(game(data, script, round));
    ASSERT_TRUE(check.started());
    const int code = check.finish();
    EXPECT_EQ(code, 0) << "round " << round << "\n" << check.err();
    EXPECT_EQ(check.err(), "") << "round " << round << ": the store opens without a message";
}

TEST(KillDrill, EverySavedValueSurvivesSigkillAtRandomMoments) {
    const bool long_form = std::getenv("VB_KILL_ROUNDS") != nullptr;
    const long rounds = knob("VB_KILL_ROUNDS", 30);
    // The short form also stops early on a slow build (the sanitizers), so ctest stays quick.
    const auto budget = long_form ? std::chrono::hours(24) : std::chrono::seconds(4);
    std::mt19937 random(static_cast<std::uint32_t>(knob("VB_KILL_SEED", 20)));

    DrillDir dir("vbkill");
    const fs::path data = dir.path() / "data";
    const fs::path script = dir.path() / "write.vbs";
    const fs::path check_script = dir.path() / "check.vbs";
    Ledger ledger;
    int kills = 0, completed = 0;
    const auto started = Clock::now();
    int round = 0;
    for (; round < rounds && Clock::now() - started < budget; ++round) {
        write_file(script, writing_script(round, ledger));
        ChildProcess run(game(data, script, round));
        ASSERT_TRUE(run.started());
        // Half the kills land at a random time from the start (opening the store included),
        // half just after a random report, while the next write is under way.
        if (random() % 2 == 0) {
            const auto at = Clock::now() + std::chrono::microseconds(random() % 40000);
            while (Clock::now() < at && run.pump(std::chrono::microseconds(500))) {}
        } else {
            const std::size_t reports = random() % kWritesPerRound;
            auto count = [&] { return std::count(run.out().begin(), run.out().end(), '\n'); };
            while (static_cast<std::size_t>(count()) < reports && run.pump(std::chrono::milliseconds(5))) {}
            const auto spin_until = Clock::now() + std::chrono::microseconds(random() % 300);
            while (Clock::now() < spin_until) {}
        }
        run.kill_now();
        const int code = run.finish();
        if (code == -SIGKILL)
            ++kills;
        else if (code == 0)
            ++completed;
        else
            ADD_FAILURE() << "round " << round << " ended with " << code << "\n" << run.err();
        EXPECT_EQ(run.err(), "") << "round " << round;
        note_reports(run.out(), ledger);

        expect_all_there(data, check_script, checking_script(ledger, "drill." + std::to_string(round) + "."), round);
        if (::testing::Test::HasFailure()) break;
    }
    expect_all_there(data, check_script, checking_script(ledger, "drill."), round);
    for (const auto& entry : fs::directory_iterator(data)) {
        EXPECT_FALSE(entry.path().filename().string().starts_with("prefs.db.corrupt")) << entry.path();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    std::printf("kill drill: %d rounds, %d killed, %d finished first, %zu values checked, %.1f s\n", round, kills,
                completed, ledger.saved.size(), seconds);
    EXPECT_GT(kills, 0);
}

}  // namespace
}  // namespace vb::drills
