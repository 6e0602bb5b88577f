#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/world.h"

namespace vb::game {

// A language the game ships: its code (the catalogue's file name), its own name for itself and
// the culture its clock and numbers follow.
struct Language {
    std::string_view code;
    std::string_view name;
    std::string_view culture;
};

inline constexpr std::array<Language, 3> kLanguages{{
    {"en", "English", "en-US"},
    {"de", "Deutsch", "de-DE"},
    {"es", "Español", "es-ES"},
}};

const Language* find_language(std::string_view code);
// The shipped language of a locale name ("de_DE.UTF-8", "es", "C"): English for any other.
std::string_view language_of_locale(std::string_view locale);
// The language of the system's locale (LC_ALL, then LC_MESSAGES, then LANG).
std::string_view system_language();

// The language to start in: `for_this_run` (--lang) when given, else the saved one, else the
// system's, which is then saved so that the game keeps it.
std::string start_language_code(World& world, const std::optional<std::string>& for_this_run);
// Shows `code` at once: texts, clock and numbers.
void apply_language(World& world, std::string_view code);
// The player's choice: saved and shown at once.
void choose_language(World& world, std::string_view code);

}  // namespace vb::game
