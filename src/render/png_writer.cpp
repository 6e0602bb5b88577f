#include "render/png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace vb::render {
namespace {

bool fits(int width, int height, std::span<const std::uint8_t> rgba) {
    return width > 0 && height > 0 && rgba.size() >= std::size_t(width) * std::size_t(height) * 4;
}

std::vector<std::uint8_t> encode(int width, int height, std::span<const std::uint8_t> rgba, std::string* error) {
    if (!fits(width, height, rgba)) {
        if (error) *error = "the image is empty or smaller than its size says";
        return {};
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGBA;
    // Unfiltered rows: a screenshot of flat panels and text packs nearly as well, in a third of
    // the time (a 1280x720 frame: 7 ms instead of 22), and the pixels are the same.
    image.flags = PNG_IMAGE_FLAG_FAST;
    // Sized for the worst case, which compression never reaches, so one pass writes it all.
    std::vector<std::uint8_t> out(PNG_IMAGE_PNG_SIZE_MAX(image));
    png_alloc_size_t size = out.size();
    const bool written = png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr);
    if (!written) {
        if (error) *error = std::string("the picture could not be made into a PNG: ") + image.message;
        png_image_free(&image);
        return {};
    }
    png_image_free(&image);
    out.resize(size);
    return out;
}

}  // namespace

std::vector<std::uint8_t> encode_png(int width, int height, std::span<const std::uint8_t> rgba) {
    return encode(width, height, rgba, nullptr);
}

bool write_png(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba, std::string* error) {
    const auto bytes = encode(width, height, rgba, error);
    if (bytes.empty()) return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!file) {
        if (error) *error = std::string("cannot write ") + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace vb::render
