/*
 * Checks that texts looked up by id come out in the chosen language, then in English, and last as
 * the bare id. The tests write small JSON files into a temporary folder that the world's Assets
 * service reads; change_language loads one of them, tr looks texts up in it, and labels holding an
 * id are resolved again. A file that cannot be used leaves English in place and a message for the
 * player.
 */
#include "engine/ui/text_catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/assets.h"
#include "engine/core/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_tweens.h"

using namespace vb;
namespace fs = std::filesystem;

namespace {

constexpr const char* kEnglish = R"({
"greet": "Hello",
"only.english": "Only in English",
"pay": "Pay {0} for {1}"
})";
// Has no "only.english", which is what sends that lookup back to the English text.
constexpr const char* kGerman = R"({
"greet": "Grüß dich",
"pay": "Zahl {0} für {1}"
})";

// The folder name carries the running test's name, so tests that run side by side do not overwrite
// each other's files. GoogleTest builds a new fixture for each test, so the world and its
// catalogue start afresh too.
struct LangFolder : ::testing::Test {
    fs::path root =
        fs::temp_directory_path() / ("vb-lang-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                     "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    World world;
    Assets* assets = nullptr;

    void SetUp() override {
        // Clears whatever a run that broke off before TearDown may have left behind.
        fs::remove_all(root);
        write("en", kEnglish);
        write("de", kGerman);
        assets = &world.add_service<Assets>(std::vector<fs::path>{root});
    }
    void TearDown() override { fs::remove_all(root); }
    void write(const std::string& code, const std::string& text) {
        fs::create_directories(root / "lang");
        // Binary mode writes the bytes as given, with no newline translation. The stream is a
        // temporary, so the file is closed and complete when the statement ends and can be loaded
        // by the next line.
        std::ofstream(root / "lang" / (code + ".json"), std::ios::binary) << text;
    }
    TextCatalogue& catalogue() { return world.service<TextCatalogue>(); }
};

}  // namespace

TEST_F(LangFolder, ALanguageShowsItsOwnTextsAndEnglishWhereItHasNone) {
    change_language(world, "de");
    EXPECT_EQ(catalogue().language(), "de");
    EXPECT_EQ(tr(world, "greet"), "Grüß dich");
    EXPECT_TRUE(catalogue().problem().empty()) << catalogue().problem();

    ::testing::internal::CaptureStderr();
    // Asked for twice, yet only one line may reach stderr: a missing text is reported on its first
    // lookup and not on later ones. Labels may ask again and again, so repeats would flood the
    // log.
    EXPECT_EQ(tr(world, "only.english"), "Only in English");
    EXPECT_EQ(tr(world, "only.english"), "Only in English");
    EXPECT_EQ(tr(world, "greet"), "Grüß dich");
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << "one line, once: " << said;
    EXPECT_NE(said.find("\"only.english\""), std::string::npos) << "names the id: " << said;

    ::testing::internal::CaptureStderr();
    EXPECT_EQ(tr(world, "no.such.text"), "no.such.text") << "a text no language has shows its id";
    EXPECT_EQ(tr(world, "no.such.text"), "no.such.text");
    const std::string unknown = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(unknown.begin(), unknown.end(), '\n'), 1) << unknown;
    EXPECT_NE(unknown.find("\"no.such.text\""), std::string::npos) << unknown;

    change_language(world, "en");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(tr(world, "only.english"), "Only in English");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "English lacks nothing of its own";
}

TEST_F(LangFolder, AnUnreadableLanguageLeavesEnglishAndTellsThePlayerOnce) {
    struct Case {
        const char* what;
        std::string text;  // empty: no file at all
    };
    // Each row fails at a different stage, from finding the file to checking its values. In the
    // last, C3 announces a two-byte character but 28 is a plain "(" and cannot continue it. One
    // bad entry is enough to turn down the whole file.
    const Case cases[] = {
        {"no file", ""},
        {"not JSON", "{\"greet\": \"Hallo\""},
        {"not an object", "[\"Hallo\"]"},
        {"a text that is a number", "{\"greet\": 5}"},
        {"broken UTF-8", "{\"greet\": \"Gr\xC3\x28\"}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the previous row's file, so that an empty text really means that there is none.
        fs::remove(root / "lang" / "de.json");
        if (!c.text.empty()) write("de", c.text);
        ::testing::internal::CaptureStderr();
        change_language(world, "de");
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(catalogue().language(), "en");
        EXPECT_EQ(tr(world, "greet"), "Hello");
        const std::string problem = catalogue().problem();
        EXPECT_NE(problem.find("de.json"), std::string::npos) << problem;
        EXPECT_NE(problem.find("English"), std::string::npos) << "says what is shown instead: " << problem;
        EXPECT_NE(problem.find("reinstall"), std::string::npos) << "says what to do: " << problem;
        EXPECT_NE(said.find(problem), std::string::npos) << "and says it on stderr: " << said;
        // Taking the message uses it up, so the second call returns an empty string and the player
        // is not told twice.
        EXPECT_EQ(catalogue().take_untold_problem(), problem);
        EXPECT_EQ(catalogue().take_untold_problem(), "") << "told once";
    }
    // Follows several failed loads of the same language, so a failure must not be remembered in
    // place of reading the file again.
    write("de", kGerman);
    change_language(world, "de");
    EXPECT_EQ(tr(world, "greet"), "Grüß dich") << "a mended file is read again";
    EXPECT_EQ(catalogue().problem(), "");
}

TEST_F(LangFolder, AnUnreadableEnglishFallsBackToTheEnglishBuiltIn) {
    write("en", "{ broken");
    change_language(world, "en");
    EXPECT_NE(catalogue().problem().find("en.json"), std::string::npos) << catalogue().problem();
    // The built-in English is the shipped file, so a text the game uses is there.
    EXPECT_EQ(tr(world, "title.subtitle"), "PC Repair Shop");
    EXPECT_EQ(catalogue().language(), "en");
}

TEST_F(LangFolder, LettersBeyondAsciiComeThroughByteForByte) {
    write("es", R"({"greet": "¿Qué tal? ¡Años, niño!", "pay": "Paga {0} € por {1}"})");
    change_language(world, "es");
    // The expected literal is split before "A" because a hex escape takes in every hex digit that
    // follows, and "\xA1A" would be read as a single escape.
    EXPECT_EQ(tr(world, "greet"),
              "\xC2\xBFQu\xC3\xA9 tal? \xC2\xA1"
              "A\xC3\xB1os, ni\xC3\xB1o!");
    EXPECT_EQ(tr_format(world, "pay", {"12", "Ünal"}), "Paga 12 \xE2\x82\xAC por \xC3\x9Cnal");
}

TEST_F(LangFolder, FormatFillsNumberedPlacesAndLeavesOtherBracesAlone) {
    change_language(world, "en");
    EXPECT_EQ(tr_format(world, "pay", {"$5", "RAM"}), "Pay $5 for RAM");
    std::string out = "> ";
    // Places count from 0 and may come in any order, so {1}{0} gives "ba". {x} is no number, {9}
    // lies beyond the two values and the last brace never closes, so all three stay as written.
    // The result is added behind the "> " already there.
    append_format(out, "{1}{0} {x} {9} {", {"a", "b"});
    EXPECT_EQ(out, "> ba {x} {9} {");
}

TEST_F(LangFolder, ALabelHoldingAnIdFollowsTheLanguageAtOnce) {
    change_language(world, "en");
    Node& canvas = world.create_node("Canvas");
    Node& a = world.create_node("A", &canvas);
    auto& follows = a.add<TextLabel>();
    follows.set_text_id("greet");
    Node& b = world.create_node("B", &canvas);
    auto& fixed = b.add<TextLabel>("Ünal's PC");
    Node& c = world.create_node("C", &canvas);
    auto& overridden = c.add<TextLabel>();
    overridden.set_text_id("greet");
    // Setting a text directly drops the id, so the language change below has nothing to resolve
    // for this label.
    overridden.set_text("typed by code");
    c.set_active(false);
    EXPECT_EQ(follows.text(), "Hello");

    std::string seen_by_listener;
    // Reads the label from inside the listener, because a check after change_language returns
    // could not show which of the two came first.
    catalogue().changed().add(a, [&] { seen_by_listener = follows.text(); });
    change_language(world, "de");
    EXPECT_EQ(follows.text(), "Grüß dich");
    EXPECT_EQ(seen_by_listener, "Grüß dich") << "listeners run once the labels are resolved";
    EXPECT_EQ(fixed.text(), "Ünal's PC") << "a text shown as it stands is left alone";
    EXPECT_EQ(overridden.text(), "typed by code") << "a text code set replaces the id";

    // A label made after the change (a template's row) starts in the new language.
    Node& d = world.create_node("D", &canvas);
    auto& later = d.add<TextLabel>();
    later.show(TextId{"greet"});
    EXPECT_EQ(later.text(), "Grüß dich");
    // A plain text also clears the id set by the show before it; otherwise the next language
    // change would overwrite "plain".
    later.show(LabelText("plain"));
    EXPECT_EQ(later.text(), "plain");
    EXPECT_TRUE(later.text_id().empty());
}

TEST_F(LangFolder, ATextBeingTypedOnGoesOnInTheNewLanguage) {
    world.service<Tweens>();
    change_language(world, "en");
    Node& canvas = world.create_node("Canvas");
    auto& typed = world.create_node("Typed", &canvas).add<TextLabel>();
    auto& other = world.create_node("Other", &canvas).add<TextLabel>();
    ui_tweens::reveal(typed, tr(world, "greet"), 1.0f);
    ui_tweens::reveal(other, "Hello world", 1.0f);  // not a catalogue text: typed on as it is
    // Thirty frames are half of the one-second reveal, enough for some of the five letters of
    // "Hello" but not all. The 40 frames after the language change bring the total to 70, past the
    // end of the reveal.
    world.step_frames(30, 1.0 / 60.0);
    ASSERT_FALSE(typed.text().empty());
    ASSERT_LT(typed.text().size(), 5u) << "half typed: " << typed.text();
    // rfind with position 0 can match only at the start, so this asks whether "Hello" begins with
    // what has been typed.
    EXPECT_EQ(std::string("Hello").rfind(typed.text(), 0), 0u) << typed.text();
    change_language(world, "de");
    world.step_frames(40, 1.0 / 60.0);
    EXPECT_EQ(typed.text(), "Grüß dich");
    EXPECT_EQ(other.text(), "Hello world");
}

// Uses no fixture, and so no Assets service or language folder: lookups still have to work in a
// bare world.
TEST(TextCatalogue, AWorldWithoutOneReadsTheBuiltInEnglish) {
    World world;
    EXPECT_EQ(tr(world, "title.subtitle"), "PC Repair Shop");
    EXPECT_EQ(texts_of(world).language(), "en");
}
