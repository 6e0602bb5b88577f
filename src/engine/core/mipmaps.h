#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace vb {

// The size of the mipmap level below one of `size` texels: half, rounded down, at least 1.
inline int mip_size(int size) { return size > 1 ? size / 2 : 1; }

// The next smaller mipmap level of an RGBA picture, top row first: every texel samples the level
// above bilinearly at its own centre, which for an even size is the mean of a 2x2 block, as the
// GPU's own mipmap generation does. `next` is resized to mip_size(width) x mip_size(height).
void next_mip_level(std::span<const std::uint8_t> rgba, int width, int height, std::vector<std::uint8_t>& next);

}  // namespace vb
