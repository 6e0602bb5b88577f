/*
 * Turns one stretched rectangle into at most nine by cutting each axis on its own and then
 * crossing three columns with three rows. slice_axis gives the cut positions on screen and in the
 * picture; nine_slice pairs them, skips spans of no length and copies the remaining properties
 * from the whole. Pieces are packed from the front of the array, row by row, so a caller may read
 * no further than the returned count.
 */
#include "render/nine_slice.h"

#include <algorithm>

namespace vb::render {
namespace {

// One axis of the slicing: three spans on screen and the part of the picture each shows.
struct Spans {
    float edge[4];  // screen
    float uv[6];    // start and end of each span in the picture
};

Spans slice_axis(float start, float length, float border, int picture_border, int picture_size) {
    // Half the length is the limit: a border of 60 on a length of 100 becomes 50, giving edges 0,
    // 50, 50, 100 and no middle.
    const float b = std::clamp(border, 0.0f, length * 0.5f);
    const float size = float(std::max(picture_size, 1));
    const float pb = float(std::clamp(picture_border, 0, picture_size / 2));
    // One pixel in, when the picture has that pixel to spare between its borders.
    const float inset = picture_size - 2 * pb >= 2 ? 1.0f : 0.0f;
    // A 32-pixel picture with a border of 8 has stops 0, 8, 9, 23, 24 and 32, each divided by 32.
    return {{start, start + b, start + length - b, start + length},
            {0.0f, pb / size, (pb + inset) / size, (size - pb - inset) / size, (size - pb) / size, 1.0f}};
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

int nine_slice(const UiDraw& whole, const SliceBorder& border, std::array<UiDraw, 9>& pieces) {
    if (whole.rect.z <= 0.0f || whole.rect.w <= 0.0f) return 0;
    const Spans xs = slice_axis(whole.rect.x, whole.rect.z, border.screen.x, border.picture, border.picture_width);
    const Spans ys = slice_axis(whole.rect.y, whole.rect.w, border.screen.y, border.picture, border.picture_height);
    int n = 0;
    for (int row = 0; row < 3; ++row) {
        const float y0 = ys.edge[row], y1 = ys.edge[row + 1];
        if (y1 <= y0) continue;
        for (int col = 0; col < 3; ++col) {
            const float x0 = xs.edge[col], x1 = xs.edge[col + 1];
            if (x1 <= x0) continue;
            UiDraw& p = pieces[std::size_t(n++)];
            p = whole;
            p.rect = {x0, y0, x1 - x0, y1 - y0};
            p.uv = {xs.uv[col * 2], ys.uv[row * 2], xs.uv[col * 2 + 1], ys.uv[row * 2 + 1]};
            // The early return on an empty rectangle keeps these divisions from having a zero
            // divisor.
            const float fx0 = (x0 - whole.rect.x) / whole.rect.z, fx1 = (x1 - whole.rect.x) / whole.rect.z;
            const float fy0 = (y0 - whole.rect.y) / whole.rect.w, fy1 = (y1 - whole.rect.y) / whole.rect.w;
            p.local = {lerp(whole.local.x, whole.local.z, fx0), lerp(whole.local.y, whole.local.w, fy0),
                       lerp(whole.local.x, whole.local.z, fx1), lerp(whole.local.y, whole.local.w, fy1)};
            if (row == 1 && col == 1 && (border.centre_opaque || border.centre_plain)) {
                const float texels_x = (p.uv.z - p.uv.x) * float(border.picture_width);
                const float texels_y = (p.uv.w - p.uv.y) * float(border.picture_height);
                // The 0.1% margin absorbs float rounding, so a middle drawn at exactly its own
                // size still counts as unshrunk.
                const bool unshrunk = texels_x <= p.rect.z * 1.001f && texels_y <= p.rect.w * 1.001f;
                if (border.centre_opaque) p.covers = p.covers || unshrunk;
                // An alpha texture gives only its alpha to the shader, so it can't be swapped for
                // a flat colour.
                if (border.centre_plain && unshrunk && !p.alpha_texture) {
                    p.colour = whole.colour * border.centre_colour;
                    p.texture = 0;
                    p.texels = Vec2(0.0f);
                }
            }
        }
    }
    return n;
}

}  // namespace vb::render
