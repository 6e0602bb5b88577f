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
