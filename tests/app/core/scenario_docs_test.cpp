// docs/scenarios.md is where a script's author learns the language: every command the runner
// takes has its row in one of the command tables there, and no row names a command the runner
// does not take.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app/core/app.h"
#include "app/core/scenario_runner.h"
#include "app/core/session.h"

namespace vb::app {
namespace {

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The first word of the first cell of each row in a table whose first column is headed "line".
std::set<std::string> documented_commands(std::istream& doc) {
    std::set<std::string> names;
    bool in_command_table = false;
    bool previous_was_row = false;
    for (std::string line; std::getline(doc, line);) {
        const bool row = line.rfind("|", 0) == 0;
        if (!row) {
            in_command_table = false;
            previous_was_row = false;
            continue;
        }
        const std::string first_cell = trimmed(line.substr(1, line.find('|', 1) - 1));
        if (!previous_was_row) in_command_table = first_cell == "line";  // the header row
        previous_was_row = true;
        if (!in_command_table || first_cell.size() < 3 || first_cell.front() != '`') continue;
        const std::string written = first_cell.substr(1, first_cell.find('`', 1) - 1);
        names.insert(written.substr(0, written.find_first_of(" \\")));
    }
    return names;
}

TEST(ScenarioDocs, TheCommandTablesListExactlyTheCommandsTheRunnerTakes) {
    std::ifstream doc(std::filesystem::path(VB_SOURCE_DIR) / "docs" / "scenarios.md");
    ASSERT_TRUE(doc) << "docs/scenarios.md is missing";
    const std::set<std::string> documented = documented_commands(doc);

    // The runner of the real game, with the helpers the game adds to the language.
    Options options;
    options.headless = true;
    options.fresh_data = true;
    auto session = make_session(options);
    const auto list = scenario_commands(*session->world);
    const std::set<std::string> taken(list.begin(), list.end());
    ASSERT_TRUE(taken.count("fit-parts")) << "the game's helpers are part of the runner's list";

    for (const std::string& name : taken) {
        EXPECT_TRUE(documented.count(name))
            << "the runner takes `" << name << "` but docs/scenarios.md has no row for it";
    }
    for (const std::string& name : documented) {
        EXPECT_TRUE(taken.count(name)) << "docs/scenarios.md documents `" << name
                                       << "`, which the runner does not take";
    }
}

// The reader of the tables itself: a table of targets or exit codes is no list of commands.
TEST(ScenarioDocs, OnlyTablesHeadedLineCountAsCommands) {
    std::istringstream doc(
        "| code | when |\n|---|---|\n| `0` | fine |\n\n"
        "| line | does | example |\n|---|---|---|\n| `wait SECONDS` | waits | `wait 1` |\n"
        "| `key NAME down\\|up` | keys | |\n\n"
        "| written | finds |\n|---|---|\n| `Name` | a node |\n");
    EXPECT_EQ(documented_commands(doc), (std::set<std::string>{"key", "wait"}));
}

}  // namespace
}  // namespace vb::app
