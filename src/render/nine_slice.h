#pragma once
#include <array>

#include "engine/core/math.h"
#include "render/frame.h"

namespace vb::render {

// A sliced picture's border as the UI draws it.
struct SliceBorder {
    Vec2 screen{0.0f};  // pixels on screen: x for the left and right columns, y for the top and bottom rows
    int picture = 0;    // pixels of the picture along each edge
    int picture_width = 0;
    int picture_height = 0;
    // The picture has no see-through pixel between its borders and the whole is drawn solid (full
    // alpha, no fill, unturned): the middle piece then covers what is under it, when it is drawn
    // at its own size or larger (shrunk, its mipmaps would mix in the borders).
    bool centre_opaque = false;
    // Every pixel between the borders is this one colour: the middle piece, drawn at its own size
    // or larger, is then that colour (times the whole's) with no picture, which looks the same.
    bool centre_plain = false;
    Vec4 centre_colour{1.0f};
};

// Cuts `whole`, a picture's rectangle as it would be drawn stretched, into the pieces of a
// nine-slice: corners keep their size, edges stretch along, the middle both ways; a rectangle
// narrower (or lower) than two borders shares it between them. Pieces of no area are left out.
// The middle pieces sample one picture pixel in from the border, so that filtering never pulls
// a corner's edge into them. Each piece keeps `local` as its part of the whole, so fills run
// across the pieces as over one rectangle. Every piece covers as the whole does, the middle one
// also by `centre_opaque`. Returns how many pieces there are.
int nine_slice(const UiDraw& whole, const SliceBorder& border, std::array<UiDraw, 9>& pieces);

}  // namespace vb::render
