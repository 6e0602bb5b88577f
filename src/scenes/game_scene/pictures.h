#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/picture.h"

namespace vb {
class World;
}

namespace vb::game {

// A picture being drawn by code: plain shapes and a small blocky font, enough for signs,
// icons and wood grain. Colours are RGBA 0..1; y grows downward.
class PictureCanvas {
public:
    PictureCanvas(std::string name, int width, int height, Vec4 background = Vec4(0.0f));

    void fill_rect(int x, int y, int w, int h, Vec4 colour);
    void fill_round_rect(int x, int y, int w, int h, int radius, Vec4 colour);
    void fill_circle(float cx, float cy, float radius, Vec4 colour);
    void ring(float cx, float cy, float radius, float thickness, Vec4 colour);
    // Blocky capitals, digits and a few signs; `scale` pixels per font cell.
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
// Adds it to the world's pictures, once: a picture of that name and size made before (the loading
// scene makes the game scene's ahead, so that they are drawn and uploaded while it plays) is
// the one returned, as a name always stands for the same picture.
const Picture& add_drawn(World& world, std::string name, int width, int height, std::function<void(PictureCanvas&)> draw,
                         Vec4 background = Vec4(0.0f));
const Picture& add_once(World& world, Picture picture);

// White rounded corners of this radius in canvas units (drawn at twice that) around a straight
// middle, sliced so that one picture serves a panel of any size: an image shows it with
// set_slice_border(radius). Made once per radius.
const Picture& rounded_corner_picture(World& world, int radius);

// The pictures of the shop floor: table signs, floor planks, icons of the screen canvas.
void draw_game_scene_pictures(World& world);
// Those of the bench controls, the installer and the parts shop.
void draw_bench_pictures(World& world);
void draw_installer_pictures(World& world);
void draw_shop_pictures(World& world);

}  // namespace vb::game
