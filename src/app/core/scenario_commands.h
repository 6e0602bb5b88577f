#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/scenario_script.h"
#include "engine/core/input.h"

// What a scenario script may say, checked before anything runs: the commands, the words each
// takes and what those words may be. Needs no world, so a script is judged as text alone.
namespace vb::app::scenario {

struct Command {
    int line = 0;
    std::string name;
    std::vector<Word> args;

    const std::string& arg(std::size_t i) const { return args[i].text; }
    double number(std::size_t i) const { return *parse_number(args[i].text); }
    int integer(std::size_t i) const { return *parse_int(args[i].text); }
    // The optional comparison of "NAME [OP] VALUE": the value is the last word.
    Compare compare() const { return args.size() == 3 ? *parse_compare(args[1].text) : Compare::Eq; }
};

// Argument kinds of a signature, one letter each:
//   T target   X any text   N number   I integer   B true|false   O comparison
//   K key name   U down|up   P int|text   C CLASS.OPERATION
struct Signature {
    std::string_view kinds;
    std::string_view usage;
};

struct CommandSpec {
    std::vector<Signature> signatures;
    bool expectation = false;  // counted in "N passed, M failed"
};

const std::map<std::string_view, CommandSpec>& command_specs();
const std::map<std::string_view, Key>& key_names();

// The statics of GlobalValues a script may expect, and how each one compares.
enum class GlobalKind { Flag, Number, ListSize };
const std::map<std::string_view, GlobalKind>& global_kinds();

// Faster than this, a frame is minutes of game time and nothing on screen means anything.
inline constexpr double kMaxTimeScale = 100.0;

// Splits and checks a whole script: every line a known command with fitting words. On the
// first bad line, returns its number and what is wrong, and `script` holds the lines before.
std::optional<ParseError> parse_script(std::string_view text, std::vector<Command>& script);

}  // namespace vb::app::scenario
