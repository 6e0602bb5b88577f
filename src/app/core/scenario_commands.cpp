/*
 * Checks a scenario script as text alone and turns it into a list of commands. parse_script splits
 * the text and hands each line to check, which finds the command's entry, takes the signature with
 * the same number of words and tests each word by its kind letter. check_meaning then tests what
 * letters cannot express; it reads numbers and comparisons without testing them first, so it may
 * run only after the kinds have matched. A problem travels up as an optional text, and an empty
 * optional means the line is fine. The lookup tables are built on first use and not changed
 * afterwards.
 */
#include "app/core/scenario_commands.h"

namespace vb::app::scenario {
namespace {

constexpr const char* kIntRange = "-2147483648 to 2147483647";

}  // namespace

// Two names may stand for one key: both enter and return give Key::Return, so this table cannot
// simply be turned round to name a key.
const std::map<std::string_view, Key>& key_names() {
    static const std::map<std::string_view, Key> names = {
        {"left", Key::Left},     {"right", Key::Right},   {"up", Key::Up},         {"down", Key::Down},
        {"w", Key::W},           {"a", Key::A},           {"s", Key::S},           {"d", Key::D},
        {"escape", Key::Escape}, {"return", Key::Return}, {"enter", Key::Return},  {"space", Key::Space},
        {"backspace", Key::Backspace}, {"tab", Key::Tab}, {"f11", Key::F11},       {"f12", Key::F12},
    };
    return names;
}

namespace {

// Works for a map whose keys can be appended to a string. The names come out in the map's sorted
// order, so a message lists them the same way each time.
template <class Map>
std::string names_of(const Map& map) {
    std::string out;
    for (const auto& entry : map) {
        if (!out.empty()) out += ", ";
        out += entry.first;
    }
    return out;
}

// What is wrong with `w` as an argument of kind `kind`, if anything.
std::optional<std::string> misfit(char kind, const Word& w) {
    const std::string shown = quote(w.text);
    switch (kind) {
        case 'T':
            if (w.text.empty()) return std::string("the target is empty");
            return std::nullopt;
        case 'X': return std::nullopt;
        case 'N':
            // Quotes make a word a text, so a quoted "5" is refused here although its characters
            // form a number. The same holds for the I, B and O kinds.
            if (w.quoted || !parse_number(w.text)) return shown + " is not a number";
            return std::nullopt;
        case 'I':
            // Tested before the general case because "not a whole number" would be untrue of
            // 3000000000: it is whole, but too large for an int, and gets the range message.
            if (!w.quoted && is_whole(w.text) && !parse_int(w.text)) {
                return shown + " is outside the whole numbers a script can use (" + kIntRange + ")";
            }
            if (w.quoted || !parse_int(w.text)) return shown + " is not a whole number";
            return std::nullopt;
        case 'B':
            if (w.quoted || !parse_bool(w.text)) return shown + " is neither true nor false";
            return std::nullopt;
        case 'O':
            if (w.quoted || !parse_compare(w.text)) return shown + " is not one of = != < <= > >=";
            return std::nullopt;
        case 'K':
            if (!key_names().count(w.text)) return shown + " is not a key name; known: " + names_of(key_names());
            return std::nullopt;
        case 'U':
            if (w.text != "down" && w.text != "up") return shown + " is neither down nor up";
            return std::nullopt;
        case 'P':
            if (w.text != "int" && w.text != "text") return shown + " is neither int nor text";
            return std::nullopt;
        case 'C': {
            const auto dot = w.text.find('.');
            // Both sides of the first dot need at least one character: Shop.Open passes, .Open
            // fails on dot == 0 and Shop. fails on dot + 1 == size. Later dots are not looked at,
            // so they become part of the operation's name.
            if (dot == std::string::npos || dot == 0 || dot + 1 == w.text.size()) {
                return shown + " is not CLASS.OPERATION";
            }
            return std::nullopt;
        }
    }
    // A letter without a case above accepts any word, so a new letter in the table has no effect
    // until it gets its case here.
    return std::nullopt;
}

}  // namespace

// The signatures of one command must differ in their number of words, because check settles on the
// first one with the right count and tries no other. The empty kinds string is the form without
// arguments, and the trailing true marks an expectation.
const std::map<std::string_view, CommandSpec>& command_specs() {
    static const std::map<std::string_view, CommandSpec> table = {
        {"wait", {{{"N", "SECONDS"}}}},
        {"frames", {{{"I", "N"}}}},
        {"time-scale", {{{"N", "X"}}}},
        {"click", {{{"T", "TARGET"}}}},
        {"press", {{{"NN", "X Y"}, {"T", "TARGET"}}}},
        {"move", {{{"NN", "X Y"}, {"T", "TARGET"}}}},
        {"release", {{{"", ""}}}},
        {"touch", {{{"INN", "ID X Y"}}}},
        {"touch-move", {{{"INN", "ID X Y"}}}},
        {"touch-up", {{{"I", "ID"}}}},
        {"drag",
         {{{"TT", "TARGET TARGET2 [SECONDS]"},
           {"TTN", "TARGET TARGET2 [SECONDS]"},
           {"TXNN", "TARGET by DX DY [SECONDS]"},
           {"TXNNN", "TARGET by DX DY [SECONDS]"}}}},
        {"fit-parts", {{{"", ""}}}},
        {"key", {{{"KU", "NAME down|up"}}}},
        {"type", {{{"X", "TEXT"}}}},
        {"aim", {{{"T", "TARGET"}}}},
        {"invoke", {{{"C", "CLASS.OPERATION [INT]"}, {"CI", "CLASS.OPERATION [INT]"}}}},
        {"set-pref", {{{"XPX", "KEY int|text VALUE"}}}},
        {"screenshot", {{{"X", "FILE"}}}},
        {"mark", {{{"T", "TARGET"}}}},
        {"print", {{{"T", "TARGET"}}}},
        {"dump", {{{"", "[TARGET]"}, {"T", "[TARGET]"}}}},
        {"say", {{{"X", "TEXT"}}}},
        {"app-state", {{{"X", "background|foreground"}}}},
        {"print-global", {{{"X", "NAME"}}}},
        {"expect-active", {{{"T", "TARGET"}}, true}},
        {"expect-inactive", {{{"T", "TARGET"}}, true}},
        {"expect-text", {{{"TX", "TARGET \"TEXT\""}}, true}},
        {"expect-interactable", {{{"TB", "TARGET true|false"}}, true}},
        {"expect-pref", {{{"XX", "KEY [OP] VALUE"}, {"XOX", "KEY [OP] VALUE"}}, true}},
        {"expect-global", {{{"XX", "NAME [OP] VALUE"}, {"XOX", "NAME [OP] VALUE"}}, true}},
        {"expect-sound", {{{"XI", "CUE [OP] COUNT"}, {"XOI", "CUE [OP] COUNT"}}, true}},
        {"expect-near",
         {{{"TNNNN", "TARGET X Y Z TOLERANCE"}, {"TTN", "TARGET TARGET2 TOLERANCE"}}, true}},
        {"expect-moved", {{{"TN", "TARGET [OP] DISTANCE"}, {"TON", "TARGET [OP] DISTANCE"}}, true}},
        {"expect-fov", {{{"N", "[OP] DEGREES"}, {"ON", "[OP] DEGREES"}}, true}},
        {"expect-picture", {{{"TX", "TARGET PICTURE"}}, true}},
        {"expect-scene", {{{"X", "NAME"}}, true}},
    };
    return table;
}

const std::map<std::string_view, GlobalKind>& global_kinds() {
    static const std::map<std::string_view, GlobalKind> table = {
        {"joyStick", GlobalKind::Flag},        {"isGamePlay", GlobalKind::Flag},
        {"useRay", GlobalKind::Flag},          {"AllowSpeedUpdate", GlobalKind::Flag},
        {"isProfileClose", GlobalKind::Flag},  {"CompListForRepir111", GlobalKind::ListSize},
        {"DamageItems222", GlobalKind::ListSize}, {"PcPick", GlobalKind::Number},
        {"Dollar", GlobalKind::Number},
    };
    return table;
}

namespace {

// Declared ahead because check calls it once the words have matched.
std::optional<std::string> check_meaning(const Command& c);

std::optional<std::string> check(const Command& c) {
    auto it = command_specs().find(c.name);
    if (it == command_specs().end()) {
        return "unknown command " + quote(c.name) + "; known: " + names_of(command_specs());
    }
    const CommandSpec& form = it->second;
    // The usage text joins all forms before any is tested, since both a misfit and a wrong word
    // count show it. For press it reads: press X Y | press TARGET.
    std::string usage;
    for (const Signature& s : form.signatures) {
        if (!usage.empty()) usage += " | ";
        usage += c.name;
        if (!s.usage.empty()) {
            usage += ' ';
            usage += s.usage;
        }
    }
    for (const Signature& s : form.signatures) {
        // Only the word count chooses the form. For press, two words must be numbers and one word
        // is a target; a misfit in the chosen form is final.
        if (s.kinds.size() != c.args.size()) continue;
        for (std::size_t i = 0; i < c.args.size(); ++i) {
            if (auto bad = misfit(s.kinds[i], c.args[i])) return c.name + ": " + *bad + " (usage: " + usage + ")";
        }
        return check_meaning(c);
    }
    return c.name + ": wrong number of words (usage: " + usage + ")";
}

// What the word kinds alone cannot say.
std::optional<std::string> check_meaning(const Command& c) {
    // Written as the negation of the accepted range, so a value that compares false with
    // everything (NaN) would be refused too. Both 0 and 100 are accepted.
    if (c.name == "time-scale" && !(c.number(0) >= 0.0 && c.number(0) <= kMaxTimeScale)) {
        return "time-scale: " + quote(c.arg(0)) + " is outside 0 to " + format_number(kMaxTimeScale) +
               " (1 is normal speed, 0 stops game time)";
    }
    // The value's kind is X because a text pref may hold anything, so the int case has to be
    // tested here. args[2] exists, since the only signature takes three words.
    if (c.name == "set-pref" && c.arg(1) == "int" && (c.args[2].quoted || !parse_int(c.arg(2)))) {
        return "set-pref: " + quote(c.arg(2)) + " is not a whole number";
    }
    if (c.name == "expect-pref") {
        const Word& v = c.args.back();
        // An unquoted whole number is meant as an int. One that does not fit is refused rather
        // than quietly compared as a text; quoting it chooses the text comparison.
        if (!v.quoted && is_whole(v.text) && !parse_int(v.text)) {
            return "expect-pref: " + quote(v.text) + " is outside the range of a saved int (" + kIntRange +
                   "); quote it to compare it as a text";
        }
        const bool is_int = !v.quoted && parse_int(v.text);
        const Compare op = c.compare();
        // Texts are compared for equality only, so < or > with a quoted or non-numeric value is
        // refused before the script runs.
        if (!is_int && op != Compare::Eq && op != Compare::Ne) {
            return "expect-pref: a text compares only with = or !=";
        }
    }
    // Four or five words select the forms with an offset, where the second word has kind X. Only
    // this test makes sure that it is the literal by; with two or three words the second one is a
    // target.
    if (c.name == "drag" && c.args.size() >= 4 && c.arg(1) != "by") {
        return "drag: " + quote(c.arg(1)) + " should be by (usage: drag TARGET by DX DY [SECONDS])";
    }
    if (c.name == "print-global" && !global_kinds().count(c.arg(0))) {
        return "print-global: unknown global " + quote(c.arg(0)) + "; known: " + names_of(global_kinds());
    }
    if (c.name == "expect-global") {
        auto g = global_kinds().find(c.arg(0));
        if (g == global_kinds().end()) {
            return "expect-global: unknown global " + quote(c.arg(0)) + "; known: " + names_of(global_kinds());
        }
        const std::string& v = c.args.back().text;
        // The wanted value has kind X, so its type follows from the global: a flag takes true or
        // false, while a number or a list size takes an unquoted number and also allows the
        // ordering comparisons.
        if (g->second == GlobalKind::Flag) {
            if (!parse_bool(v)) return "expect-global: " + c.arg(0) + " is true or false, not " + quote(v);
            if (c.compare() != Compare::Eq && c.compare() != Compare::Ne) {
                return "expect-global: " + c.arg(0) + " compares only with = or !=";
            }
        } else if (c.args.back().quoted || !parse_number(v)) {
            return "expect-global: " + quote(v) + " is not a number";
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<ParseError> parse_script(std::string_view text, std::vector<Command>& script) {
    std::optional<ParseError> error;
    const auto lines = split_script(text, error);
    // A splitting error ends the work before any line is checked, so nothing is appended to
    // `script` in that case.
    if (error) return error;
    for (const auto& line : lines) {
        Command c;
        c.line = line.number;
        // front() relies on split_script returning no line without words. The first word is the
        // command and the rest are its arguments.
        c.name = line.words.front().text;
        c.args.assign(line.words.begin() + 1, line.words.end());
        if (auto problem = check(c)) return ParseError{c.line, *problem};
        script.push_back(std::move(c));
    }
    return std::nullopt;
}

}  // namespace vb::app::scenario
