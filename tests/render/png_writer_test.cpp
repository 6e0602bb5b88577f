/*
 * Checks the PNG encoder by round trip: pixels go through encode_png or write_png, then back
 * through decode, and must return byte for byte. Separate cases bound the compressed size and
 * cover refused input and an unwritable path. The decoder reports trouble as a non-fatal test
 * failure and returns an empty 0x0 result, so the caller's comparisons still run.
 */
#include "render/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace vb::render {
namespace {

struct Decoded {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// Reads a PNG back with libpng's own reader, which checks every chunk's CRC and the zlib stream.
Decoded decode(const std::vector<std::uint8_t>& png) {
    Decoded d;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
        ADD_FAILURE() << "not a PNG: " << image.message;
        return d;
    }
    // Must be set after the begin call, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which computes the buffer size from it.
    image.format = PNG_FORMAT_RGBA;
    d.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, matching the layout the encoder was given.
    if (!png_image_finish_read(&image, nullptr, d.rgba.data(), 0, nullptr)) {
        ADD_FAILURE() << "the PNG does not decode: " << image.message;
        png_image_free(&image);
        return {};
    }
    d.width = int(image.width);
    d.height = int(image.height);
    return d;
}

TEST(PngWriter, RoundTripsImagesOfEverySize) {
    // 1x1; 200x100 of noise, which hardly compresses; a screen-sized frame.
    for (auto [w, h] : {std::pair{1, 1}, std::pair{200, 100}, std::pair{1280, 720}}) {
        std::vector<std::uint8_t> rgba(std::size_t(w * h * 4));
        // The cast keeps the sum modulo 256.
        for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = std::uint8_t(i * 7 + i / 13 + (i * i) % 251);
        const Decoded d = decode(encode_png(w, h, rgba));
        EXPECT_EQ(d.width, w);
        EXPECT_EQ(d.height, h);
        EXPECT_EQ(d.rgba, rgba) << w << "x" << h;
    }
}

TEST(PngWriter, CompressesAScreenOfFlatColour) {
    // A frame of panels and a gradient, as a screenshot mostly is: a stored PNG of it is 3.7 MB.
    constexpr int w = 1280, h = 720;
    std::vector<std::uint8_t> rgba(std::size_t(w * h * 4));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &rgba[std::size_t(y * w + x) * 4];
            const bool panel = x > 200 && x < 1000 && y > 100 && y < 600;
            // Integer division runs the gradient from 0 at the top to 254 at y = 719 (183345 /
            // 720).
            p[0] = panel ? 240 : std::uint8_t(y * 255 / h);
            p[1] = panel ? 240 : 90;
            p[2] = panel ? 245 : 160;
            p[3] = 255;
        }
    }
    const auto png = encode_png(w, h, rgba);
    // The limit is 3686400 / 50 = 73728 bytes.
    EXPECT_LT(png.size(), rgba.size() / 50) << "the picture data was not compressed";
    EXPECT_EQ(decode(png).rgba, rgba);
}

TEST(PngWriter, ReportsAFileItCannotWrite) {
    // 16 bytes are exactly 2x2 RGBA pixels; the 4x4 calls below would need 64.
    std::vector<std::uint8_t> rgba(16, 255);
    std::string error;
    EXPECT_FALSE(write_png("/nonexistent-folder/shot.png", 2, 2, rgba, &error));
    EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
    EXPECT_FALSE(write_png("/tmp/never.png", 4, 4, rgba, &error)) << "an image smaller than its size was written";
    EXPECT_TRUE(encode_png(4, 4, rgba).empty());
    EXPECT_TRUE(encode_png(0, 0, rgba).empty());

    const auto path = std::filesystem::temp_directory_path() / "vb-png-writer-test.png";
    // Fatal on failure, since there would be no file to read back.
    ASSERT_TRUE(write_png(path.string(), 2, 2, rgba, &error)) << error;
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(decode(bytes).rgba, rgba);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace vb::render
