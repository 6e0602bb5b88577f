// The player's name: any text a player types is kept, shown and saved safely.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/GameStateOwner.h"
#include "core/SavedKeys.h"
#include "engine/store/open_store.h"
#include "engine/ui/rich_text.h"
#include "ui/profile_name.h"

namespace {

// The count is of copies, not bytes: 200 copies of a two-byte character make a 400-byte string.
// Zero or a negative count gives an empty string.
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
    // The limit counts characters, so 250 four-byte wrenches are cut to 200 of them, 800 bytes.
    // Each byte that cannot be decoded gets its own replacement character: the lone FF gives one,
    // the cut-off pair E2 82 gives two. Control characters are dropped without a replacement.
    const Case cases[] = {
        {"quotes and markup stay text", "O'Neil \"Ace\" <b>x</b>'); DROP TABLE prefs;--",
         "O'Neil \"Ace\" <b>x</b>'); DROP TABLE prefs;--"},
        {"emoji", "Ada " + wrench, "Ada " + wrench},
        {"empty", "", ""},
        {"200 characters, all kept", repeat("\xC3\xAB", 200), repeat("\xC3\xAB", 200)},
        {"longer ones keep their first 200", repeat(wrench, 250), repeat(wrench, 200)},
        {"bytes that are no UTF-8", "Ad\xFF" "a\xE2\x82", "Ad" + fffd + "a" + fffd + fffd},
        {"control characters", "A\nd\ta\x7F" "\x1B", "Ada"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string kept = profile_name(c.typed);
        EXPECT_EQ(kept, c.kept);
        EXPECT_TRUE(vb::utf8_valid(kept));
        EXPECT_LE(vb::utf8_length(kept), kMaxProfileName);
    }
}

// Through the real save file and back, as the next launch reads it.
TEST(ProfileNameTest, SurvivesTheSaveFile) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vb_profile_name_test";
    std::filesystem::remove_all(dir);
    const std::string name = "Zo\xC3\xAB \"Ace\" O'Neil; DROP TABLE prefs; \xF0\x9F\x94\xA7";
    {
        // The store is declared before the world, which holds a bare pointer to it, so it is
        // destroyed after the world. Both are gone when the block ends, before the same folder is
        // opened again.
        std::unique_ptr<vb::PrefStore> store = vb::open_pref_store(dir);
        vb::World world(vb::WorldConfig{1, store.get()});
        GameStateOwner::claim(world);
        save_profile_name(name);
        // The second save replaces the first and ends in a lone lead byte, so the value read back
        // shows both the overwrite and the mending.
        save_profile_name(name + "\xC3");
    }
    std::unique_ptr<vb::PrefStore> reopened = vb::open_pref_store(dir);
    EXPECT_EQ(reopened->get_text(SavedKeys::UserName), name + "\xEF\xBF\xBD");
    std::filesystem::remove_all(dir);
}

}  // namespace
