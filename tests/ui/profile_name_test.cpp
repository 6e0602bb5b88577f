// The player's name: any text a player types is kept, shown and saved safely.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/GameStateOwner.h"
#include "core/SavedKeys.h"
#include "engine/store/open_store.h"
#include "engine/ui/rich_text.h"
#include "ui/profile_name.h"

namespace {

// Repeats the whole string, so the count is in characters when `s` is one character: a four-byte
// emoji 250 times is 1000 bytes but 250 characters. Zero or a negative `n` gives an empty string.
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(ProfileNameTest, KeepsAnyTextAndMendsOnlyWhatCannotBeKept) {
    const std::string fffd = "\xEF\xBF\xBD";
    const std::string wrench = "\xF0\x9F\x94\xA7";
    struct Case {
        const char* what;
        std::string typed;
        std::string kept;
    };
    // The limit counts characters, not bytes: 200 two-byte letters (400 bytes) stay whole, and 250
    // wrenches are cut to 200 (800 bytes). Each bad byte becomes its own U+FFFD, so the lone \xFF
    // gives one and the cut-off \xE2\x82 gives two. Literals are split after some escapes because
    // a hex escape swallows the hex digits that follow: "\xFF" joined to "a" would read as one
    // longer escape.
    const Case cases[] = {
        {"quotes and markup stay text", "O'Neil \"Ace\" <b>x</b>'); DROP TABLE prefs;--",
         "O'Neil \"Ace\" <b>x</b>'); DROP TABLE prefs;--"},
        {"emoji", "Ada " + wrench, "Ada " + wrench},
        {"empty", "", ""},
        {"200 characters, all kept", repeat("\xC3\xAB", 200), repeat("\xC3\xAB", 200)},
        {"longer ones keep their first 200", repeat(wrench, 250), repeat(wrench, 200)},
        {"bytes that are no UTF-8",
         "Ad\xFF"
         "a\xE2\x82",
         "Ad" + fffd + "a" + fffd + fffd},
        {"control characters",
         "A\nd\ta\x7F"
         "\x1B",
         "Ada"},
        {"C1 control characters",
         "A\xC2\x80"
         "d\xC2\x9B"
         "a\xC2\x9F",
         "Ada"},
        {"direction overrides and isolates",
         "\xE2\x80\xAE"
         "Ada\xE2\x80\xAC\xE2\x81\xA6"
         "x\xE2\x81\xA9",
         "Adax"},
        {"direction marks",
         "\xE2\x80\x8F"
         "Ada\xE2\x80\x8E\xD8\x9C",
         "Ada"},
        {"invisible format characters",
         "\xE2\x80\x8B"
         "A\xC2\xAD"
         "d\xE2\x81\xA0"
         "a\xEF\xBB\xBF\xE2\x80\xA8\xF3\xA0\x80\x81",
         "Ada"},
        // Family: man ZWJ woman ZWJ girl; a heart with VS16; the flag of Scotland (tags).
        {"the joiners emoji need",
         "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7 \xE2\x9D\xA4\xEF\xB8\x8F "
         "\xF0\x9F\x8F\xB4\xF3\xA0\x81\xA7\xF3\xA0\x81\xA2\xF3\xA0\x81\xB3\xF3\xA0\x81\xA3\xF3\xA0\x81\xB4\xF3\xA0\x81"
         "\xBF",
         "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7 \xE2\x9D\xA4\xEF\xB8\x8F "
         "\xF0\x9F\x8F\xB4\xF3\xA0\x81\xA7\xF3\xA0\x81\xA2\xF3\xA0\x81\xB3\xF3\xA0\x81\xA3\xF3\xA0\x81\xB4\xF3\xA0\x81"
         "\xBF"},
        {"a joiner between letters of a script that needs it", "\xD9\x85\xE2\x80\x8C\xD9\x8A",
         "\xD9\x85\xE2\x80\x8C\xD9\x8A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string kept = profile_name(c.typed);
        EXPECT_EQ(kept, c.kept);
        // Holds for the rows with broken input too: a cut at the limit must not split a character,
        // and a replaced byte must leave well-formed text.
        EXPECT_TRUE(vb::utf8_valid(kept));
        EXPECT_LE(vb::utf8_length(kept), kMaxProfileName);
    }
}

// Through the real save file and back, as the next launch reads it.
TEST(ProfileNameTest, SurvivesTheSaveFile) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vb_profile_name_test";
    // Clears what an interrupted earlier run may have left, so the name read below can only come
    // from this run.
    std::filesystem::remove_all(dir);
    const std::string name = "Zo\xC3\xAB \"Ace\" O'Neil; DROP TABLE prefs; \xF0\x9F\x94\xA7";
    {
        // The store and the world live only in this block, so the file is closed before it is
        // opened again. The world holds a plain pointer to the store; declared second, it is
        // destroyed first and never outlives it.
        std::unique_ptr<vb::PrefStore> store = vb::open_pref_store(dir);
        vb::World world(vb::WorldConfig{1, store.get()});
        // save_profile_name is handed neither a store nor a world, so the world is claimed before
        // the first save.
        GameStateOwner::claim(world);
        save_profile_name(name);
        // The second save ends in half a character. It must replace the first one, and its stray
        // byte must reach the file already mended to U+FFFD.
        save_profile_name(name + "\xC3");
    }
    std::unique_ptr<vb::PrefStore> reopened = vb::open_pref_store(dir);
    EXPECT_EQ(reopened->get_text(SavedKeys::UserName), name + "\xEF\xBF\xBD");
    std::filesystem::remove_all(dir);
}

}  // namespace
