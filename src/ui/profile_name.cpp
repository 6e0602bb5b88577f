#include "ui/profile_name.h"

#include "core/GlobalValues.h"
#include "core/SavedKeys.h"
#include "engine/store/pref_store.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_field.h"
#include "ui/SoundManager.h"

namespace {

// Characters that do something other than show: controls (C0, DEL, C1), the line and paragraph
// separators, the marks that turn the text's direction (a name could make the text after it run
// backwards), and invisible format characters. Kept: the joiners and selectors that emoji and
// some scripts are made of (ZWNJ, ZWJ, the variation selectors, the tags of flag sequences).
bool dropped(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;
    if (c == 0x200C || c == 0x200D) return false;
    if (c >= 0xE0020 && c <= 0xE007F) return false;
    switch (c) {
        case 0x00AD:
        case 0x061C:
        case 0x06DD:
        case 0x070F:
        case 0x08E2:
        case 0x180E:
        case 0xFEFF:
        case 0x110BD:
        case 0x110CD:
        case 0xE0001:
            return true;
        default:
            break;
    }
    return (c >= 0x0600 && c <= 0x0605) || (c >= 0x0890 && c <= 0x0891) || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || (c >= 0xFFF9 && c <= 0xFFFB) ||
           (c >= 0x13430 && c <= 0x1343F) || (c >= 0x1BCA0 && c <= 0x1BCA3) || (c >= 0x1D173 && c <= 0x1D17A);
}

// The code point starting at `at` of valid UTF-8, and its length in bytes.
char32_t code_point(std::string_view s, std::size_t at, std::size_t& length) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[at + i]); };
    const unsigned char lead = b(0);
    if (lead < 0x80) {
        length = 1;
        return lead;
    }
    length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    char32_t c = lead & (0x3F >> (length - 1));
    for (std::size_t i = 1; i < length; ++i) c = (c << 6) | (b(i) & 0x3F);
    return c;
}

}  // namespace

std::string profile_name(std::string_view typed) {
    const std::string valid = vb::utf8_valid(typed) ? std::string(typed) : vb::utf8_repaired(typed);
    std::string name;
    name.reserve(valid.size());
    for (std::size_t at = 0, length = 1; at < valid.size(); at += length) {
        if (!dropped(code_point(valid, at, length))) name.append(valid, at, length);
    }
    if (vb::utf8_length(name) > kMaxProfileName) name.resize(vb::utf8_offset(name, kMaxProfileName));
    return name;
}

void save_profile_name(std::string_view typed) {
    const std::string name = profile_name(typed);
    GlobalValues::Store().set_text(SavedKeys::UserName, name);
    if (SoundManager* settings = SoundManager::instance) {
        if (vb::TextField* field = settings->NameTxt.get()) field->set_text_without_notify(name);
    }
}
