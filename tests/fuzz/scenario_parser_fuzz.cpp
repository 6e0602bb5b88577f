// Any bytes as a scenario script: the parser never crashes, hangs or reads out of bounds; a
// refused script names a line that exists, in a message that prints without control bytes;
// every line it keeps is a numbered line with words, in order; every word quoted back reads as
// the same word; and each word read as a number, whole number, seed or comparison keeps to what
// those mean.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "app/core/scenario_script.h"

namespace {

using namespace vb::app::scenario;

void require(bool holds) {
    if (!holds) std::abort();
}

bool has_control_bytes(std::string_view text) {
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) return true;
    }
    return false;
}

void check_word(const Word& w) {
    require(!has_control_bytes(printable(w.text)));
    require(!has_control_bytes(quote(w.text)));
    if (!has_control_bytes(w.text)) {  // control bytes show as \xHH, which a script does not read back
        std::vector<Word> back;
        require(!split_words(quote(w.text), back));
        require(back.size() == 1 && back[0].quoted && back[0].text == w.text);
    }
    if (auto n = parse_number(w.text)) {
        require(std::isfinite(*n));
        require(parse_number(format_number(*n)).has_value());
    }
    if (auto i = parse_int(w.text)) require(parse_number(w.text) == static_cast<double>(*i));
    if (is_whole(w.text) && !parse_int(w.text)) require(w.text.size() >= 10);  // only out of range
    if (auto c = parse_compare(w.text)) require(parse_compare(symbol(*c)) == c);
    if (parse_seed(w.text)) require(is_whole(w.text));
    if (auto b = parse_bool(w.text)) require(w.text == (*b ? "true" : "false"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t lines = 1;
    for (char c : text) lines += c == '\n';

    std::optional<ParseError> error;
    const std::vector<ScriptLine> script = split_script(text, error);
    if (error) {
        require(error->line >= 1 && static_cast<std::size_t>(error->line) <= lines);
        require(!error->message.empty());
        require(!has_control_bytes(printable(error->message)));
    }
    int previous = 0;
    for (const ScriptLine& line : script) {
        require(line.number > previous && static_cast<std::size_t>(line.number) <= lines);
        require(!line.words.empty());
        previous = line.number;
        for (const Word& w : line.words) check_word(w);
    }
    return 0;
}
