#pragma once
#include <string>
#include <string_view>

// The player's name as the game keeps it. A name may hold any text (quotes, emoji, blanks, an
// empty one); it is stored through bound parameters and shown as plain text, never as markup.
// Only what cannot be kept safely is changed: ill-formed UTF-8 becomes U+FFFD, control
// characters, direction marks and invisible format characters are dropped (the joiners emoji
// need stay), and a name longer than kMaxProfileName characters keeps its start. A saved name
// is cleaned the same way before it is shown, whatever wrote it.
inline constexpr int kMaxProfileName = 200;

std::string profile_name(std::string_view typed);

// Saves the name under "UserName" and shows it in the settings panel's name field.
void save_profile_name(std::string_view typed);
