/*
 * Checks the PNG encoder by decoding its output with separate code and comparing pixels. The
 * decode helper walks the chunks, joins the IDAT bodies into one zlib stream, unpacks that, then
 * strips the filter byte from each row. It handles just what it expects from the encoder: stored
 * blocks, 8-bit RGBA and unfiltered rows. One test runs this in memory; the other covers failed
 * writes and a real file.
 */
#include "render/png_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace vb::render {
namespace {

std::uint32_t be32(const std::uint8_t* p) { return std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

// Bitwise CRC-32 in its reflected form: the low bit leaves first, and the register is inverted at
// both start and end.
std::uint32_t crc(const std::uint8_t* p, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

// Reads back what encode_png wrote: checks every chunk's CRC and unpacks the stored blocks.
struct Decoded {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// Uses EXPECT because ASSERT needs a void function, so a mismatch is recorded and decoding carries
// on.
Decoded decode(const std::vector<std::uint8_t>& png) {
    Decoded d;
    EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8),
              (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
    std::vector<std::uint8_t> z;
    for (std::size_t pos = 8; pos + 12 <= png.size();) {
        const std::uint32_t len = be32(&png[pos]);
        const std::string type(png.begin() + std::ptrdiff_t(pos + 4), png.begin() + std::ptrdiff_t(pos + 8));
        // The CRC covers the four type bytes as well as the body, but not the length field.
        EXPECT_EQ(be32(&png[pos + 8 + len]), crc(&png[pos + 4], len + 4)) << "bad CRC on " << type;
        const std::uint8_t* body = &png[pos + 8];
        if (type == "IHDR") {
            d.width = int(be32(body));
            d.height = int(be32(body + 4));
            EXPECT_EQ(body[8], 8);
            EXPECT_EQ(body[9], 6);
        } else if (type == "IDAT") {
            z.insert(z.end(), body, body + len);
        }
        pos += 12 + len;
    }
    std::vector<std::uint8_t> raw;
    // Skips the two-byte zlib header.
    std::size_t p = 2;
    std::uint32_t a = 1, b = 0;
    for (bool last = false; !last;) {
        last = z[p] & 1;
        // Block lengths are little-endian, unlike the PNG fields: bytes 0x34 0x12 give 0x1234. The
        // next two bytes hold the complement.
        const std::size_t n = z[p + 1] | z[p + 2] << 8;
        EXPECT_EQ(n ^ 0xFFFF, std::size_t(z[p + 3] | z[p + 4] << 8));
        raw.insert(raw.end(), z.begin() + std::ptrdiff_t(p + 5), z.begin() + std::ptrdiff_t(p + 5 + n));
        p += 5 + n;
    }
    // The order matters: b adds the already updated a.
    for (std::uint8_t byte : raw) a = (a + byte) % 65521, b = (b + a) % 65521;
    EXPECT_EQ(be32(&z[p]), (b << 16) | a) << "bad Adler-32";
    const std::size_t row = std::size_t(d.width) * 4;
    for (int y = 0; y < d.height; ++y) {
        // Each row takes one filter byte plus its pixels, so at width 200 rows start 801 bytes
        // apart.
        EXPECT_EQ(raw[std::size_t(y) * (row + 1)], 0) << "row " << y << " is filtered";
        const auto start = raw.begin() + std::ptrdiff_t(std::size_t(y) * (row + 1) + 1);
        d.rgba.insert(d.rgba.end(), start, start + std::ptrdiff_t(row));
    }
    return d;
}

TEST(PngWriter, RoundTripsSmallAndMultiBlockImages) {
    // 1x1; and 200x100, whose 80,100 bytes span two stored blocks.
    for (auto [w, h] : {std::pair{1, 1}, std::pair{200, 100}}) {
        std::vector<std::uint8_t> rgba(std::size_t(w * h * 4));
        // The i / 13 term keeps the pattern from repeating every 256 bytes, so misplaced data
        // shows up.
        for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = std::uint8_t(i * 7 + i / 13);
        const Decoded d = decode(encode_png(w, h, rgba));
        EXPECT_EQ(d.width, w);
        EXPECT_EQ(d.height, h);
        EXPECT_EQ(d.rgba, rgba);
    }
}

TEST(PngWriter, ReportsAFileItCannotWrite) {
    std::vector<std::uint8_t> rgba(16, 255);
    std::string error;
    EXPECT_FALSE(write_png("/nonexistent-folder/shot.png", 2, 2, rgba, &error));
    EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
    // The 16 bytes fill a 2x2 image, while 4x4 needs 64.
    EXPECT_FALSE(write_png("/tmp/never.png", 4, 4, rgba, &error)) << "an image smaller than its size was written";

    const auto path = std::filesystem::temp_directory_path() / "vb-png-writer-test.png";
    ASSERT_TRUE(write_png(path.string(), 2, 2, rgba, &error)) << error;
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(decode(bytes).rgba, rgba);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace vb::render
