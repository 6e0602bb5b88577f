#pragma once
#include <cstdint>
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

// A white rounded rectangle of exactly this size in canvas units (drawn at twice that), so a
// panel keeps round corners whatever its shape; made once per size.
const Picture& rounded_panel_picture(World& world, int width, int height, int radius);

// Every picture of the game scene: table signs, floor planks, icons of the screen canvas.
void draw_game_scene_pictures(World& world);

}  // namespace vb::game
