// Mipmaps made on the CPU: against the plain mean of each block of the full picture, against
// the GPU's own generation, and the chain of sizes down to one texel.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cmath>
#include <vector>

#include "engine/core/mipmaps.h"
#include "engine/core/picture.h"
#include "render/gpu_cache.h"
#include "render_fixture.h"

namespace vb::render {
namespace {

// A picture with structure at every scale: gradients, a hard edge, see-through parts.
std::vector<std::uint8_t> pattern(int w, int h) {
    std::vector<std::uint8_t> px(std::size_t(w * h * 4));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &px[std::size_t((y * w + x) * 4)];
            // The divisor is at least 1, so a picture one texel wide or high doesn't divide by
            // zero. The ramp ends at 255: with w = 5, columns 0 to 4 give 0, 63, 127, 191, 255.
            p[0] = std::uint8_t(x * 255 / std::max(w - 1, 1));
            p[1] = std::uint8_t(y * 255 / std::max(h - 1, 1));
            // Cells three texels wide never line up with blocks of two, so some blocks mix both
            // values: the one at x 2 to 3, y 0 to 1 holds two 20s and two 230s, mean 125.
            p[2] = (x / 3 + y / 2) % 2 ? 230 : 20;
            // Clear texels keep their colour, so a mean weighted by alpha would differ from the
            // plain one expected below. For w below 3 the division gives 0 and nothing is clear.
            p[3] = x < w / 3 ? 0 : 255;
        }
    }
    return px;
}

// Every level of the chain, the full picture first.
std::vector<std::vector<std::uint8_t>> chain(std::vector<std::uint8_t> level0, int w, int h) {
    std::vector<std::vector<std::uint8_t>> levels{std::move(level0)};
    // Goes on until both sides are 1, so a 1x7 picture still halves its height after its width can
    // shrink no more.
    while (w > 1 || h > 1) {
        std::vector<std::uint8_t> next;
        // Here w and h are still the size of the level being read; they are halved only after the
        // new level is stored.
        next_mip_level(levels.back(), w, h, next);
        levels.push_back(std::move(next));
        w = mip_size(w);
        h = mip_size(h);
    }
    return levels;
}

// Sizes are powers of two, so every halving is exact and each texel of level k stands for a whole
// block of 2^k by 2^k texels.
TEST(MipmapTest, EachLevelOfASquarePictureIsTheMeanOfItsBlockOfTheFullPicture) {
    for (const int size : {2, 8, 64}) {
        const auto full = pattern(size, size);
        const auto levels = chain(full, size, size);
        ASSERT_EQ(levels.size(), std::size_t(std::log2(size)) + 1);
        int w = size, block = 1;
        for (std::size_t k = 1; k < levels.size(); ++k) {
            w /= 2;
            block *= 2;
            ASSERT_EQ(levels[k].size(), std::size_t(w * w * 4));
            for (int y = 0; y < w; ++y) {
                for (int x = 0; x < w; ++x) {
                    for (int c = 0; c < 4; ++c) {
                        double sum = 0;
                        for (int by = 0; by < block; ++by)
                            for (int bx = 0; bx < block; ++bx)
                                sum += full[std::size_t(((y * block + by) * size + x * block + bx) * 4 + c)];
                        // Taken from the full picture, not the level before, so rounding errors
                        // that pile up along the chain would show. At level 2 a block is 4x4, 16
                        // texels, and the allowance is one step.
                        const double mean = sum / (block * block);
                        // Each level rounds once: half a step per level at most.
                        EXPECT_NEAR(levels[k][std::size_t((y * w + x) * 4 + c)], mean, 0.5 * double(k) + 1e-9)
                            << size << "x" << size << " level " << k << " texel " << x << "," << y << " channel " << c;
                    }
                }
            }
        }
    }
}

TEST(MipmapTest, OddSizesHalveRoundingDownToOneTexel) {
    struct Case {
        int w, h;
        std::vector<std::pair<int, int>> sizes;
    };
    const Case cases[] = {
        {5, 3, {{5, 3}, {2, 1}, {1, 1}}},
        {1, 7, {{1, 7}, {1, 3}, {1, 1}}},
        {6, 1, {{6, 1}, {3, 1}, {1, 1}}},
        {68, 68, {{68, 68}, {34, 34}, {17, 17}, {8, 8}, {4, 4}, {2, 2}, {1, 1}}},
    };
    for (const Case& c : cases) {
        const auto levels = chain(pattern(c.w, c.h), c.w, c.h);
        // Stops the test on a wrong count, as the loop below indexes the expected sizes by level.
        ASSERT_EQ(levels.size(), c.sizes.size()) << c.w << "x" << c.h;
        for (std::size_t k = 0; k < levels.size(); ++k)
            EXPECT_EQ(levels[k].size(), std::size_t(c.sizes[k].first * c.sizes[k].second * 4)) << c.w << "x" << c.h;
    }
    // A uniform picture stays exactly uniform at every level, whatever its size.
    std::vector<std::uint8_t> flat;
    for (int i = 0; i < 5 * 3; ++i) flat.insert(flat.end(), {200, 100, 50, 128});
    for (const auto& level : chain(flat, 5, 3))
        for (std::size_t i = 0; i < level.size(); i += 4)
            EXPECT_EQ((std::vector<int>{level[i], level[i + 1], level[i + 2], level[i + 3]}),
                      (std::vector<int>{200, 100, 50, 128}));
}

class GpuMipmapTest : public testing::RenderTest {};

// The levels the texture cache uploads match what the driver's glGenerateMipmap makes of the
// same picture, odd sizes included.
TEST_F(GpuMipmapTest, UploadedLevelsMatchTheDriversOwnWithinTwoSteps) {
    // 68 turns odd only at its third level (17), 37 is odd from the start, and 5x3 becomes one
    // texel high while still two wide.
    for (const auto& [w, h] : {std::pair{64, 64}, std::pair{68, 68}, std::pair{37, 20}, std::pair{5, 3}}) {
        Picture p;
        p.name = "pattern";
        p.width = w;
        p.height = h;
        p.rgba = pattern(w, h);
        // Made anew for each size, so no texture from an earlier round can be handed back.
        TextureCache cache;
        const GLuint ours = cache.get(p);
        ASSERT_NE(ours, 0u);

        GLuint reference = 0;
        glGenTextures(1, &reference);
        glBindTexture(GL_TEXTURE_2D, reference);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, p.rgba.data());
        glGenerateMipmap(GL_TEXTURE_2D);

        // RGBA rows are always a multiple of 4 bytes, so they are packed without padding and fit
        // the buffers exactly. An alignment of 8 would pad 37 texels from 148 bytes to 152 and
        // write past the end.
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        // The worst difference carries over from level to level, so after one failure the later
        // levels fail too; the first one reported is where it began.
        int lw = w, lh = h, worst = 0;
        for (int level = 0;; ++level) {
            std::vector<std::uint8_t> a(std::size_t(lw * lh * 4)), b(a.size());
            glBindTexture(GL_TEXTURE_2D, ours);
            glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, a.data());
            glBindTexture(GL_TEXTURE_2D, reference);
            glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, b.data());
            for (std::size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
            EXPECT_LE(worst, 2) << w << "x" << h << " level " << level;
            // Leaves after the 1x1 level has been compared; the loop has no other end.
            if (lw == 1 && lh == 1) break;
            lw = mip_size(lw);
            lh = mip_size(lh);
        }
        glDeleteTextures(1, &reference);
    }
}

}  // namespace
}  // namespace vb::render
