#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/picture.h"
#include "engine/core/picture_canvas.h"

namespace vb {
class World;
}

namespace vb::game {

// The painter moved down to the engine; the scenes keep calling it by its old name.
using vb::drawn_picture;
using vb::PictureCanvas;

// Adds it to the world's pictures, once: a picture of that name and size made before (the loading
// scene makes the game scene's ahead, so that they are drawn and uploaded while it plays) is
// the one returned, as a name always stands for the same picture.
const Picture& add_drawn(World& world, std::string name, int width, int height,
                         std::function<void(PictureCanvas&)> draw, Vec4 background = Vec4(0.0f));
const Picture& add_once(World& world, Picture picture);

// White rounded corners of this radius in canvas units (drawn at twice that) around a straight
// middle, sliced so that one picture serves a panel of any size: an image shows it with
// set_slice_border(radius). Made once per radius.
const Picture& rounded_corner_picture(World& world, int radius);

// The pictures of the shop floor: table signs, floor planks, icons of the screen canvas.
void draw_game_scene_pictures(World& world);
// The signs and the poster again, in the language now shown, once the shop floor has them.
void redraw_worded_pictures(World& world);
// Those of the bench controls, the installer and the parts shop.
void draw_bench_pictures(World& world);
void draw_installer_pictures(World& world);
void draw_shop_pictures(World& world);

}  // namespace vb::game
