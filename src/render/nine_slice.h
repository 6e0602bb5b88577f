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
};

// Cuts `whole`, a picture's rectangle as it would be drawn stretched, into the pieces of a
// nine-slice: corners keep their size, edges stretch along, the middle both ways; a rectangle
// narrower (or lower) than two borders shares it between them. Pieces of no area are left out.
// The middle pieces sample one picture pixel in from the border, so that filtering never pulls
// a corner's edge into them. Each piece keeps `local` as its part of the whole, so fills run
// across the pieces as over one rectangle. Returns how many pieces there are.
int nine_slice(const UiDraw& whole, const SliceBorder& border, std::array<UiDraw, 9>& pieces);

}  // namespace vb::render
