// A label's text stays inside its rectangle: drawn smaller down to its smallest size, then
// wrapped or cut with an ellipsis.
#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"

using namespace vb;

namespace {

// 10 pixels a character and 24 a line at the label's 20, as the default measurer counts.
struct FitLabel : ::testing::Test {
    // Google Test builds the fixture anew for each test, so an alignment or smallest size set in
    // one test does not carry over to the next.
    FitLabel() {
        Node& canvas = world.create_node("Canvas");
        canvas.add<Canvas>();
        node = &canvas.add_child("Label");
        // Anchored to the canvas's top left corner with y counting upward: 100 to the right and 50
        // down, so x 100..300 and y 50..150 on the screen. The cut tests check against these
        // edges.
        node->add<UiRect>().place({0.0f, 1.0f}, {100.0f, -50.0f}, {200.0f, 100.0f});
        label = &node->add<TextLabel>("", 20.0f);
        label->set_alignment(TextAlign::TopLeft);
    }
    // Lays the text out directly, with no frame stepped. The result is the fixture's one layout,
    // so a reference from an earlier call shows the latest text. The size is set on each call, so
    // no case inherits the one before.
    const TextLayout& laid_out(const std::string& text, bool wrapping, Vec2 size = {200.0f, 100.0f}) {
        node->get<UiRect>()->set_size_delta(size);
        label->set_text(text);
        label->set_wrapping(wrapping);
        layout_text(*label, default_text_measurer(), layout);
        return layout;
    }
    static std::string joined(const TextLayout& t) {
        std::string all;
        for (const PlacedRun& r : t.runs) all += (all.empty() ? "" : "|") + r.text;
        return all;
    }
    World world;
    Node* node = nullptr;
    TextLabel* label = nullptr;
    TextLayout layout;
};

}  // namespace

TEST_F(FitLabel, ShrinksOnlyAsFarAsItMustAndNeverBelowItsSmallest) {
    struct Case {
        const char* what;
        std::string text;
        bool wrapping;
        float scale_at_most;  // of the font size
        float scale_at_least;
    };
    // 25 characters are 250 wide, so 200 / 250 = 0.80 is the largest scale that fits; 0.76 leaves
    // room for a fit that stops a little smaller. Wrapped text gains twice: at 0.8 five words of
    // 24 characters are 192 wide, so six lines become five, 5 x 19.2 = 96 high.
    const Case cases[] = {
        {"fits as it is", "one two", false, 1.0f, 1.0f},
        {"one line a bit too wide", std::string(25, 'x'), false, 0.80f, 0.76f},  // 250 px in 200
        // Six lines of 20 at full size, 144 px in 100.
        {"wrapped lines too tall",
         "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm nnnn oooo pppp qqqq rrrr ssss tttt uuuu "
         "vvvv wwww xxxx",
         true, 0.95f, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TextLayout& t = laid_out(c.text, c.wrapping);
        EXPECT_FALSE(t.cut);
        EXPECT_LE(t.fit_scale, c.scale_at_most);
        EXPECT_GE(t.fit_scale, c.scale_at_least);
        EXPECT_GE(t.fit_scale, TextLabel::kMinFitScale);
        EXPECT_LE(t.size.x, 200.5f);
        // The last line's gap below its letters may hang out: 24 a line, 20 of letters at full size.
        EXPECT_LE(t.size.y - 4.0f * t.fit_scale, 100.5f);
        // The ellipsis is one character, U+2026, searched for as its three UTF-8 bytes.
        EXPECT_EQ(joined(t).find("\xE2\x80\xA6"), std::string::npos) << "nothing cut";
        for (const PlacedRun& r : t.runs) EXPECT_FLOAT_EQ(r.pixel_size, 20.0f * t.fit_scale);
    }
}

TEST_F(FitLabel, TooLongEvenAtItsSmallestIsCutWithAnEllipsisInsideTheRectangle) {
    struct Case {
        const char* what;
        std::string text;
        bool wrapping;
        int lines;
    };
    const std::string many =
        "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi rho "
        "sigma tau upsilon phi chi psi omega";
    const std::string many_more = many + " " + many + " " + many;
    // At the smallest scale, 0.6, 60 characters are still 360 wide. An eighth wrapped line would
    // need 8 x 14.4 - 2.4 = 112.8. The single long word is cut on its one line, not broken over
    // two.
    const Case cases[] = {
        {"one line", std::string(60, 'y'), false, 1},
        {"many wrapped lines", many_more, true, 7},  // 7 x 14.4 a line less the last gap of 2.4: 98.4 of 100
        {"one word wider than the line", std::string(60, 'z'), true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TextLayout& t = laid_out(c.text, c.wrapping);
        EXPECT_TRUE(t.cut);
        EXPECT_FLOAT_EQ(t.fit_scale, TextLabel::kMinFitScale);
        EXPECT_EQ(t.line_count, c.lines) << joined(t);
        // An assertion that ends the test, because back() on an empty vector is undefined.
        ASSERT_FALSE(t.runs.empty());
        const std::string& last = t.runs.back().text;
        EXPECT_EQ(last.substr(last.size() - 3), "\xE2\x80\xA6") << joined(t);
        for (const PlacedRun& r : t.runs) {
            EXPECT_GE(r.position.x, 100.0f - 0.01f) << r.text;
            EXPECT_LE(r.position.x + r.width, 300.5f) << r.text;
            EXPECT_LE(r.position.y + r.pixel_size, 150.5f) << r.text;
        }
    }
}

TEST_F(FitLabel, ACutNeverSplitsALetterAndACentredCutLineStaysCentred) {
    label->set_alignment(TextAlign::Top);
    // 55 characters at 6 pixels need 330 of the 200, so about 33 fit and the first word of 14
    // stays whole. An umlaut takes two bytes, so a cut counted in bytes could leave half a letter,
    // which utf8_valid() would report.
    const TextLayout& t = laid_out("Größenänderung überprüfen äöüß äöüß äöüß äöüß äöüß äöüß", false);
    ASSERT_TRUE(t.cut);
    ASSERT_EQ(t.runs.size(), 1u);
    EXPECT_TRUE(utf8_valid(t.runs[0].text)) << t.runs[0].text;
    // rfind() from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(t.runs[0].text.rfind("Größenänderung", 0), 0u) << t.runs[0].text;
    const float left = t.runs[0].position.x - 100.0f;
    const float right = 300.0f - (t.runs[0].position.x + t.runs[0].width);
    EXPECT_NEAR(left, right, 0.01f);
}

TEST_F(FitLabel, ASmallestSizeOfItsOwnIsKept) {
    // 18 of 20 is a scale of 0.9. There the 25 characters are 225 wide, so the text is cut
    // although a scale of 0.8 would have held it.
    label->set_min_font_size(18.0f);
    const TextLayout& t = laid_out(std::string(25, 'x'), false);  // would need 16
    EXPECT_TRUE(t.cut);
    EXPECT_FLOAT_EQ(t.fit_scale, 0.9f);
}

TEST_F(FitLabel, ARectangleWithNoRoomIsLeftAlone) {
    // No scale fits a size of zero, so the label keeps its full size instead of being reduced to
    // an ellipsis.
    const TextLayout& t = laid_out("grows in from nothing", true, {0.0f, 0.0f});
    EXPECT_FALSE(t.cut);
    EXPECT_FLOAT_EQ(t.fit_scale, 1.0f);
}
