/*
 * Checks scenario commands against their registered signatures and turns a script into one flat
 * list of checked commands. read_program hands the text to a Reader, which splits it into lines,
 * passes them through Language::check and recurses into include files, so that their commands land
 * where the include line stood. The check goes from word count to word kinds to the form's own
 * meaning function. Problems travel back as optionals, empty on success, and the first one ends
 * the reading. Nested files share the Reader's include chain and its settings flag.
 */
#include "app/core/scenario_language.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/core/scenario_target.h"

namespace vb::app::scenario {
namespace {

// Deep enough for a library that includes another; a loop is caught before this.
constexpr int kMaxIncludeDepth = 8;

std::string known_keys() {
    std::vector<std::string> names;
    for (const auto& [name, key] : key_names()) names.emplace_back(name);
    return list_some(names, 40);
}

std::string known_globals(const Language& language) {
    std::vector<std::string> names;
    for (const auto& [name, flag] : language.globals.is_flag) names.emplace_back(name);
    return names.empty() ? std::string("none") : list_some(names, 40);
}

bool takes_rest(const Signature& s) { return !s.kinds.empty() && s.kinds.back() == 'L'; }

// A trailing L makes the signature a minimum, and L itself needs one word: kinds "NL" take two
// words or more, "NN" exactly two.
bool fits_count(const Signature& s, std::size_t words) {
    return takes_rest(s) ? words >= s.kinds.size() : words == s.kinds.size();
}

}  // namespace

const CommandForm* Language::find(std::string_view name) const {
    auto it = forms_.find(name);
    return it == forms_.end() ? nullptr : &it->second;
}

std::vector<std::string> Language::names() const {
    std::vector<std::string> out;
    for (const auto& [name, form] : forms_) out.emplace_back(name);
    return out;
}

// The first signature whose word count fits settles the result: a misfit there is reported at
// once, and a later signature of the same length is not tried. Forms of one command must therefore
// differ in length to be told apart.
std::optional<std::string> Language::check(const Command& c) const {
    const CommandForm* form = find(c.name);
    if (!form) return "unknown command " + quote(c.name) + "; known: " + list_some(names(), 100);
    std::string usage;
    for (const Signature& s : form->signatures) {
        usage += (usage.empty() ? "" : " | ") + c.name + (s.usage.empty() ? "" : " ") + std::string(s.usage);
    }
    for (const Signature& s : form->signatures) {
        if (!fits_count(s, c.args.size())) continue;
        // Indexing args by kind holds because fits_count passed. Words after the one at L get no
        // check in this loop.
        for (std::size_t i = 0; i < s.kinds.size(); ++i) {
            if (auto bad = misfit(s.kinds[i], c.args[i])) return c.name + ": " + *bad + " (usage: " + usage + ")";
        }
        // Runs last, so a meaning function can use number(), integer() or compare() on words whose
        // kinds passed; those accessors dereference the parse result unchecked.
        return form->meaning ? form->meaning(*this, c) : std::nullopt;
    }
    return c.name + ": wrong number of words (usage: " + usage + ")";
}

// Returns the complaint without the command name or usage, which check() adds. A letter that has
// no case here accepts the word.
std::optional<std::string> misfit(char kind, const Word& w) {
    const std::string shown = quote(w.text);
    switch (kind) {
        case 'T':
            if (w.text.empty()) return std::string("the target is empty");
            return std::nullopt;
        case 'X':
            return std::nullopt;
        case 'N':
            if (w.quoted || !parse_number(w.text)) return shown + " is not a number";
            return std::nullopt;
        case 'I':
            // Tested before the general case so that 2147483648, one past the largest int, is
            // reported as out of range and not as "not a whole number".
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
            if (!key_names().count(w.text)) return shown + " is not a key name; known: " + known_keys();
            return std::nullopt;
        case 'U':
            if (w.text != "down" && w.text != "up") return shown + " is neither down nor up";
            return std::nullopt;
        case 'P':
            if (w.text != "int" && w.text != "text") return shown + " is neither int nor text";
            return std::nullopt;
        case 'G': {
            static const char* parts = "connect disconnect left right left-trigger right-trigger";
            const std::string_view t = w.text;
            if (t == "connect" || t == "disconnect" || t == "left" || t == "right" || t == "left-trigger" ||
                t == "right-trigger" || pad_button_names().count(t)) {
                return std::nullopt;
            }
            std::vector<std::string> buttons;
            for (const auto& [name, b] : pad_button_names()) buttons.emplace_back(name);
            return shown + " is not a part of a pad; known: " + parts + " " + list_some(buttons, 40);
        }
        case 'L':
            return std::nullopt;
        case 'C': {
            // Looks at the first dot and wants text on both sides of it: "Door.Open" passes,
            // ".Open" and "Door." do not.
            const auto dot = w.text.find('.');
            if (dot == std::string::npos || dot == 0 || dot + 1 == w.text.size()) {
                return shown + " is not CLASS.OPERATION";
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Expects the key as first word and the value as last. compare() reads the middle word of three as
// an operator, so the word kinds must have been checked before.
std::optional<std::string> known_global(const Language& language, const Command& c) {
    auto g = language.globals.is_flag.find(c.arg(0));
    if (g == language.globals.is_flag.end()) {
        return c.name + ": unknown global " + quote(c.arg(0)) + "; known: " + known_globals(language);
    }
    // This command gives no value to check; the last word is not read as one.
    if (c.name == "print-global") return std::nullopt;
    const std::string& v = c.args.back().text;
    if (g->second) {
        if (!parse_bool(v)) return c.name + ": " + c.arg(0) + " is true or false, not " + quote(v);
        if (c.compare() != Compare::Eq && c.compare() != Compare::Ne) {
            return c.name + ": " + c.arg(0) + " compares only with = or !=";
        }
    } else if (c.args.back().quoted || !parse_number(v)) {
        return c.name + ": " + quote(v) + " is not a number";
    }
    return std::nullopt;
}

bool is_run_setting(std::string_view name) {
    return name == "seed" || name == "scene" || name == "fresh-data" || name == "recording";
}

// Reads at most one chunk past the cap, so an endless file (a device, a pipe that never ends)
// is refused rather than read into memory.
std::optional<std::string> read_script(const std::string& file, std::string& text) {
    std::error_code code;
    if (std::filesystem::is_directory(file, code)) return "it is a folder, not a script; name a .vbs file";
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot open the script; check the path and that it is readable";
    text.clear();
    char chunk[64 * 1024];
    // The size test lets a file of exactly 4194304 bytes through: the loop runs once more, reads
    // nothing and meets the end. The last, short read also sets the fail state, yet its bytes
    // count, hence the append by gcount().
    while (in && text.size() <= kMaxScriptBytes) {
        in.read(chunk, sizeof chunk);
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    // Only bad() means a read error here, since reaching the end sets the fail bit as well.
    if (in.bad()) return "cannot read the script";
    if (text.size() > kMaxScriptBytes) {
        return "the script is larger than " + std::to_string(kMaxScriptBytes >> 20) +
               " MiB; a scenario script is a text of commands, one a line";
    }
    return std::nullopt;
}

namespace {

// Reads one file's lines into `program`, splicing in what it includes. `chain` holds the files
// being read, outermost first, to catch a file that includes itself on the way.
class Reader {
public:
    Reader(const Language& language, Program& program) : language_(language), program_(program) {}

    std::optional<ReadError> read_main(const std::string& file, std::string_view text) {
        std::optional<ParseError> error;
        auto lines = split_script(text, error);
        // Counts a text without a final newline up to its partial line: "recording\nstep 0.01" has
        // one newline and gives 2, the number a cut line carries.
        program_.last_line = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        for (const auto& line : lines) {
            const std::string& name = line.words.front().text;
            if (name == "recording") program_.recording = true;
            if (name == "end-recording") program_.recording_closed = true;
        }
        // A recording cut off mid-write may end in half a line ("step 0.01", an open quote): that
        // line is not what was recorded, so it is left out.
        const bool cut_mid_line =
            program_.recording && !program_.recording_closed && !text.empty() && text.back() != '\n';
        if (cut_mid_line) {
            // A half line either failed to split or came through as a shorter command, so both
            // traces of the last line are dropped. An error on an earlier line is kept and still
            // refuses the script.
            if (error && error->line == program_.last_line) error.reset();
            if (!lines.empty() && lines.back().number == program_.last_line) lines.pop_back();
        }
        if (error) return ReadError{file, error->line, error->message};
        chain_.push_back(canonical(file));
        return take(file, lines, true);
    }

private:
    // Gives one spelling per file, with links and ".." resolved, so that the chain can be compared
    // as text. If resolving fails, the path stands as given.
    static std::string canonical(const std::string& file) {
        std::error_code code;
        const auto path = std::filesystem::weakly_canonical(file, code);
        return code ? file : path.string();
    }

    std::optional<ReadError> take(const std::string& file, const std::vector<ScriptLine>& lines, bool main) {
        for (const auto& line : lines) {
            Command c;
            c.file = file;
            c.line = line.number;
            c.name = line.words.front().text;
            c.args.assign(line.words.begin() + 1, line.words.end());
            const bool setting = is_run_setting(c.name);
            // Comes before the position test, which an included setting would fail too, so that
            // the message names the real reason.
            if (setting && !main) {
                return ReadError{file, c.line,
                                 c.name +
                                     ": a run setting belongs at the top of the script that is run, "
                                     "not in an included file"};
            }
            if (setting && !settings_may_follow_) {
                return ReadError{file, c.line,
                                 c.name + ": a run setting goes at the top of the script, before the first command"};
            }
            // Once false, it stays false, also across files. With the lines seed, include, scene,
            // the include clears it and the scene line is refused.
            settings_may_follow_ = settings_may_follow_ && setting;
            // Must precede include(), which reads the first word without testing that there is
            // one.
            if (auto problem = language_.check(c)) return ReadError{file, c.line, *problem};
            if (c.name == "include") {
                if (auto problem = include(c)) return problem;
                continue;
            }
            program_.commands.push_back(std::move(c));
        }
        return std::nullopt;
    }

    std::optional<ReadError> include(const Command& c) {
        const std::filesystem::path base = std::filesystem::path(c.file).parent_path();
        // "../lib/b.vbs" named in "tests/a.vbs" becomes "lib/b.vbs". An absolute path replaces the
        // base.
        const std::string file = (base / c.arg(0)).lexically_normal().string();
        const std::string key = canonical(file);
        // The chain holds just the files still open, so a library named on two successive include
        // lines is not taken for a loop; its commands are then added twice.
        if (std::find(chain_.begin(), chain_.end(), key) != chain_.end()) {
            return ReadError{c.file, c.line,
                             "include: " + quote(c.arg(0)) +
                                 " is already being read (it includes itself "
                                 "on the way here); a library is included once, by the script"};
        }
        // The chain counts the main script too: eight nested includes make it nine long, and the
        // ninth include is refused.
        if (chain_.size() > std::size_t(kMaxIncludeDepth)) {
            return ReadError{c.file, c.line,
                             "include: more than " + std::to_string(kMaxIncludeDepth) +
                                 " files deep; include the libraries from the script itself"};
        }
        std::string text;
        // A file that cannot be read is blamed on the include line; errors inside it, below, carry
        // its own name and line.
        if (auto problem = read_script(file, text)) {
            return ReadError{c.file, c.line, "include " + quote(c.arg(0)) + " (" + file + "): " + *problem};
        }
        std::optional<ParseError> error;
        const auto lines = split_script(text, error);
        if (error) return ReadError{file, error->line, error->message};
        chain_.push_back(key);
        auto problem = take(file, lines, false);
        chain_.pop_back();
        return problem;
    }

    const Language& language_;
    Program& program_;
    std::vector<std::string> chain_;
    bool settings_may_follow_ = true;
};

}  // namespace

// Appends to `program` as it goes, so after an error it can already hold the commands before the
// faulty line.
std::optional<ReadError> read_program(const Language& language, const std::string& file, std::string_view text,
                                      Program& program) {
    Reader reader(language, program);
    if (auto problem = reader.read_main(file, text)) return problem;
    // An empty list counts as only settings, because all_of is true for it. A recording is let
    // off, as it may have been cut right after its settings.
    const bool only_settings = std::all_of(program.commands.begin(), program.commands.end(),
                                           [](const Command& c) { return is_run_setting(c.name); });
    if (only_settings && !program.recording) {
        // An empty file (or the wrong one) would otherwise pass with nothing checked.
        return ReadError{file, program.last_line,
                         "no commands: the script holds no line to play; see docs/scenarios.md for what it takes"};
    }
    return std::nullopt;
}

}  // namespace vb::app::scenario
