// The pieces a sliced picture is drawn in: corners keep their size, edges and middle stretch, a
// rectangle too small for two borders shares it, fills run across the pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "render/nine_slice.h"

namespace vb::render {
namespace {

struct SliceCase {
    const char* what;
    Vec4 rect;
    Vec2 border;  // on screen
    int picture_border, picture_size;
    std::vector<float> xs, ys;  // expected piece edges on screen
    std::vector<float> us;      // expected picture spans of the columns: start, end for each
};

class NineSliceTest : public ::testing::TestWithParam<SliceCase> {};

TEST_P(NineSliceTest, PiecesTileTheRectangleWithCornersOfTheBorderSize) {
    const SliceCase& c = GetParam();
    UiDraw whole;
    whole.rect = c.rect;
    whole.colour = {0.2f, 0.4f, 0.6f, 0.8f};
    whole.texture = 7;
    const SliceBorder border{c.border, c.picture_border, c.picture_size, c.picture_size};
    std::array<UiDraw, 9> pieces;
    const int n = nine_slice(whole, border, pieces);
    ASSERT_EQ(std::size_t(n), (c.xs.size() - 1) * (c.ys.size() - 1)) << c.what;

    // Row by row, left to right, each piece on its grid cell with its column's part of the picture.
    int i = 0;
    for (std::size_t row = 0; row + 1 < c.ys.size(); ++row) {
        for (std::size_t col = 0; col + 1 < c.xs.size(); ++col, ++i) {
            const UiDraw& p = pieces[std::size_t(i)];
            SCOPED_TRACE(std::string(c.what) + ", piece " + std::to_string(i));
            EXPECT_FLOAT_EQ(p.rect.x, c.xs[col]);
            EXPECT_FLOAT_EQ(p.rect.x + p.rect.z, c.xs[col + 1]);
            EXPECT_FLOAT_EQ(p.rect.y, c.ys[row]);
            EXPECT_FLOAT_EQ(p.rect.y + p.rect.w, c.ys[row + 1]);
            EXPECT_FLOAT_EQ(p.uv.x, c.us[col * 2]);
            EXPECT_FLOAT_EQ(p.uv.z, c.us[col * 2 + 1]);
            EXPECT_EQ(p.texture, 7u);
            EXPECT_EQ(p.colour, whole.colour);
            // `local` is where the piece sits in the whole.
            EXPECT_NEAR(p.local.x, (p.rect.x - c.rect.x) / c.rect.z, 1e-6);
            EXPECT_NEAR(p.local.w, (p.rect.y + p.rect.w - c.rect.y) / c.rect.w, 1e-6);
        }
    }
}

constexpr float kPb = 32.0f, kPs = 68.0f;  // a corner picture: border 32 of 68 pixels

INSTANTIATE_TEST_SUITE_P(
    Cases, NineSliceTest,
    ::testing::Values(SliceCase{"a wide panel",
                                {10, 20, 200, 100},
                                {16, 16},
                                32,
                                68,
                                {10, 26, 194, 210},
                                {20, 36, 104, 120},
                                {0, kPb / kPs, (kPb + 1) / kPs, (kPs - kPb - 1) / kPs, (kPs - kPb) / kPs, 1}},
                      SliceCase{"a scaled node: borders differ across and down",
                                {0, 0, 300, 60},
                                {24, 8},
                                32,
                                68,
                                {0, 24, 276, 300},
                                {0, 8, 52, 60},
                                {0, kPb / kPs, (kPb + 1) / kPs, (kPs - kPb - 1) / kPs, (kPs - kPb) / kPs, 1}},
                      SliceCase{"a pill exactly two borders high: no middle row",
                                {0, 0, 230, 62},
                                {31, 31},
                                62,
                                128,
                                {0, 31, 199, 230},
                                {0, 31, 62},
                                {0, 62.0f / 128, 63.0f / 128, 65.0f / 128, 66.0f / 128, 1}},
                      SliceCase{"narrower than two borders: they share the width",
                                {5, 5, 20, 100},
                                {16, 16},
                                32,
                                68,
                                {5, 15, 25},
                                {5, 21, 89, 105},
                                {0, kPb / kPs, (kPs - kPb) / kPs, 1}},
                      SliceCase{"a picture with no spare middle pixel is stretched from its border",
                                {0, 0, 100, 100},
                                {10, 10},
                                8,
                                17,
                                {0, 10, 90, 100},
                                {0, 10, 90, 100},
                                {0, 8.0f / 17, 8.0f / 17, 9.0f / 17, 9.0f / 17, 1}}));

TEST(NineSliceTest, FillsAndCutOutsKeepTheirPlaceInTheWhole) {
    // A whole that is itself the right half of an element (cut beside a hole) keeps its pieces'
    // `local` inside that half.
    UiDraw whole;
    whole.rect = {100, 0, 100, 40};
    whole.local = {0.5f, 0.0f, 1.0f, 1.0f};
    whole.fill = UiFill::Horizontal;
    whole.fill_amount = 0.75f;
    std::array<UiDraw, 9> pieces;
    const int n = nine_slice(whole, {{10, 10}, 32, 68, 68}, pieces);
    ASSERT_EQ(n, 9);
    EXPECT_FLOAT_EQ(pieces[0].local.x, 0.5f);
    EXPECT_FLOAT_EQ(pieces[0].local.z, 0.55f);
    EXPECT_FLOAT_EQ(pieces[8].local.z, 1.0f);
    EXPECT_FLOAT_EQ(pieces[4].local.y, 0.25f);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(pieces[std::size_t(i)].fill, UiFill::Horizontal);
        EXPECT_FLOAT_EQ(pieces[std::size_t(i)].fill_amount, 0.75f);
    }
}

// Only the middle piece of a picture solid between its borders hides what is under it, and only
// drawn at its own size or larger: shrunk, its mipmaps mix in the see-through corners.
TEST(NineSliceTest, TheMiddleOfASolidCentreCoversWhenItIsNotShrunk) {
    struct Case {
        const char* what;
        Vec4 rect;
        bool centre_opaque, whole_covers;
        std::vector<bool> covers;  // by piece
    };
    const std::vector<bool> middle_only = {false, false, false, false, true, false, false, false, false};
    const Case cases[] = {
        {"stretched, solid centre", {0, 0, 300, 200}, true, false, middle_only},
        {"stretched, centre with see-through pixels", {0, 0, 300, 200}, false, false, std::vector<bool>(9, false)},
        {"middle shrunk below its picture pixels", {0, 0, 70, 70}, true, false, std::vector<bool>(9, false)},
        {"whole picture solid", {0, 0, 300, 200}, false, true, std::vector<bool>(9, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiDraw whole;
        whole.rect = c.rect;
        whole.covers = c.whole_covers;
        // Border 16 of a 100 pixel picture, 30 on screen: the middle shows 66 picture pixels.
        SliceBorder border{{30.0f, 30.0f}, 16, 100, 100};
        border.centre_opaque = c.centre_opaque;
        std::array<UiDraw, 9> pieces;
        ASSERT_EQ(nine_slice(whole, border, pieces), 9);
        for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(pieces[i].covers, c.covers[i]) << "piece " << i;
    }
}

// A middle of one colour is drawn as a plain rectangle of that colour times the whole's, which
// is what reading the picture there gives; shrunk, its mipmaps mix in the corners, so it keeps
// the picture. No other piece changes.
TEST(NineSliceTest, AMiddleOfOneColourIsPlainWhenNotShrunk) {
    struct Case {
        const char* what;
        Vec4 rect;
        bool centre_plain;
        bool middle_plain;
    };
    const Case cases[] = {
        {"stretched, one colour", {0, 0, 300, 200}, true, true},
        {"at its own size, one colour", {0, 0, 126, 126}, true, true},
        {"stretched, many colours", {0, 0, 300, 200}, false, false},
        {"shrunk below its picture pixels", {0, 0, 70, 70}, true, false},
    };
    const Vec4 tint{0.5f, 0.8f, 1.0f, 0.9f}, centre{0.2f, 0.4f, 0.6f, 1.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiDraw whole;
        whole.rect = c.rect;
        whole.colour = tint;
        whole.texture = 7;
        whole.texels = {100, 100};
        SliceBorder border{{30.0f, 30.0f}, 16, 100, 100};
        border.centre_plain = c.centre_plain;
        border.centre_colour = centre;
        std::array<UiDraw, 9> pieces;
        ASSERT_EQ(nine_slice(whole, border, pieces), 9);
        for (std::size_t i = 0; i < 9; ++i) {
            const bool plain = i == 4 && c.middle_plain;
            EXPECT_EQ(pieces[i].texture, plain ? 0u : 7u) << "piece " << i;
            const Vec4 want = plain ? tint * centre : tint;
            for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(pieces[i].colour[k], want[k]) << "piece " << i;
        }
    }
}

TEST(NineSliceTest, AnEmptyRectangleHasNoPieces) {
    UiDraw whole;
    whole.rect = {0, 0, 0, 50};
    std::array<UiDraw, 9> pieces;
    EXPECT_EQ(nine_slice(whole, {{10, 10}, 32, 68, 68}, pieces), 0);
}

}  // namespace
}  // namespace vb::render
