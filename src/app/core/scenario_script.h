#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/input.h"

// The text side of scenario scripts: splitting a line into words, numbers and comparisons.
namespace vb::app::scenario {

struct Word {
    std::string text;
    bool quoted = false;  // written in double quotes: always a text, never a number or keyword
};

struct ScriptLine {
    int number = 0;  // 1-based line in the file
    std::vector<Word> words;
};

// Splits a script into its command lines, skipping blank lines and `#` comments. Words are
// separated by blanks; "double quotes" hold blanks; \n, \" and \\ are a line break, a quote and
// a backslash. Returns the first malformed line's number and reason in `error`.
struct ParseError {
    int line = 0;
    std::string message;
};
std::vector<ScriptLine> split_script(std::string_view text, std::optional<ParseError>& error);

// One line's words; an error text for an unclosed or misplaced quote.
std::optional<std::string> split_words(std::string_view line, std::vector<Word>& out);

std::optional<double> parse_number(std::string_view text);
std::optional<int> parse_int(std::string_view text);
std::optional<std::uint32_t> parse_seed(std::string_view text);  // 0 .. 4294967295
std::optional<bool> parse_bool(std::string_view text);           // exactly "true" or "false"

enum class Compare { Eq, Ne, Lt, Le, Gt, Ge };
std::optional<Compare> parse_compare(std::string_view text);
const char* symbol(Compare c);
bool holds(Compare c, double found, double wanted);

// The names scripts give keys (`key w down`) and pad buttons (`pad south down`).
const std::map<std::string_view, Key>& key_names();
const char* key_name(Key key);
const std::map<std::string_view, PadButton>& pad_button_names();
const char* pad_button_name(PadButton button);

// Numbers as a person writes them: 3, 0.25, -1.5 (at most 4 decimals, no trailing zeros).
std::string format_number(double v);
// A text as it would be written in a script, quotes and escapes included; control bytes
// (NUL, escape, ...) are shown as \xHH, so a message never carries them to a terminal.
std::string quote(std::string_view text);
// The same escaping of control bytes without the quotes, for file names and whole messages.
std::string printable(std::string_view text);
// Digits with an optional sign: a whole number as written, whether or not it fits an int.
bool is_whole(std::string_view text);

}  // namespace vb::app::scenario
