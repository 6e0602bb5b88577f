#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vb::render {

// Encodes an 8-bit RGBA image (top row first) as a compressed PNG; empty when it cannot be
// encoded (an empty image, or fewer pixels than its size says).
std::vector<std::uint8_t> encode_png(int width, int height, std::span<const std::uint8_t> rgba);

// Writes the PNG to path; false, with the reason in *error, when the file cannot be written.
bool write_png(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba,
               std::string* error = nullptr);

}  // namespace vb::render
