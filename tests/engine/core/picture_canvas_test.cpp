#include "engine/core/picture_canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vb {
namespace {

// The canvas as rows of '#' (opaque) and '.' (clear), top row first.
std::vector<std::string> rows_of(PictureCanvas& canvas) {
    const Picture p = canvas.take();
    std::vector<std::string> rows(std::size_t(p.height), std::string(std::size_t(p.width), '.'));
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.rgba[std::size_t(y * p.width + x) * 4 + 3] == 255) rows[std::size_t(y)][std::size_t(x)] = '#';
    return rows;
}

TEST(PictureCanvas, FillsConvexShapesByPixelCentre) {
    struct Case {
        const char* name;
        std::vector<Vec2> corners;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        // A centre on the diagonal edge is inside; the winding does not matter.
        {"triangle, clockwise", {{0, 0}, {5, 5}, {0, 5}}, {"#....", "##...", "###..", "####.", "#####"}},
        {"triangle, the other way", {{0, 0}, {0, 5}, {5, 5}}, {"#....", "##...", "###..", "####.", "#####"}},
        // Edges between centres take the columns and rows whose centres they enclose.
        {"rectangle off the grid",
         {{0.9f, 1.6f}, {3.6f, 1.6f}, {3.6f, 3.6f}, {0.9f, 3.6f}},
         {".....", ".....", ".###.", ".###.", "....."}},
        {"reaching past the canvas",
         {{-3, -3}, {9, -3}, {9, 1}, {-3, 1}},
         {"#####", ".....", ".....", ".....", "....."}},
        {"too few corners", {{0, 0}, {5, 5}}, {".....", ".....", ".....", ".....", "....."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureCanvas canvas("shape", 5, 5);
        switch (c.corners.size()) {
            case 2:
                canvas.fill_convex({c.corners[0], c.corners[1]}, Vec4(1.0f));
                break;
            case 3:
                canvas.fill_convex({c.corners[0], c.corners[1], c.corners[2]}, Vec4(1.0f));
                break;
            default:
                canvas.fill_convex({c.corners[0], c.corners[1], c.corners[2], c.corners[3]}, Vec4(1.0f));
                break;
        }
        EXPECT_EQ(rows_of(canvas), c.rows);
    }
}

TEST(PictureCanvas, DrawnPictureIsPaintedOnFirstUse) {
    int paints = 0;
    const Picture p = drawn_picture(
        "Later", 4, 2,
        [&](PictureCanvas& c) {
            ++paints;
            c.fill_rect(1, 0, 2, 2, Vec4(1.0f, 0.0f, 0.0f, 1.0f));
        },
        Vec4(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(paints, 0);
    const std::vector<std::uint8_t>& rgba = p.pixels();
    EXPECT_EQ(paints, 1);
    ASSERT_EQ(rgba.size(), 4u * 2u * 4u);
    const std::vector<std::uint8_t> first_row = {0, 0, 255, 255, 255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255};
    EXPECT_EQ(std::vector<std::uint8_t>(rgba.begin(), rgba.begin() + 16), first_row);
}

}  // namespace
}  // namespace vb

namespace vb {
namespace {

// One letter at scale 1 on a 5 x 7 canvas, as rows of '#' and '.'.
std::vector<std::string> letter(std::string_view utf8) {
    PictureCanvas c("t", 5, 7);
    c.text(utf8, 0, 0, 1, Vec4(1.0f));
    return rows_of(c);
}

TEST(PictureCanvasText, LettersOfGermanAndSpanishDrawAndALetterItLacksIsABox) {
    const std::vector<std::string> box = {"#####", "#...#", "#...#", "#...#", "#...#", "#...#", "#####"};
    const std::vector<std::string> blank(7, ".....");
    // Every one draws something, and a marked letter is not its bare base nor the box.
    for (const char* s : {"\xC3\xA4", "\xC3\xB6", "\xC3\xBC", "\xC3\x84", "\xC3\x96", "\xC3\x9C", "\xC3\x9F",
                          "\xC3\xB1", "\xC3\x91", "\xC3\xA1", "\xC3\xA9", "\xC3\xAD", "\xC3\xB3", "\xC3\xBA",
                          "\xC2\xBF", "\xC2\xA1", "\xC3\xA7", "\xC3\xA0", "\xE2\x82\xAC"}) {
        SCOPED_TRACE(s);
        const auto drawn = letter(s);
        EXPECT_NE(drawn, blank);
        EXPECT_NE(drawn, box) << "the font has it";
    }
    EXPECT_NE(letter("\xC3\xA4"), letter("A"));
    EXPECT_NE(letter("\xC3\xA4"), letter("\xC3\xA1")) << "the marks differ";
    EXPECT_EQ(letter("\xC3\xA4"), letter("\xC3\x84")) << "small letters draw as capitals";
    EXPECT_EQ(letter("n"), letter("N"));
    // Letters it lacks, a broken byte and a sign it has no glyph for: a box each, never nothing.
    for (const char* s : {"\xE4\xB8\xAD", "\xD0\x96", "\xFF", "#", "@"}) EXPECT_EQ(letter(s), box) << s;
    EXPECT_EQ(letter(" "), blank);
}

TEST(PictureCanvasText, WidthCountsLettersNotBytes) {
    EXPECT_EQ(PictureCanvas::text_width("ABC", 2), PictureCanvas::text_width("\xC3\x84\xC3\x96\xC3\x9C", 2));
    EXPECT_EQ(PictureCanvas::text_width("\xE2\x82\xAC", 1), 5);
    EXPECT_EQ(PictureCanvas::text_width("", 3), 0);
    // Drawn where the width says: two marked letters end where two plain ones do.
    PictureCanvas plain("a", 11, 7), marked("b", 11, 7);
    plain.text("AU", 0, 0, 1, Vec4(1.0f));
    marked.text("\xC3\x84\xC3\x9C", 0, 0, 1, Vec4(1.0f));
    const auto a = rows_of(plain), b = rows_of(marked);
    EXPECT_EQ(a[6].find_last_of('#'), b[6].find_last_of('#'));
}

}  // namespace
}  // namespace vb
