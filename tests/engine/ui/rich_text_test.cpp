/*
 * Follows marked-up text from its source to placed runs: tags are parsed into styled runs,
 * characters are counted and cut without the tags, and a label's text is wrapped, aligned and
 * scaled into lines. The layout tests share a fixture with a 200 by 100 pixel label and a measurer
 * of fixed character width, so the expected positions can be worked out by hand. The last test
 * covers the repair of ill-formed UTF-8.
 */
#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_label.h"

namespace vb {
namespace {

// Writes the runs as one string, so a whole parse can be compared at once. Style marks come before
// the colon and the text after it: bold italic "both" gives [bi:both]. A colour or size appears
// only where the run sets its own, which keeps inherited label values out of the result.
std::string describe(const RichText& t) {
    std::string out;
    for (const TextRun& r : t.runs) {
        out += "[";
        if (r.style & kTextBold) out += "b";
        if (r.style & kTextItalic) out += "i";
        if (r.has_color) {
            char buf[32];
            // Adding 0.5 before the cast rounds to the nearest whole number; a plain cast would
            // turn a product just under 128 into 7F instead of 80.
            std::snprintf(buf, sizeof buf, "c%02X%02X%02X%02X", int(r.color.r * 255 + 0.5f),
                          int(r.color.g * 255 + 0.5f), int(r.color.b * 255 + 0.5f), int(r.color.a * 255 + 0.5f));
            out += buf;
        }
        if (r.has_size) {
            out += 's';
            out += std::to_string(int(r.size));
        }
        out += ':';
        out += r.text;
        out += ']';
    }
    return out;
}

TEST(RichText, ParsesTagsIntoStyledRuns) {
    struct Case {
        const char* source;
        const char* runs;
        int visible;
    };
    // Closing a tag brings back the style around it, so the "c" after the inner blue is red again.
    // Unknown tags and bad values stay in the text and count as visible, while a stray closing tag
    // of a known kind vanishes. A newline counts as one character, and so does "é" with its two
    // bytes.
    const Case cases[] = {
        {"plain", "[:plain]", 5},
        {"a <b>bold</b> word", "[:a ][b:bold][: word]", 11},
        {"<b><i>both</i></b>", "[bi:both]", 4},
        {"<color=#FF8000>hot</color>", "[cFF8000FF:hot]", 3},
        {"<color=#00FF0080>half</color>", "[c00FF0080:half]", 4},
        {"<color=red>R</color><color=\"#0000FF\">B</color>", "[cFF0000FF:R][c0000FFFF:B]", 2},
        {"<size=40>big</size> small", "[s40:big][: small]", 9},
        {"<color=red>a<color=blue>b</color>c</color>", "[cFF0000FF:a][c0000FFFF:b][cFF0000FF:c]", 3},
        {"two\nlines", "[:two\nlines]", 9},
        // Not tags: shown as written.
        {"1 < 2 > 0", "[:1 < 2 > 0]", 9},
        {"<u>x</u>", "[:<u>x</u>]", 8},
        {"<color=#12>x", "[:<color=#12>x]", 12},
        {"<size=big>x", "[:<size=big>x]", 11},
        {"unclosed <b>bold", "[:unclosed ][b:bold]", 13},
        {"stray </b>end", "[:stray end]", 9},
        {"héllo", "[:héllo]", 5},
    };
    for (const Case& c : cases) {
        const RichText t = parse_rich_text(c.source);
        EXPECT_EQ(describe(t), c.runs) << c.source;
        EXPECT_EQ(t.visible_count, c.visible) << c.source;
        // The count taken straight from the source has to agree with the parser's, which holds
        // only while both have the same idea of what is a tag.
        EXPECT_EQ(visible_length(c.source), c.visible) << c.source;
    }
    EXPECT_EQ(describe(parse_rich_text("<b>x</b>", false)), "[:<b>x</b>]") << "rich text off";
}

TEST(RichText, VisiblePrefixNeverCutsATag) {
    const std::string s = "ab<color=#FF0000>cd</color>e";
    struct Case {
        int visible;
        const char* prefix;
    };
    // Tags directly after the last visible character come along with it: a count of 2 ends behind
    // the opening colour tag, not behind the "b". A count past the end, such as 9, gives the whole
    // text.
    const Case cases[] = {
        {0, ""},
        {1, "a"},
        {2, "ab<color=#FF0000>"},
        {3, "ab<color=#FF0000>c"},
        {4, "ab<color=#FF0000>cd</color>"},
        {5, "ab<color=#FF0000>cd</color>e"},
        {9, "ab<color=#FF0000>cd</color>e"},
    };
    for (const Case& c : cases) EXPECT_EQ(visible_prefix(s, c.visible), c.prefix) << c.visible;
    // The count is in characters, not bytes: "é" is two bytes long but uses up one. Even a count
    // of 0 keeps the tags at the very start.
    EXPECT_EQ(visible_prefix("é<b>ü</b>", 1), "é<b>");
    EXPECT_EQ(visible_prefix("<b>x</b>", 0), "<b>");
}

// Canvas positions run upwards from the anchor, while layout positions run downwards from the top
// of the screen, so the offset of -50 from the top edge becomes y 50 in the expected values.
class LabelLayout : public testing::Test {
protected:
    LabelLayout() {
        Node& canvas = world.create_node("Canvas");
        canvas.add<Canvas>();
        Node& n = canvas.add_child("Label");
        // Top-left at (100, 50), 200 x 100 pixels at the reference size.
        n.add<UiRect>().place({0.0f, 1.0f}, {100.0f, -50.0f}, {200.0f, 100.0f});
        label = &n.add<TextLabel>("", 20.0f);  // 10 pixels a character, 24 a line
        label->set_alignment(TextAlign::TopLeft);
    }
    TextLayout laid_out(const std::string& text) {
        label->set_text(text);
        TextLayout out;
        layout_text(*label, default_text_measurer(), out);
        return out;
    }
    World world;
    TextLabel* label;
};

TEST_F(LabelLayout, WrapsAtSpacesAndBreaksAtNewlines) {
    // 20 characters fit on a line; the blank where it wraps is dropped.
    const TextLayout t = laid_out("one two three four five\nsix");
    // "one two three four" takes 18 characters or 180 pixels; with " five" it would need 230, more
    // than the 200 there are. The ASSERTs stop the test before a missing run is indexed.
    ASSERT_EQ(t.line_count, 3);
    ASSERT_EQ(t.runs.size(), 3u);
    EXPECT_EQ(t.runs[0].text, "one two three four");
    EXPECT_EQ(t.runs[1].text, "five");
    EXPECT_EQ(t.runs[2].text, "six");
    EXPECT_EQ(t.runs[0].position, Vec2(100, 50));
    EXPECT_EQ(t.runs[1].position, Vec2(100, 74));
    EXPECT_EQ(t.runs[2].position, Vec2(100, 98));
    EXPECT_FLOAT_EQ(t.runs[0].width, 180.0f);
    EXPECT_EQ(laid_out("a\n\nb").line_count, 3) << "an empty line between";

    label->set_wrapping(false);
    const TextLayout one = laid_out("one two three four five");
    EXPECT_EQ(one.line_count, 1);
    ASSERT_EQ(one.runs.size(), 1u);
    EXPECT_EQ(one.runs[0].text, "one two three four five");
    // 230 pixels at its size: drawn smaller, to within a few percent of the 200 there are.
    EXPECT_LE(one.size.x, 200.5f);
    EXPECT_GT(one.size.x, 190.0f);
}

// A run is drawn as one image, which can be wider than its words measured one by one (kerning,
// tabs): a line is wrapped by the width of what it draws, and never runs past its rectangle.
TEST_F(LabelLayout, ALineWrapsByTheWidthOfTheRunItDraws) {
    // 10 pixels a character, and 2 more for every character after the first of a measured piece.
    struct Wider final : TextMeasurer {
        // The empty piece is handled first because size() is unsigned, and 0 - 1 would wrap round
        // to a huge number. Otherwise a piece measures more than its parts: "aa bb" is 58 wide,
        // but its words and blank add up to 54.
        float advance(std::string_view utf8, float, int) const override {
            return utf8.empty() ? 0.0f : 10.0f * float(utf8.size()) + 2.0f * float(utf8.size() - 1);
        }
        float line_height(float) const override { return 24.0f; }
    } wider;
    // Added up word by word, the text up to "ff" would be 182 wide and seem to fit; measured as
    // one run of 17 characters it is 202, so "ff" has to go to the next line.
    label->set_text("aa bb cc dd ee ff gg");
    TextLayout t;
    layout_text(*label, wider, t);
    ASSERT_GE(t.line_count, 2);
    for (const PlacedRun& r : t.runs) {
        EXPECT_LE(r.position.x - 100.0f + wider.advance(r.text, 20.0f, 0), 200.0f + 0.01f) << r.text;
        EXPECT_FLOAT_EQ(r.width, wider.advance(r.text, 20.0f, 0)) << r.text;
    }
}

TEST_F(LabelLayout, AlignsLinesAndKeepsStylesApart) {
    label->set_alignment(TextAlign::Center);
    label->set_color({1, 1, 1, 0.5f});
    const TextLayout t = laid_out("ab <b>cd</b>\n<size=40>x</size>");
    ASSERT_EQ(t.runs.size(), 3u);
    // Line 1 "ab cd" is 50 wide: centred in 200 starts at 175; line 2 "x" at 40 units is 20 wide.
    EXPECT_EQ(t.runs[0].text, "ab ");
    EXPECT_FLOAT_EQ(t.runs[0].position.x, 175.0f);
    EXPECT_EQ(t.runs[1].style, kTextBold);
    // The run before it, "ab " with its blank, is 30 wide: 175 + 30.
    EXPECT_FLOAT_EQ(t.runs[1].position.x, 205.0f);
    EXPECT_FLOAT_EQ(t.runs[2].pixel_size, 40.0f);
    EXPECT_FLOAT_EQ(t.runs[2].position.x, 190.0f);
    // Block height 24 + 48 centred in 100 from y 50.
    EXPECT_FLOAT_EQ(t.runs[0].position.y, 50.0f + 14.0f);
    EXPECT_FLOAT_EQ(t.runs[2].position.y, 50.0f + 14.0f + 24.0f);
    EXPECT_FLOAT_EQ(t.runs[2].color.a, 0.5f);
}

TEST_F(LabelLayout, FontSizeScalesWithTheCanvas) {
    world.scripted_input().set_screen_size({2560, 1440});
    // The new screen size doubles the scale, so 20 units become 40 pixels and the corner moves
    // from (100, 50) to (200, 100). The step comes before the layout so that the canvas can take
    // in the new size.
    world.step(1.0 / 60);
    const TextLayout t = laid_out("abc");
    ASSERT_EQ(t.runs.size(), 1u);
    EXPECT_FLOAT_EQ(t.runs[0].pixel_size, 40.0f);
    EXPECT_EQ(t.runs[0].position, Vec2(200, 100));
}

}  // namespace
}  // namespace vb

namespace vb {
namespace {

// Well-formed text passes untouched; each byte that starts no well-formed sequence becomes one
// U+FFFD, and the bytes after it are read afresh.
TEST(Utf8, RepairsIllFormedSequencesByteByByte) {
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        const char* what;
        std::string in;
        std::string out;
    };
    // A sequence cut short gives one replacement for each of its bytes: after E2 fails, 82 is read
    // afresh and is a stray continuation. Overlong forms, surrogates and values past the last code
    // point are treated the same way, though their bytes look well-formed one by one.
    const Case cases[] = {
        {"plain", "Ada \"Ace\" O'Neil", "Ada \"Ace\" O'Neil"},
        {"two-, three- and four-byte", "Zo\xC3\xAB \xE2\x82\xAC \xF0\x9F\x94\xA7",
         "Zo\xC3\xAB \xE2\x82\xAC \xF0\x9F\x94\xA7"},
        {"stray continuation", "a\x80z", "a" + fffd + "z"},
        {"cut short at the end", "ab\xE2\x82", "ab" + fffd + fffd},
        {"cut short mid-text",
         "\xF0\x9F"
         "x",
         fffd + fffd + "x"},
        {"overlong", "\xC0\xAF", fffd + fffd},
        {"overlong three-byte", "\xE0\x80\xAF", fffd + fffd + fffd},
        {"surrogate", "\xED\xA0\x80", fffd + fffd + fffd},
        {"past U+10FFFF", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
        {"never a lead byte", "\xFF\xFE", fffd + fffd},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(utf8_repaired(c.in), c.out);
        // Text counts as valid exactly when the repair leaves it unchanged, so the two functions
        // must share one set of rules.
        EXPECT_EQ(utf8_valid(c.in), c.in == c.out);
        EXPECT_TRUE(utf8_valid(utf8_repaired(c.in)));
    }
}

}  // namespace
}  // namespace vb
