// Draws the game's icon at build time: a shop monitor on a dark tile, a charge bolt on its screen.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "render/png_writer.h"

namespace {

struct Colour {
    float r, g, b;
};

// Coverage of a rounded rectangle at (x, y), smoothed over one pixel.
float rounded_box(float x, float y, float x0, float y0, float x1, float y1, float radius) {
    // Clamps the point into the rectangle shrunk by the radius; its distance from there, less the
    // radius, is negative inside the shape and positive outside. For the tile's left edge at 8
    // with radius 44, a centre at x 8.5 halfway down gives 43.5 - 44 = -0.5, full coverage, and x
    // 7.5 gives none. The sides must be at least two radii long, or the clamp bounds cross.
    const float cx = std::clamp(x, x0 + radius, x1 - radius);
    const float cy = std::clamp(y, y0 + radius, y1 - radius);
    const float d = std::hypot(x - cx, y - cy) - radius;
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

// Inside a polygon (even-odd), sampled 4x4 for soft edges.
float polygon(float x, float y, const std::vector<std::pair<float, float>>& pts) {
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
            // The point given is a pixel's centre, so the samples lie 0.125 and 0.375 to either
            // side of it.
            const float px = x - 0.5f + (float(sx) + 0.5f) / 4.0f, py = y - 0.5f + (float(sy) + 0.5f) / 4.0f;
            bool in = false;
            // j trails i by one and starts at the last point, which closes the outline without
            // repeating its first point.
            for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                const auto [xi, yi] = pts[i];
                const auto [xj, yj] = pts[j];
                // Counts edges crossed to the right of the sample. Only an edge with ends on
                // opposite sides of the sample's row gets as far as the division, so yj - yi is
                // not zero there.
                if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) in = !in;
            }
            inside += in;
        }
    }
    return float(inside) / 16.0f;
}

// Lays c over the pixel with coverage a. Colours are stored unmultiplied by alpha, hence the
// division by out_a: half coverage on an empty pixel keeps c's full colour and sets alpha to 128.
void blend(std::uint8_t* p, Colour c, float a) {
    const float old_a = float(p[3]) / 255.0f;
    const float out_a = a + old_a * (1.0f - a);
    auto mix = [&](std::uint8_t old, float v) {
        if (out_a <= 0.0f) return std::uint8_t(0);
        return std::uint8_t(std::lround(255.0f * (v * a + float(old) / 255.0f * old_a * (1.0f - a)) / out_a));
    };
    p[0] = mix(p[0], c.r), p[1] = mix(p[1], c.g), p[2] = mix(p[2], c.b);
    p[3] = std::uint8_t(std::lround(out_a * 255.0f));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icon OUT.png\n");
        return 2;
    }
    constexpr int n = 256;
    std::vector<std::uint8_t> rgba(std::size_t(n) * n * 4, 0);
    const std::vector<std::pair<float, float>> bolt = {
        {138, 58}, {92, 132}, {124, 132}, {106, 186}, {164, 106}, {130, 106}, {150, 58}};
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
            std::uint8_t* p = &rgba[std::size_t(y * n + x) * 4];
            // Darkens the tile downwards, from nearly 1 at the top row to about 0.65 at the
            // bottom.
            const float shade = 1.0f - fy / float(n) * 0.35f;
            // The shapes are laid back to front, so their order decides what covers what; the bolt
            // must come last to show on the screen.
            blend(p, {0.10f * shade, 0.16f * shade, 0.26f * shade}, rounded_box(fx, fy, 8, 8, 248, 248, 44));
            blend(p, {0.78f, 0.80f, 0.84f}, rounded_box(fx, fy, 36, 38, 220, 188, 14));   // monitor case
            blend(p, {0.07f, 0.30f, 0.42f}, rounded_box(fx, fy, 48, 50, 208, 176, 6));    // screen
            blend(p, {0.78f, 0.80f, 0.84f}, rounded_box(fx, fy, 114, 186, 142, 210, 2));  // neck
            blend(p, {0.66f, 0.68f, 0.72f}, rounded_box(fx, fy, 80, 206, 176, 220, 6));   // foot
            blend(p, {1.00f, 0.80f, 0.16f}, polygon(fx, fy, bolt));
        }
    }
    std::string error;
    if (!vb::render::write_png(argv[1], n, n, rgba, &error)) {
        std::fprintf(stderr, "make_icon: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
