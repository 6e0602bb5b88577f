#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vb {
class World;
}

namespace vb::app {

// Exit codes of a scenario run.
inline constexpr int kScenarioPassed = 0;
inline constexpr int kScenarioFailed = 1;      // an expectation or a command did not hold
inline constexpr int kScenarioUnreadable = 2;  // the script cannot be read or has a bad line

// Plays a scenario script against the world, one command a line, 1/60 s a frame (the format is
// in docs/scenarios.md). Failures go to `err` as "FILE:LINE: ..."; print and dump write to
// `out`, and the last line written to `out` is "N passed, M failed". The run stops at the first
// failure. Operations and fields come from Bindings::of(world), sound cues and the
// front-end hooks from Registry::of(world).
int run_scenario(World& world, const std::string& file, std::ostream& out, std::ostream& err);

// The same for a script held in memory; `name` stands for the file name in messages.
int run_scenario_text(World& world, const std::string& name, std::string_view text, std::ostream& out,
                      std::ostream& err);

// Every command a script may use in this world, sorted: the runner's own and the helpers the
// game registered (docs/scenarios.md lists each of them).
std::vector<std::string> scenario_commands(World& world);

// The run settings at the top of a script: `seed N`, `scene NAME`, `fresh-data`. They shape the
// world before the script runs, as the command line would (where the command line says the
// same, it wins). A recording starts with them. An unreadable file has none.
struct RunSettings {
    std::optional<std::uint32_t> seed;
    std::optional<std::string> scene;
    bool fresh_data = false;
};
RunSettings read_run_settings(std::string_view text);
RunSettings read_run_settings_of(const std::string& file);

// Plays the built-in scenario, narrating each step on `out`; failures go to stderr. It plays
// the ads' steps when the world's house ads are ready, and their ad-free form when not.
int run_autoplay(World& world, std::ostream& out);

// The built-in scenario as a script, with ads ready or none.
std::string autoplay_script(bool ads_ready = true);

}  // namespace vb::app
