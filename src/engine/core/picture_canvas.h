#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/picture.h"

namespace vb {

// A picture being drawn by code: plain shapes and a small blocky font, enough for signs,
// icons, cursors and wood grain. Colours are RGBA 0..1; y grows downward.
class PictureCanvas {
public:
    PictureCanvas(std::string name, int width, int height, Vec4 background = Vec4(0.0f));

    void fill_rect(int x, int y, int w, int h, Vec4 colour);
    void fill_round_rect(int x, int y, int w, int h, int radius, Vec4 colour);
    void fill_circle(float cx, float cy, float radius, Vec4 colour);
    void ring(float cx, float cy, float radius, float thickness, Vec4 colour);
    // A convex polygon with hard edges, corners in either winding: every pixel whose centre lies
    // inside or on an edge.
    void fill_convex(std::initializer_list<Vec2> corners, Vec4 colour);
    // Blocky capitals (small letters drawn as capitals, Latin-1's marked letters, ß, ¿ and ¡
    // among them), digits and a few signs, from UTF-8; a letter the font lacks is an empty box.
    // `scale` pixels per font cell.
    void text(std::string_view s, int x, int y, int scale, Vec4 colour);
    static int text_width(std::string_view s, int scale);
    void text_centred(std::string_view s, int cy, int scale, Vec4 colour);
    // Multiplies the colour of every pixel by a factor (wood grain, shading).
    void tint_pixel(int x, int y, float factor);

    int width() const { return picture_.width; }
    int height() const { return picture_.height; }
    Picture take() { return std::move(picture_); }

private:
    void blend(int x, int y, Vec4 colour, float coverage = 1.0f);
    Picture picture_;
};

// A picture that `draw` paints on a canvas of this size (cleared to `background`) the first time
// it is shown; until then it costs its name.
Picture drawn_picture(std::string name, int width, int height, std::function<void(PictureCanvas&)> draw,
                      Vec4 background = Vec4(0.0f));

}  // namespace vb
