#pragma once
#include <iosfwd>
#include <string>
#include <string_view>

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

// Plays the built-in scenario, narrating each step on `out`; failures go to stderr.
int run_autoplay(World& world, std::ostream& out);

// The built-in scenario as a script.
std::string autoplay_script();

}  // namespace vb::app
