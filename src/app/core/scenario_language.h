#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/scenario_script.h"

// The scenario language: which commands there are, the words each takes, and a script read
// into checked commands (its includes spliced in) before the first line runs.
namespace vb::app::scenario {

class Run;

// One command line, with where it was written: an included file's lines keep their own file.
struct Command {
    std::string file;
    int line = 0;
    std::string name;
    std::vector<Word> args;

    const std::string& arg(std::size_t i) const { return args[i].text; }
    double number(std::size_t i) const { return *parse_number(args[i].text); }
    int integer(std::size_t i) const { return *parse_int(args[i].text); }
    // The optional comparison of "NAME [OP] VALUE": the value is the last word.
    Compare compare() const { return args.size() == 3 ? *parse_compare(args[1].text) : Compare::Eq; }
};

// A command's outcome: empty when it went as expected.
struct Outcome {
    std::optional<std::string> failure;
    static Outcome ok() { return {}; }
    static Outcome fail(std::string why) { return {std::move(why)}; }
};

// Argument kinds of a signature, one letter each:
//   T target   X any text   N number   I integer   B true|false   O comparison
//   K key name   U down|up   P int|text   C CLASS.OPERATION   G a pad's part
//   L an input command (the rest of the line are its words)
struct Signature {
    std::string_view kinds;
    std::string_view usage;
};

class Language;
using Handler = Outcome (*)(Run&, const Command&);
// What the word kinds alone cannot say about a line; nothing when it is fine.
using Meaning = std::optional<std::string> (*)(const Language&, const Command&);

struct CommandForm {
    std::vector<Signature> signatures;
    Handler run = nullptr;
    Meaning meaning = nullptr;
    bool expectation = false;  // counts as passed when it holds
};

// The value names expect-global knows, and whether each is a true/false flag.
struct GlobalKinds {
    std::map<std::string, bool, std::less<>> is_flag;
};

class Language {
public:
    void add(std::string_view name, CommandForm form) { forms_[std::string(name)] = std::move(form); }
    const CommandForm* find(std::string_view name) const;
    std::vector<std::string> names() const;
    // What is wrong with the line: an unknown command, wrong words, a value out of range.
    std::optional<std::string> check(const Command& c) const;

    // The game's values, for the lines that name them.
    GlobalKinds globals;

private:
    std::map<std::string, CommandForm, std::less<>> forms_;
};

// The words a command takes, by kind.
std::optional<std::string> misfit(char kind, const Word& w);
// "KEY [OP] VALUE" words, checked against the kinds of the game's values.
std::optional<std::string> known_global(const Language& language, const Command& c);

inline constexpr const char* kIntRange = "-2147483648 to 2147483647";
// A script is a page of text; anything this large is some other file.
inline constexpr std::size_t kMaxScriptBytes = 4u << 20;

// `seed`, `scene`, `fresh-data`, `recording`: read before the world is made.
bool is_run_setting(std::string_view name);

// The script's text, or why there is none: a folder, unreadable, over the size cap.
std::optional<std::string> read_script(const std::string& file, std::string& text);

// A script read whole and checked, `include FILE` lines replaced by the lines of FILE (relative
// to the including script's folder).
struct Program {
    std::vector<Command> commands;
    bool recording = false;         // the script says it is a recording...
    bool recording_closed = false;  // ...and the recorder closed it
    int last_line = 0;
};
struct ReadError {
    std::string file;
    int line = 0;
    std::string message;
};
std::optional<ReadError> read_program(const Language& language, const std::string& file, std::string_view text,
                                      Program& program);

}  // namespace vb::app::scenario
