// Pictures drawn by code are drawn when first asked for, once; the library tells a renderer when
// there is something new.
#include <gtest/gtest.h>

#include "engine/core/mipmaps.h"
#include "engine/core/picture.h"

namespace vb {
namespace {

// The painter fills byte i with the value i, so the 3x2 picture has 3 * 2 * 4 = 24 bytes running
// from 0 to 23. It counts its runs through a reference: the caller's counter must live as long as
// the painter may still be called.
Picture painted(const std::string& name, int& runs) {
    Picture p;
    p.name = name;
    p.width = 3;
    p.height = 2;
    p.painter = [&runs](std::vector<std::uint8_t>& rgba, int w, int h) {
        ++runs;
        // The buffer must have its full size before the painter is called, as the painter only
        // writes into it and never grows it.
        ASSERT_EQ(rgba.size(), std::size_t(w * h * 4));
        for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = std::uint8_t(i);
    };
    return p;
}

TEST(PictureTest, APainterRunsOnceOnTheFirstAskForPixels) {
    int runs = 0;
    PictureLibrary library;
    const Picture& p = library.add(painted("Late", runs));
    EXPECT_FALSE(p.rasterised());
    // Reads the field itself, because going through pixels() would run the painter and spoil the
    // check.
    EXPECT_TRUE(p.rgba.empty()) << "drawn before anyone asked";
    EXPECT_EQ(runs, 0);

    const auto& pixels = p.pixels();
    ASSERT_EQ(pixels.size(), 24u);
    EXPECT_EQ(pixels[23], 23);
    EXPECT_TRUE(p.rasterised());
    p.pixels();
    EXPECT_EQ(runs, 1) << "drawn again on a second ask";
}

TEST(PictureTest, APictureWithGivenPixelsIsRasterisedAlready) {
    Picture p;
    p.name = "Given";
    p.width = p.height = 1;
    p.rgba = {1, 2, 3, 4};
    EXPECT_TRUE(p.rasterised());
    EXPECT_EQ(p.pixels(), (std::vector<std::uint8_t>{1, 2, 3, 4}));
    // With no painter to call, dropping would lose the picture for good, so the call must refuse
    // and leave the bytes alone.
    EXPECT_FALSE(p.drop_pixels()) << "given pixels cannot be made again, so they stay";
    EXPECT_EQ(p.pixels(), (std::vector<std::uint8_t>{1, 2, 3, 4}));
}

// A renderer that holds its own copy lets the picture's go; asked again, the painter makes the
// same pixels once more.
TEST(PictureTest, DroppedPixelsAreDrawnAgainTheSameWhenAskedFor) {
    int runs = 0;
    PictureLibrary library;
    const Picture& p = library.add(painted("Dropped", runs));
    EXPECT_FALSE(p.drop_pixels()) << "nothing drawn yet to drop";
    // A copy and not a reference: the drop below empties the picture's own vector, and these bytes
    // are needed afterwards to compare with the second drawing.
    const std::vector<std::uint8_t> first = p.pixels();
    ASSERT_TRUE(p.drop_pixels());
    EXPECT_TRUE(p.rgba.empty());
    // Checked apart from empty(), since clearing a vector sets its size to 0 but keeps its
    // allocation.
    EXPECT_EQ(p.rgba.capacity(), 0u) << "the memory was kept";
    EXPECT_TRUE(p.rasterised()) << "a picture drawn once counts as drawn";
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(p.pixels(), first);
    EXPECT_EQ(runs, 2);
    p.pixels();
    EXPECT_EQ(runs, 2) << "drawn again without being dropped";
}

// A half-size copy holds the picture's next mipmap level: for a drawn picture, drawn when the
// copy is first asked for (the picture itself stays undrawn); for given pixels, at once. Odd
// sizes round down, as mipmap levels do.
TEST(PictureTest, AHalfSizeCopyIsThePicturesNextMipmapLevel) {
    struct Case {
        int width, height;
        bool drawn;
    };
    // Between them the sizes cover even sides, odd sides and a side of 1, which has no half; both
    // ways of filling a picture get an even and an odd size.
    for (const Case c : {Case{8, 6, true}, Case{7, 5, true}, Case{1, 4, true}, Case{6, 4, false}, Case{5, 3, false}}) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << (c.drawn ? " drawn" : " given"));
        // The factors make neighbouring pixels and channels differ, so a wrong row, column or
        // channel shows up. Pixel (2, 1), channel 3 gives 74 + 91 + 159 = 324, which wraps to 68.
        auto paint = [](std::vector<std::uint8_t>& rgba, int w, int h) {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    for (int k = 0; k < 4; ++k)
                        rgba[std::size_t((y * w + x) * 4 + k)] = std::uint8_t((x * 37 + y * 91 + k * 53) % 256);
        };
        Picture whole;
        whole.name = "Whole";
        whole.width = c.width;
        whole.height = c.height;
        int runs = 0;
        if (c.drawn) {
            whole.painter = [&runs, paint](std::vector<std::uint8_t>& rgba, int w, int h) {
                ++runs;
                paint(rgba, w, h);
            };
        } else {
            whole.rgba.assign(std::size_t(c.width * c.height * 4), 0);
            paint(whole.rgba, c.width, c.height);
        }
        // The expected level is made from a separate full-size buffer, so working it out neither
        // draws the picture under test nor adds to runs.
        std::vector<std::uint8_t> all(std::size_t(c.width * c.height * 4)), want;
        paint(all, c.width, c.height);
        next_mip_level(all, c.width, c.height, want);

        const Picture half = half_size_copy(whole, "Half");
        EXPECT_EQ(half.name, "Half");
        EXPECT_EQ(half.width, mip_size(c.width));
        EXPECT_EQ(half.height, mip_size(c.height));
        // Must stay ahead of the pixels() call below, which is what makes the painter run; name
        // and size have to be known without it.
        EXPECT_EQ(runs, 0) << "drawn before the copy was asked for";
        EXPECT_EQ(half.pixels(), want);
        EXPECT_EQ(runs, c.drawn ? 1 : 0);
        // A given picture has no painter, so this can fail only for a drawn one: its painter has
        // run once for the copy, yet the picture itself must not count as rasterised.
        EXPECT_FALSE(whole.painter && whole.rasterised()) << "the picture itself was drawn";
    }
}

TEST(PictureTest, EveryAddBumpsTheRevisionAndReplacingBumpsTheVersion) {
    int runs = 0;
    PictureLibrary library;
    const std::uint64_t empty = library.revision();
    const Picture& first = library.add(painted("A", runs));
    library.add(painted("B", runs));
    EXPECT_EQ(library.revision(), empty + 2);
    EXPECT_EQ(library.size(), 2u);
    // Taken by value before the replacement, because first and again are the same object and
    // first.version will have changed by the time it is compared.
    const std::uint32_t version = first.version;
    const Picture& again = library.add(painted("A", runs));
    EXPECT_EQ(&again, &first) << "a replaced picture moved";
    EXPECT_EQ(again.version, version + 1);
    EXPECT_EQ(library.revision(), empty + 3);

    std::vector<std::string> seen;
    library.each([&](const Picture& p) { seen.push_back(p.name); });
    // The replaced A keeps its place ahead of B and is listed once.
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(runs, 0) << "listing the pictures drew them";
}

}  // namespace
}  // namespace vb
