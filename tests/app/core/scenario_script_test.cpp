/*
 * Checks the text side of scenario scripts, with no world involved: lines are cut into words,
 * whole scripts into numbered lines, and words into numbers, booleans and comparisons. The
 * splitters report trouble through an error value that tests false when all went well, while the
 * parse functions give an empty result for a word they refuse. The way back from values to text is
 * checked last.
 */
#include <gtest/gtest.h>

#include "app/core/scenario_script.h"

namespace vb::app::scenario {
namespace {

struct SplitCase {
    const char* line;
    std::vector<std::string> words;
    std::vector<bool> quoted;
};

TEST(ScenarioScript, SplitsWordsQuotesAndEscapes) {
    // The raw strings hand the splitter a backslash and an n, while the expected words hold a real
    // newline. That escape works outside quotes too, and a # inside a word starts no comment.
    const SplitCase cases[] = {
        {"wait 0.5", {"wait", "0.5"}, {false, false}},
        {"  click\t\"User PC\"  ", {"click", "User PC"}, {false, true}},
        {R"(expect-text Lbl "a\nb")", {"expect-text", "Lbl", "a\nb"}, {false, false, true}},
        {R"(type "say \"hi\" \\ now")", {"type", "say \"hi\" \\ now"}, {false, true}},
        {R"(say "")", {"say", ""}, {false, true}},
        {R"(expect-text T line\nbreak)", {"expect-text", "T", "line\nbreak"}, {false, false, false}},
        {"click PcPickDropPos/#0", {"click", "PcPickDropPos/#0"}, {false, false}},
    };
    for (const auto& c : cases) {
        std::vector<Word> words;
        EXPECT_FALSE(split_words(c.line, words)) << c.line;
        // Has to end the test on a mismatch, since the loop below indexes both expected lists by
        // the actual word count.
        ASSERT_EQ(words.size(), c.words.size()) << c.line;
        for (std::size_t i = 0; i < words.size(); ++i) {
            EXPECT_EQ(words[i].text, c.words[i]) << c.line;
            EXPECT_EQ(words[i].quoted, c.quoted[i]) << c.line;
        }
    }
}

TEST(ScenarioScript, RejectsBrokenQuotes) {
    // In turn: a quote left open, text straight after a closing quote, and a quote opening inside
    // a word.
    for (const char* line : {R"(click "User PC)", R"(click "User"PC)", R"(click User"PC")"}) {
        std::vector<Word> words;
        EXPECT_TRUE(split_words(line, words)) << line;
    }
}

TEST(ScenarioScript, SkipsBlankAndCommentLinesAndKeepsLineNumbers) {
    std::optional<ParseError> error;
    // Skipped lines still count, so the six lines here leave entries numbered 3, 5 and 6.
    const auto lines = split_script("# title\n\nwait 1\n   # indented comment\r\n  frames 2\r\nrelease", error);
    ASSERT_FALSE(error);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].number, 3);
    EXPECT_EQ(lines[1].number, 5);
    EXPECT_EQ(lines[1].words[1].text, "2");  // the \r of a CRLF file is a blank
    EXPECT_EQ(lines[2].number, 6);
}

TEST(ScenarioScript, ReportsTheLineOfABrokenQuote) {
    std::optional<ParseError> error;
    split_script("wait 1\nclick \"User PC\n", error);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, 2);
}

TEST(ScenarioScript, NumbersComparisonsAndFormatting) {
    EXPECT_EQ(parse_number("0.25"), 0.25);
    EXPECT_EQ(parse_number("+3"), 3.0);
    EXPECT_EQ(parse_number("-1.5"), -1.5);
    EXPECT_FALSE(parse_number("1.5s"));
    EXPECT_FALSE(parse_number(""));
    EXPECT_FALSE(parse_number("nan"));
    EXPECT_EQ(parse_int("-7"), -7);
    EXPECT_FALSE(parse_int("1.0"));
    EXPECT_FALSE(parse_bool("True"));

    struct Cmp {
        const char* op;
        double found, wanted;
        bool holds;
    };
    // The 3 against 3 rows separate the strict operators from those that accept equality.
    const Cmp table[] = {
        {"=", 2, 2, true},  {"==", 2, 3, false}, {"!=", 2, 3, true}, {"<", 2, 3, true},  {"<", 3, 3, false},
        {"<=", 3, 3, true}, {">", 4, 3, true},   {">", 3, 3, false}, {">=", 3, 3, true}, {">=", 2, 3, false},
    };
    for (const auto& c : table) {
        auto op = parse_compare(c.op);
        ASSERT_TRUE(op) << c.op;
        EXPECT_EQ(holds(*op, c.found, c.wanted), c.holds) << c.found << c.op << c.wanted;
    }
    EXPECT_FALSE(parse_compare("=>"));

    EXPECT_EQ(format_number(3.0), "3");
    EXPECT_EQ(format_number(0.25), "0.25");
    // A value that rounds to zero must lose its minus sign as well.
    EXPECT_EQ(format_number(-0.00001), "0");
    EXPECT_EQ(quote("a\"b\nc"), R"("a\"b\nc")");
}

}  // namespace
}  // namespace vb::app::scenario
