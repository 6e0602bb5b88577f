// The shipped catalogues: kept in the shape that lets several people add texts at once, complete in
// every language, and holding every id the code asks for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "scenes/languages.h"

namespace fs = std::filesystem;

namespace {

// Set by the build, so the tests read the source tree whatever directory they run in.
const fs::path kSource = VB_SOURCE_DIR;

std::string read(const fs::path& file) {
    // A file that cannot be opened reads as an empty string without an error; for a catalogue, the
    // JSON parser then throws on it.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::map<std::string, std::string> texts_of(std::string_view code) {
    const nlohmann::json json = nlohmann::json::parse(read(kSource / "assets/lang" / (std::string(code) + ".json")));
    std::map<std::string, std::string> out;
    // A value that is not a string makes get() throw, so nested objects and numbers are refused
    // too.
    for (auto it = json.begin(); it != json.end(); ++it) out[it.key()] = it.value().get<std::string>();
    return out;
}

// Every id the code names: TextId{...} (both sides of a choice inside it), set_text_id("..."),
// tr(world, "...") and tr_format(world, "...", ...).
std::set<std::string> ids_in_code() {
    // Stops at the first closing brace, so anything after a nested pair of braces is not seen.
    static const std::regex kTextId(R"re(TextId\{([^}]*)\})re");
    // No quote, line break or semicolon may stand between the bracket and the id, so an id on the
    // line after the call's opening is not found.
    static const std::regex kCall(R"re(\b(?:set_text_id|tr|tr_format|append_tr_format)\([^"\n;]*?"([a-z0-9_.]+)")re");
    static const std::regex kLiteral(R"re("([a-z0-9_.]+)")re");
    std::set<std::string> ids;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "src")) {
        if (!entry.is_regular_file()) continue;
        const std::string text = read(entry.path());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), kTextId); it != std::sregex_iterator(); ++it) {
            // A named copy, because the inner iterators point into it while they run.
            const std::string inside = (*it)[1];
            for (auto l = std::sregex_iterator(inside.begin(), inside.end(), kLiteral); l != std::sregex_iterator();
                 ++l)
                ids.insert((*l)[1]);
        }
        for (auto it = std::sregex_iterator(text.begin(), text.end(), kCall); it != std::sregex_iterator(); ++it)
            ids.insert((*it)[1]);
    }
    return ids;
}

}  // namespace

TEST(ShippedCatalogues, HoldOneEntryALineSortedById) {
    for (const vb::game::Language& l : vb::game::kLanguages) {
        SCOPED_TRACE(l.code);
        std::istringstream lines(read(kSource / "assets/lang" / (std::string(l.code) + ".json")));
        std::string line, previous;
        int n = 0;
        while (std::getline(lines, line)) {
            ++n;
            if (line == "{" || line == "}") continue;
            ASSERT_EQ(line.front(), '"') << "line " << n << " is not one entry: " << line;
            // For a line starting "menu.play": the closing quote is at 10, so 9 characters from 1
            // are taken. The entry has to start in the first column.
            const std::string id = line.substr(1, line.find('"', 1) - 1);
            // Strictly less, so a repeated id fails as well, which the parsed map would hide. The
            // empty start value sorts before any real id.
            EXPECT_LT(previous, id) << "line " << n << " is out of order";
            previous = id;
        }
        // Lines of the right shape may still lack a comma, so the whole file is parsed too.
        EXPECT_NO_THROW(texts_of(l.code));
    }
}

TEST(ShippedCatalogues, EveryLanguageHasEveryEnglishTextAndNoOther) {
    const auto english = texts_of("en");
    for (const vb::game::Language& l : vb::game::kLanguages) {
        SCOPED_TRACE(l.code);
        const auto own = texts_of(l.code);
        for (const auto& [id, text] : english) {
            EXPECT_TRUE(own.count(id)) << "no " << l.code << " text for " << id;
            // at() below would throw on a missing id and end the test before the other gaps are
            // listed.
            if (!own.count(id)) continue;
            // A place the code fills must survive the translation, or a price goes missing.
            for (const char* place : {"{0}", "{1}", "{2}"})
                EXPECT_EQ(text.find(place) == std::string::npos, own.at(id).find(place) == std::string::npos)
                    << id << ": " << place;
        }
        for (const auto& [id, text] : own) EXPECT_TRUE(english.count(id)) << id << " is not an English text";
    }
}

TEST(ShippedCatalogues, HoldEveryIdTheCodeNames) {
    const auto english = texts_of("en");
    const std::set<std::string> ids = ids_in_code();
    // If the patterns stopped matching, the loop below would have nothing to check and pass.
    EXPECT_GT(ids.size(), 5u) << "the search of the code found the ids";
    // English is enough here, as the test above holds the other languages to the same ids.
    for (const std::string& id : ids) EXPECT_TRUE(english.count(id)) << "the code names " << id;
}
