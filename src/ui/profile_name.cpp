/*
 * Cleans a typed name, then stores it and mirrors it into the settings field if a SoundManager
 * with one exists.
 */
#include "ui/profile_name.h"

#include "core/GlobalValues.h"
#include "core/SavedKeys.h"
#include "engine/store/pref_store.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_field.h"
#include "ui/SoundManager.h"

std::string profile_name(std::string_view typed) {
    std::string name = vb::utf8_valid(typed) ? std::string(typed) : vb::utf8_repaired(typed);
    std::erase_if(name, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes of multi-byte UTF-8 characters are all 0x80 or higher, so this cannot split one.
        return byte < 0x20 || byte == 0x7F;
    });
    // The cut is made at a character boundary: 205 typed letters keep 200.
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
