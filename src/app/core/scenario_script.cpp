/*
 * Turns script text into words, numbers, comparisons and names, and turns values back into text
 * for messages. split_script cuts the text into lines and hands each one that is neither blank nor
 * a comment to split_words, which undoes quotes and escapes. The parse functions take one word's
 * text and give nothing unless the whole of it fits. quote() writes what split_words reads back.
 * The name tables are built on first use and then stay, so the pointers and views taken from them
 * remain valid.
 */
#include "app/core/scenario_script.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace vb::app::scenario {
namespace {

// Carriage return counts as a blank, so a script with CRLF line ends gives the same words as one
// with LF.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads one escape after the backslash at line[i - 1] and moves i past it; an unknown one stays
// as written. \xHH is the byte quote() writes for a control byte, so what it writes reads back.
void append_escape(std::string& out, std::string_view line, std::size_t& i) {
    // The caller must have checked that i is inside the line; nothing here tests it.
    const char next = line[i++];
    switch (next) {
        case 'n':
            out += '\n';
            return;
        case '"':
            out += '"';
            return;
        case '\\':
            out += '\\';
            return;
        case 'x':
            // Exactly two hex digits are taken: \x41 gives 4 * 16 + 1 = 65, the letter A, and in
            // \x414 the last 4 is plain text. With fewer than two digits the escape counts as
            // unknown, and whatever follows the x is read as ordinary characters.
            if (i + 1 < line.size() && hex_digit(line[i]) >= 0 && hex_digit(line[i + 1]) >= 0) {
                out += static_cast<char>(hex_digit(line[i]) * 16 + hex_digit(line[i + 1]));
                i += 2;
                return;
            }
            break;
        default:
            break;
    }
    out += '\\';
    out += next;
}

}  // namespace

// An empty result means success. On an error `out` still holds the words before the bad one.
std::optional<std::string> split_words(std::string_view line, std::vector<Word>& out) {
    out.clear();
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (true) {
        while (i < n && is_blank(line[i])) ++i;
        // Trailing blanks end here, so an unquoted word is never empty. An empty word can only
        // come from a pair of quotes, and then it has `quoted` set.
        if (i >= n) return std::nullopt;
        Word w;
        if (line[i] == '"') {
            w.quoted = true;
            ++i;
            bool closed = false;
            while (i < n) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // A backslash that is the last character of the line has nothing to escape and is
                // kept as text; the quote then counts as unclosed.
                if (c == '\\' && i < n) {
                    append_escape(w.text, line, i);
                } else {
                    w.text += c;
                }
            }
            if (!closed) return "a double quote is opened and never closed";
            if (i < n && !is_blank(line[i])) return "put a blank after the closing quote of \"" + w.text + "\"";
        } else {
            while (i < n && !is_blank(line[i])) {
                const char c = line[i++];
                if (c == '"') return "a quote may only open a word; write the whole word in quotes";
                // A backslash before a blank stays a plain character. If it went to append_escape,
                // the blank would be swallowed and two words would become one. An escaped quote is
                // allowed inside a bare word: a\"b reads as a"b.
                if (c == '\\' && i < n && !is_blank(line[i])) {
                    append_escape(w.text, line, i);
                } else {
                    w.text += c;
                }
            }
        }
        out.push_back(std::move(w));
    }
}

// On an error the lines before the bad one are still returned, so a caller has to look at `error`
// and not at whether the list is empty.
std::vector<ScriptLine> split_script(std::string_view text, std::optional<ParseError>& error) {
    std::vector<ScriptLine> lines;
    error.reset();
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view raw = text.substr(start, end - start);
        // Counted before blank and comment lines are skipped, so the numbers agree with the lines
        // of the file.
        ++number;
        start = end + 1;
        std::size_t first = 0;
        while (first < raw.size() && is_blank(raw[first])) ++first;
        // A # starts a comment only as the first non-blank character of a line. Further on it
        // belongs to a word, which leaves target steps such as #3 intact.
        if (first == raw.size() || raw[first] == '#') {
            if (end == text.size()) break;
            continue;
        }
        ScriptLine line;
        line.number = number;
        if (auto problem = split_words(raw, line.words)) {
            error = ParseError{number, *problem};
            return lines;
        }
        lines.push_back(std::move(line));
        if (end == text.size()) break;
    }
    return lines;
}

std::optional<double> parse_number(std::string_view text) {
    // from_chars takes a leading minus but no plus, so the plus is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double v = 0.0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // Comparing ptr with end refuses trailing text such as 3px. from_chars also reads "inf" and
    // "nan", which the isfinite test turns away.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<std::uint32_t> parse_seed(std::string_view text) {
    std::uint32_t v = 0;
    const char* end = text.data() + text.size();
    // For an unsigned type from_chars accepts no sign, so -1 is refused instead of wrapping round.
    // 4294967296 is out of range and gives nothing.
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return v;
}

std::optional<int> parse_int(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return v;
}

std::optional<bool> parse_bool(std::string_view text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

std::optional<Compare> parse_compare(std::string_view text) {
    // Both spellings give the same value, and symbol() writes it back as a single =.
    if (text == "=" || text == "==") return Compare::Eq;
    if (text == "!=") return Compare::Ne;
    if (text == "<") return Compare::Lt;
    if (text == "<=") return Compare::Le;
    if (text == ">") return Compare::Gt;
    if (text == ">=") return Compare::Ge;
    return std::nullopt;
}

const char* symbol(Compare c) {
    switch (c) {
        case Compare::Eq:
            return "=";
        case Compare::Ne:
            return "!=";
        case Compare::Lt:
            return "<";
        case Compare::Le:
            return "<=";
        case Compare::Gt:
            return ">";
        case Compare::Ge:
            return ">=";
    }
    return "?";
}

// Compares exactly, with no tolerance: 0.1 + 0.2 is not Eq to 0.3, although format_number shows
// both as 0.3. If either side is NaN, only Ne holds.
bool holds(Compare c, double found, double wanted) {
    switch (c) {
        case Compare::Eq:
            return found == wanted;
        case Compare::Ne:
            return found != wanted;
        case Compare::Lt:
            return found < wanted;
        case Compare::Le:
            return found <= wanted;
        case Compare::Gt:
            return found > wanted;
        case Compare::Ge:
            return found >= wanted;
    }
    return false;
}

std::string format_number(double v) {
    // Anything this small would print as 0.0000, and a negative one as -0.0000, which trimming
    // would shorten to -0.
    if (std::fabs(v) < 0.00005) v = 0.0;  // no "-0"
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    std::string s = buf;
    // Trimming stops at the point: 2.5000 becomes 2.5, 3.0000 becomes 3, and 100.0000 keeps the
    // zeros of 100. Infinity and NaN print without a point and are left alone.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    return s;
}

namespace {

void append_printable(std::string& out, char c) {
    // Without the unsigned cast, bytes from 0x80 up could be negative and be taken for control
    // bytes; this way UTF-8 text passes through unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7f) {
        out += c;
        return;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    // The high four bits come first: the byte 0x1b is written as \x1b.
    out += kHex[byte >> 4];
    out += kHex[byte & 0xf];
}

}  // namespace

std::string quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n') {
            // Only quote() uses the short form for a line break; printable() writes it as \x0a.
            out += "\\n";
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else {
            append_printable(out, c);
        }
    }
    return out + "\"";
}

// Backslashes are not doubled here, so unlike quote() the result cannot be read back: a real
// escape byte and the four typed characters \x1b look the same.
std::string printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) append_printable(out, c);
    return out;
}

// Lets a caller tell a number too large for parse_int from something that is no whole number:
// 99999999999 passes here but not there. A lone sign and 1.0 both fail.
bool is_whole(std::string_view text) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// The engine's key names in lower case, and "enter" for Return.
namespace {
const std::array<std::string, kKeyCount>& lower_key_names() {
    // Owns the strings that key_names() views and key_name() points into. The array is const and
    // indexed by the key's value, so nothing in it moves.
    static const std::array<std::string, kKeyCount> names = [] {
        std::array<std::string, kKeyCount> out;
        for (std::size_t i = 0; i < kKeyCount; ++i) {
            for (const char c : std::string_view(vb::key_name(Key(i))))
                out[i] += char(std::tolower(static_cast<unsigned char>(c)));
        }
        return out;
    }();
    return names;
}
}  // namespace

const std::map<std::string_view, Key>& key_names() {
    static const std::map<std::string_view, Key> names = [] {
        std::map<std::string_view, Key> m;
        for (std::size_t i = 0; i < kKeyCount; ++i) m[lower_key_names()[i]] = Key(i);
        // Set after the loop, so it wins over an engine name spelled the same. key_name() reads
        // the array and does not see this alias.
        m["enter"] = Key::Return;
        return m;
    }();
    return names;
}

// The key must be below kKeyCount, as the index is not checked.
const char* key_name(Key key) { return lower_key_names()[static_cast<std::size_t>(key)].c_str(); }

namespace {
// The order has to follow the values of PadButton, because the position is cast to the button and
// back. The assertion below compares only the number of names, so a swapped pair would still
// build.
constexpr const char* kPadButtonNames[] = {"south", "east",  "west",    "north",     "left-shoulder", "right-shoulder",
                                           "back",  "start", "dpad-up", "dpad-down", "dpad-left",     "dpad-right"};
static_assert(std::size(kPadButtonNames) == static_cast<std::size_t>(PadButton::Count));
}  // namespace

const std::map<std::string_view, PadButton>& pad_button_names() {
    static const std::map<std::string_view, PadButton> names = [] {
        std::map<std::string_view, PadButton> m;
        for (std::size_t i = 0; i < std::size(kPadButtonNames); ++i) m[kPadButtonNames[i]] = PadButton(i);
        return m;
    }();
    return names;
}

// PadButton::Count is one past the last name and must not be passed.
const char* pad_button_name(PadButton button) { return kPadButtonNames[static_cast<std::size_t>(button)]; }

}  // namespace vb::app::scenario
