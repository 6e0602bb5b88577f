/*
 * Loads the game's texts by id and looks them up, falling back from the chosen language to English
 * and then to the id itself. A load resets the state, fills the English table from its source or
 * the built-in copy, then tries the other language. Failures do not stop it: they gather as
 * sentences in one problem text. The free functions pick a world's own catalogue or the shared
 * built-in one, fill in patterns, and switch language while the game runs.
 */
#include "engine/ui/text_catalogue.h"

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/ui/text_label.h"

namespace vb {

namespace {

// The built-in English, read once for every world that has no catalogue of its own.
const TextCatalogue& builtin_catalogue() {
    static TextCatalogue catalogue;
    // The comma expression runs the load inside a static's initialiser, so it happens once, on the
    // first call. Asking for English returns before the last two arguments are used.
    static const bool loaded = (catalogue.load_texts(builtin_english_texts(), TextCatalogue::kEnglish, {}, {}), true);
    (void)loaded;
    return catalogue;
}

}  // namespace

TextCatalogue::TextCatalogue() = default;

// Empty when `text` is a flat object of id -> text, else what is wrong with it; `out` holds the
// texts only when all of them could be read.
std::string TextCatalogue::parse_table(std::string_view text, Table& out) {
    out.clear();
    // Skips a UTF-8 byte order mark; the byte number in a fault message counts from after it.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::string fault;
    try {
        const nlohmann::json json = nlohmann::json::parse(text);
        if (!json.is_object()) fault = "it is not a list of texts by id";
        for (auto it = json.begin(); fault.empty() && json.is_object() && it != json.end(); ++it) {
            if (it.value().is_string()) {
                out.emplace(it.key(), it.value().get<std::string>());
            } else {
                fault = "the text of \"" + it.key() + "\" is not a string";
            }
        }
    } catch (const nlohmann::json::parse_error& e) {
        fault = "it is not JSON (broken near byte " + std::to_string(e.byte) + ")";
    } catch (const std::exception& e) {
        fault = std::string("reading it failed (") + e.what() + ")";
    }
    // A fault halfway through would otherwise leave some texts in the table.
    if (!fault.empty()) out.clear();
    return fault;
}

// Sentences add up over one load, so a failure in English and one in the other language are both
// reported.
void TextCatalogue::tell(std::string sentence) {
    if (!problem_.empty()) problem_ += ' ';
    problem_ += sentence;
}

// Language goes back to English first, so a load that fails later leaves a consistent state.
// Forgetting the told ids lets missing texts be logged again. Clearing own_ ends the life of
// references that text() gave out from it.
void TextCatalogue::start_load() {
    problem_.clear();
    problem_told_ = false;
    own_.clear();
    missing_told_.clear();
    language_ = kEnglish;
    ++generation_;
}

void TextCatalogue::use_builtin_english() { parse_table(builtin_english_texts(), english_); }

// On failure `out` is left empty and the reason is added to the problem text; filling the gap is
// up to the caller.
bool TextCatalogue::read_language(std::string_view code, std::string_view text, std::string_view where,
                                  std::string_view remedy, Table& out) {
    const std::string fault = parse_table(text, out);
    if (fault.empty()) return true;
    tell("The texts in " + std::string(where) + " could not be read: " + fault + ", so the game shows " +
         (code == kEnglish ? "the English it was built with" : "them in English") + "; " + std::string(remedy) + ".");
    return false;
}

void TextCatalogue::load_texts(std::string_view english, std::string_view code, std::string_view text,
                               std::string_view where) {
    start_load();
    if (!read_language(kEnglish, english, "the English texts", "mend them", english_)) use_builtin_english();
    if (code.empty() || code == kEnglish) return;
    // The language changes only once its table has been read; otherwise own_ is empty and lookups
    // fall through to English.
    if (read_language(code, text, where, "mend that file", own_)) language_ = code;
}

// Without assets both reads fail with a message of their own, and the built-in English is used.
void TextCatalogue::load(const Assets* assets, std::string_view code) {
    start_load();
    const std::string remedy = assets ? assets->remedy() : "start the game with its data folder";
    const auto read_file = [&](std::string_view lang, Table& out) {
        const std::string name = "lang/" + std::string(lang) + ".json";
        const Assets::Text file = assets ? assets->read_text(name) : Assets::Text{};
        if (!file.ok) {
            tell("The texts in " + name +
                 " could not be read: " + (assets ? file.error : "the game was started without its data folder") +
                 "; the game shows " + (lang == kEnglish ? "the English it was built with." : "them in English."));
            return false;
        }
        return read_language(lang, file.text, file.path.string(), remedy, out);
    };
    if (!read_file(kEnglish, english_)) use_builtin_english();
    if (code.empty() || code == kEnglish) return;
    if (read_file(code, own_)) language_ = code;
}

// The returned reference points into the catalogue's tables, so copy the text if it must outlast
// the next load.
const std::string& TextCatalogue::text(std::string_view id) const {
    if (auto it = own_.find(id); it != own_.end()) return it->second;
    if (auto it = english_.find(id); it != english_.end()) {
        // emplace reports true only for a new id, so each missing text is logged once per load,
        // not at every lookup.
        if (language_ != kEnglish && missing_told_.emplace(id).second)
            log::warn("voltbench: the text \"" + std::string(id) + "\" has no " + language_ +
                      " translation; it is shown in English");
        return it->second;
    }
    if (missing_told_.emplace(id).second)
        log::warn("voltbench: there is no text \"" + std::string(id) + "\" in any language; its id is shown");
    // The id is stored because the function returns a reference, which must not point at the
    // caller's view or a temporary.
    auto it = missing_.find(id);
    if (it == missing_.end()) it = missing_.emplace(std::string(id), std::string(id)).first;
    return it->second;
}

// Hands the problem over once per load; later calls return an empty string.
std::string TextCatalogue::take_untold_problem() {
    if (problem_told_ || problem_.empty()) return {};
    problem_told_ = true;
    return problem_;
}

const TextCatalogue& texts_of(const World& world) {
    const auto* own = world.find_service<TextCatalogue>();
    return own ? *own : builtin_catalogue();
}

const std::string& tr(const World& world, std::string_view id) { return texts_of(world).text(id); }

// Replaces {0} to {9} by the argument of that number: "{0} of {1}" with "3" and "5" appends "3 of
// 5". Inserted text is not scanned again, so braces in an argument stay as they are.
void append_format(std::string& out, std::string_view pattern, std::initializer_list<std::string_view> args) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '0' && pattern[i + 1] <= '9' &&
            pattern[i + 2] == '}') {
            const auto n = static_cast<std::size_t>(pattern[i + 1] - '0');
            // A number without an argument is left in the output as written.
            if (n < args.size()) {
                out.append(*(args.begin() + n));
                i += 2;
                continue;
            }
        }
        out.push_back(c);
    }
}

void append_tr_format(std::string& out, const World& world, std::string_view id,
                      std::initializer_list<std::string_view> args) {
    append_format(out, tr(world, id), args);
}

std::string tr_format(const World& world, std::string_view id, std::initializer_list<std::string_view> args) {
    std::string out;
    append_tr_format(out, world, id, args);
    return out;
}

void relabel(World& world) {
    for (TextLabel* label : world.find_behaviours<TextLabel>(true)) label->resolve_text();
}

// The order matters: labels resolve their text against the newly loaded tables, and the change is
// announced only after that. A failed load is logged, and the labels are still refreshed.
void change_language(World& world, std::string_view code) {
    TextCatalogue& catalogue = world.service<TextCatalogue>();
    catalogue.load(world.find_service<Assets>(), code);
    if (!catalogue.problem().empty()) log::warn("voltbench: " + catalogue.problem());
    relabel(world);
    catalogue.announce_change();
}

}  // namespace vb
