/*
 * Shrinks an RGBA picture by bilinear sampling: tap picks two source rows per output row and two
 * source columns per output texel, and next_mip_level blends across, then down, treating alpha
 * like the colours. `rgba` must hold width * height * 4 bytes and must not view `next`, which is
 * resized before reading starts.
 */
#include "engine/core/mipmaps.h"

#include <algorithm>
#include <cmath>

namespace vb {
namespace {

// Where a texel of the smaller level samples the larger one: the two texels around its centre
// and the weight of the second.
struct Tap {
    int a, b;
    float t;
};

Tap tap(int i, int from, int to) {
    // Texel centres sit at half positions: going from 5 to 2, i = 1 gives 1.5 * 2.5 - 0.5 = 3.25,
    // so texels 3 and 4 with weight 0.25.
    const float centre = (float(i) + 0.5f) * float(from) / float(to) - 0.5f;
    const float lower = std::floor(centre);
    const int a = std::clamp(int(lower), 0, from - 1);
    return {a, std::min(a + 1, from - 1), centre - lower};
}

}  // namespace

void next_mip_level(std::span<const std::uint8_t> rgba, int width, int height, std::vector<std::uint8_t>& next) {
    const int w = mip_size(width), h = mip_size(height);
    next.resize(std::size_t(w) * std::size_t(h) * 4);
    auto at = [&](int x, int y, int c) {
        return float(rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4 + std::size_t(c)]);
    };
    for (int y = 0; y < h; ++y) {
        const Tap ty = tap(y, height, h);
        for (int x = 0; x < w; ++x) {
            const Tap tx = tap(x, width, w);
            std::uint8_t* out = &next[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
            for (int c = 0; c < 4; ++c) {
                const float top = at(tx.a, ty.a, c) + (at(tx.b, ty.a, c) - at(tx.a, ty.a, c)) * tx.t;
                const float bottom = at(tx.a, ty.b, c) + (at(tx.b, ty.b, c) - at(tx.a, ty.b, c)) * tx.t;
                out[c] = std::uint8_t(std::lround(std::clamp(top + (bottom - top) * ty.t, 0.0f, 255.0f)));
            }
        }
    }
}

}  // namespace vb
