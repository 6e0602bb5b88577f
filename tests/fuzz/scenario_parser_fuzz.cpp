// Any bytes as a scenario script: the checker never crashes, hangs or reads out of bounds; a
// refused script names a line that exists, in a message with no control bytes; an accepted one
// holds only known commands, in order; and every word quoted back reads as the same word.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "app/core/scenario_commands.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t lines = 1;
    for (char c : text) lines += c == '\n';

    std::vector<Command> script;
    if (auto error = parse_script(text, script)) {
        require(error->line >= 1 && static_cast<std::size_t>(error->line) <= lines);
        require(!error->message.empty());
        require(!has_control_bytes(printable(error->message)));
    }
    int previous = 0;
    for (const Command& c : script) {
        require(c.line > previous && static_cast<std::size_t>(c.line) <= lines);
        previous = c.line;
        require(command_specs().count(c.name) == 1);
        for (const Word& w : c.args) {
            if (has_control_bytes(w.text)) continue;  // shown as \xHH, which a script does not read back
            std::vector<Word> back;
            require(!split_words(quote(w.text), back));
            require(back.size() == 1 && back[0].quoted && back[0].text == w.text);
        }
    }
    return 0;
}
