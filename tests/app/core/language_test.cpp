// The language of the real game: chosen at start, changed while it runs, and everything shown
// following at once, without a restart.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "app/core/app.h"
#include "app/core/session.h"
#include "computer/Mail_Manager.h"
#include "core/SavedKeys.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/store/memory_pref_store.h"
#include "engine/store/pref_store.h"
#include "engine/ui/choice_list.h"
#include "engine/ui/culture.h"
#include "engine/ui/text_catalogue.h"
#include "engine/ui/text_label.h"
#include "scenes/languages.h"
#include "scenes/settings_language_row.h"

namespace vb::app {
namespace {

// Starts the real game without a window in a given language, then reads labels back by their place
// in the node tree. game_in() builds the session and label_at() finds a label; the tests change
// the language through the game's own calls and read the same labels again. The last two tests
// need no scene: they check how a language is picked from the run, the store and the system's
// locale. That locale belongs to the process, so the test that changes it also restores it.
std::unique_ptr<Session> game_in(const char* lang, const char* scene = "Game Scene") {
    Options options;
    options.headless = true;
    options.fresh_data = true;
    options.seed = 7;
    options.lang = std::string(lang);
    options.scene = std::string(scene);
    options.assets_dir = std::filesystem::path(VB_SOURCE_DIR) / "assets";
    auto session = make_session(options);
    session->world->load_scene(*options.scene);
    session->world->step_frames(2, 1.0 / 60.0);
    return session;
}

// Finds the first visited node whose full path, root first, ends in the given text. The match is
// on characters, not whole names, so a short path such as "Subtitle" would also fit a name that
// merely ends that way; give enough parents to make it unique.
TextLabel& label_at(World& world, const std::string& path) {
    Node* node = nullptr;
    world.visit([&](Node& n) {
        // The visit goes on after a match, so this keeps the first one.
        if (node) return;
        std::string p = n.name();
        for (const Node* up = n.parent(); up; up = up->parent()) p = up->name() + "/" + p;
        // The length test comes first because the subtraction is unsigned: a shorter path would
        // wrap round and make compare throw.
        if (p.size() >= path.size() && p.compare(p.size() - path.size(), path.size(), path) == 0) node = &n;
    });
    EXPECT_NE(node, nullptr) << path;
    auto* label = node ? node->get_in_children<TextLabel>(true) : nullptr;
    EXPECT_NE(label, nullptr) << path;
    static TextLabel none;
    return label ? *label : none;
}

struct Shown {
    const char* path;
    const char* en;
    const char* de;
};

// Texts of several kinds: a builder's caption, a caption with a number filled in, one the game
// sets while it runs, the OS installer's page and a house ad.
const Shown kShown[] = {
    {"BillPnl/Heading", "BILL", "RECHNUNG"},
    {"PayBillBtn/Label", "PAID", "BEZAHLT"},
    {"Thumbnails/0/Caption", "Wallpaper 1", "Hintergrund 1"},
    {"WIFIPnl/Card/Network/DescriptionTxt", "Secured", "Gesichert"},
    {"WindowExitPnl/Card/Question", "Cancel the installation?", "Installation abbrechen?"},
    {"Shop & Inventory/BuyPnl/Dialog/Title", "BUY THIS PART", "DIESES TEIL KAUFEN"},
};

TEST(Language, AChangeShowsAtOnceEverywhereAndBackAgain) {
    auto session = game_in("en");
    World& world = *session->world;
    for (const Shown& s : kShown) EXPECT_EQ(label_at(world, s.path).text(), s.en) << s.path;
    // A text the game composed whole from the catalogue, as the instruction strip shows it.
    TextLabel& instruction = label_at(world, "InstructionPnl/InstructionTxt");
    // Only the finished string is handed over, not its key, yet the label is expected to change
    // language later without being set again.
    instruction.set_text(tr(world, "instruction.pick_from_b"));
    auto* mails = world.find_behaviour<Mail_Manager>(true);
    ASSERT_NE(mails, nullptr);
    // Its panel shown, as when the player opens the mail client: it reads its mails then.
    for (Node* n = &mails->node(); n; n = n->parent()) n->set_active(true);
    world.step_frames(1, 1.0 / 60.0);
    ASSERT_FALSE(mails->data.users.empty()) << mails->data.problem;
    // A copy, because the mails are replaced when the language changes.
    const std::string english_subject = mails->data.users.at(0).Subject;

    game::choose_language(world, "de");
    world.step_frames(1, 1.0 / 60.0);
    for (const Shown& s : kShown) EXPECT_EQ(label_at(world, s.path).text(), s.de) << s.path;
    EXPECT_EQ(instruction.text(), "Hol den PC von Tisch 'B'");
    EXPECT_EQ(world.prefs().get_text(SavedKeys::Language), "de") << "the choice is saved";
    EXPECT_EQ(current_culture().name, "de-DE") << "the clock and numbers follow";
    EXPECT_EQ(format_grouped(1234567), "1.234.567");
    EXPECT_NE(mails->data.users.at(0).Subject, english_subject) << "the mails come in the language too";
    EXPECT_EQ(mails->MailText(0).rfind("Von : ", 0), 0u) << mails->MailText(0);

    // No frame is stepped after this choice, unlike the one before, so the texts have to change
    // within the call itself.
    game::choose_language(world, "en");
    for (const Shown& s : kShown) EXPECT_EQ(label_at(world, s.path).text(), s.en) << s.path;
    EXPECT_EQ(instruction.text(), "Pick Pc From Table 'B'");
    EXPECT_EQ(mails->data.users.at(0).Subject, english_subject);
    EXPECT_EQ(current_culture().name, "en-US");
}

TEST(Language, TheSettingsRowListsEveryLanguageInItsOwnWordsAndChoosesOne) {
    auto session = game_in("es", "Loading Scene");
    World& world = *session->world;
    Node& page = world.create_node("Page");
    ChoiceList& choice = game::add_language_row(world, page, -12.0f);
    ASSERT_EQ(choice.options().size(), game::kLanguages.size());
    EXPECT_EQ(choice.options()[1], "Deutsch");
    EXPECT_EQ(choice.selected_text(), "Español") << "it opens on the language shown";
    EXPECT_EQ(label_at(world, "Page/Language/Caption").text(), "Idioma");
    // Index 1 is "Deutsch", as checked above. Setting the value alone has to switch the game's
    // language and save it.
    choice.set_value(1);
    EXPECT_EQ(texts_of(world).language(), "de");
    EXPECT_EQ(label_at(world, "Page/Language/Caption").text(), "Sprache");
    EXPECT_EQ(world.prefs().get_text(SavedKeys::Language), "de");
    // The profile's lists follow too, their choice kept.
    auto* gender = world.find_node("UpdateGender") ? world.find_node("UpdateGender")->get<ChoiceList>() : nullptr;
    // If the lookup by name gives no list, the walk below tries the nodes one by one and takes the
    // first of that name that has a ChoiceList.
    if (!gender) {
        world.visit([&](Node& n) {
            if (!gender && n.name() == "UpdateGender") gender = n.get<ChoiceList>();
        });
    }
    ASSERT_NE(gender, nullptr);
    EXPECT_EQ(gender->options().at(0), "Männlich");
}

// A broken catalogue is handled as a broken mail file is: the game goes on in English and the
// player is told, once, what happened and what to do.
TEST(Language, AnUnreadableCatalogueShowsEnglishAndTellsThePlayerOnce) {
    namespace fs = std::filesystem;
    // The test damages a catalogue, so it works on its own copy of the assets and leaves the
    // source tree as it was.
    const fs::path folder = fs::temp_directory_path() / ("vb-lang-assets-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::copy(fs::path(VB_SOURCE_DIR) / "assets", folder, fs::copy_options::recursive);
    // The text breaks off where a value should follow, so it cannot be parsed as JSON. The stream
    // closes with this statement, before the session reads the file.
    std::ofstream(folder / "lang" / "de.json", std::ios::trunc) << "{\"title.subtitle\": ";
    Options options;
    options.headless = true;
    options.fresh_data = true;
    options.lang = std::string("de");
    options.assets_dir = folder.string();
    auto session = make_session(options);
    World& world = *session->world;
    world.load_scene("Loading Scene");
    world.step_frames(2, 1.0 / 60.0);
    EXPECT_EQ(texts_of(world).language(), "en");
    EXPECT_EQ(label_at(world, "Subtitle").text(), "PC Repair Shop");

    game::tell_of_text_problem(world);
    const TextLabel& note = label_at(world, "TextsNotePnl/TextsNoteTxt");
    EXPECT_NE(note.text().find("de.json"), std::string::npos) << note.text();
    EXPECT_NE(note.text().find("English"), std::string::npos) << note.text();
    EXPECT_NE(note.text().find("--assets"), std::string::npos) << "says what to do: " << note.text();
    EXPECT_TRUE(note.is_active_and_enabled());
    // Told once: asking again (a scene change, the settings) shows nothing new.
    world.find_node("TextsNote")->set_active(false);
    game::tell_of_text_problem(world);
    EXPECT_FALSE(world.find_node("TextsNote")->active_self());
    fs::remove_all(folder);
}

TEST(Language, TheStartFollowsTheRunThenTheSavedChoiceThenTheSystem) {
    struct Case {
        const char* what;
        std::optional<std::string> for_this_run;
        const char* saved;   // "" for none
        const char* locale;  // LANG
        const char* starts;
        // What the store holds afterwards. A language taken from the system is saved, even in
        // place of an unknown "xx", while one given for this run leaves the saved "es" alone.
        const char* saved_after;
    };
    const Case cases[] = {
        {"first start on a German system", std::nullopt, "", "de_DE.UTF-8", "de", "de"},
        {"first start on a system in a language the game lacks", std::nullopt, "", "fr_FR.UTF-8", "en", "en"},
        {"the saved choice beats the system", std::nullopt, "es", "de_DE.UTF-8", "es", "es"},
        {"--lang for one run keeps the saved choice", std::string("de"), "es", "C.UTF-8", "de", "es"},
        {"a saved language the game no longer ships", std::nullopt, "xx", "es_ES", "es", "es"},
    };
    // The locale is the process's: it is put back as it was for the tests after this one.
    std::vector<std::pair<const char*, std::optional<std::string>>> kept;
    for (const char* name : {"LANG", "LC_ALL", "LC_MESSAGES"}) {
        const char* value = std::getenv(name);
        // The value is copied because setenv may invalidate what getenv returned, and an unset
        // variable is kept apart from an empty one.
        kept.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    for (const Case& c : cases) {
        // LC_ALL and LC_MESSAGES outrank LANG in the usual locale rules, so both are cleared below
        // to let the case's LANG decide.
        SCOPED_TRACE(c.what);
        ::setenv("LANG", c.locale, 1);
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_MESSAGES");
        // A new store for each case, declared before the world that points to it so that it
        // outlives that world.
        MemoryPrefStore store;
        // With no saved choice the key is left unset, as on a first start, rather than set to an
        // empty text.
        if (*c.saved) store.set_text(SavedKeys::Language, c.saved);
        WorldConfig config;
        config.prefs = &store;
        World world(config);
        EXPECT_EQ(game::start_language_code(world, c.for_this_run), c.starts);
        EXPECT_EQ(store.get_text(SavedKeys::Language), c.saved_after);
    }
    for (const auto& [name, value] : kept) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
}

// The code has to end at a separator or at the end of the name: "de@euro" gives "de", but "dex_DE"
// falls back to "en" although it begins with "de". Names without a language, such as "C" and the
// empty one, give "en" as well.
TEST(Language, ALocaleNameGivesItsLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "de"}, {"de", "de"},    {"es_MX.utf8", "es"}, {"es-ES", "es"},  {"en_GB", "en"},
        {"C", "en"},           {"POSIX", "en"}, {"", "en"},           {"dex_DE", "en"}, {"de@euro", "de"},
    };
    for (const auto& [locale, code] : cases) EXPECT_EQ(game::language_of_locale(locale), code) << locale;
}

}  // namespace
}  // namespace vb::app
