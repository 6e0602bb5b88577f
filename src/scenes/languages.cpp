/*
 * Picks a shipped language from the run's option, the saved preference or the system's locale, and
 * switches texts and culture to it. start_language_code only picks (and may save); apply_language
 * does the switching, so a start needs both.
 */
#include "scenes/languages.h"

#include <cstdlib>

#include "core/SavedKeys.h"
#include "engine/store/pref_store.h"
#include "engine/ui/culture.h"
#include "engine/ui/text_catalogue.h"

namespace vb::game {

const Language* find_language(std::string_view code) {
    for (const Language& l : kLanguages) {
        if (l.code == code) return &l;
    }
    return nullptr;
}

std::string_view language_of_locale(std::string_view locale) {
    // "de_DE.UTF-8@euro": the language is what comes before the territory.
    const std::size_t end = locale.find_first_of("_.@-");
    // With no separator `end` is npos and the whole name is kept: "es" matches, while "C" matches
    // nothing and gives English.
    const std::string_view code = locale.substr(0, end);
    const Language* l = find_language(code);
    return l ? l->code : TextCatalogue::kEnglish;
}

std::string_view system_language() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first non-empty variable decides, even for a language not shipped: LC_ALL=C with
        // LANG=de_DE gives English.
        if (value && *value) return language_of_locale(value);
    }
    return TextCatalogue::kEnglish;
}

std::string start_language_code(World& world, const std::optional<std::string>& for_this_run) {
    // Not saved, so the stored choice survives this run; an unknown code falls through to it.
    if (for_this_run && find_language(*for_this_run)) return *for_this_run;
    PrefStore& prefs = world.prefs();
    const std::string saved = prefs.get_text(SavedKeys::Language);
    if (find_language(saved)) return saved;
    const std::string system(system_language());
    prefs.set_text(SavedKeys::Language, system);
    return system;
}

void apply_language(World& world, std::string_view code) {
    const Language* l = find_language(code);
    if (!l) l = &kLanguages[0];
    set_current_culture(l->culture);
    change_language(world, l->code);
}

void choose_language(World& world, std::string_view code) {
    const Language* l = find_language(code);
    // An unknown code leaves both the saved and the shown language as they were.
    if (!l) return;
    world.prefs().set_text(SavedKeys::Language, l->code);
    apply_language(world, l->code);
}

}  // namespace vb::game
