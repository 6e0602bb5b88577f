// Art of the three arcade games, drawn by code: sky, bird frames and hurdles; the brick field;
// the sea, bubbles and their coins.
#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "scenes/game_scene/minigame_panels.h"
#include "scenes/game_scene/pictures.h"
#include "scenes/ui_kit.h"

namespace vb::game {
namespace {

using ui_kit::rgb;

// Blends all four channels, alpha included, and does not clamp `t`: 0 gives `a`, 1 gives `b`, and
// values outside that range overshoot.
Vec4 mix(Vec4 a, Vec4 b, float t) { return a + (b - a) * t; }

// Paints one-pixel rows from the top down. Dividing by height - 1 makes the last row exactly
// `bottom`: at height 180, row 179 gets t = 1. The canvas must be at least two rows high, since
// one row would divide zero by zero.
void vertical_gradient(PictureCanvas& c, Vec4 top, Vec4 bottom) {
    for (int y = 0; y < c.height(); ++y)
        c.fill_rect(0, y, c.width(), 1, mix(top, bottom, float(y) / float(c.height() - 1)));
}

// `x`, `y` is the centre of the left puff, not of the whole cloud, which reaches from x - 9s to x
// + 30s. The rounded bar fills the gaps between the puffs and gives them a common base.
void cloud(PictureCanvas& c, float x, float y, float s) {
    const Vec4 white = rgb(255, 255, 255, 0.9f);
    c.fill_circle(x, y, 9 * s, white);
    c.fill_circle(x + 10 * s, y - 5 * s, 11 * s, white);
    c.fill_circle(x + 22 * s, y, 8 * s, white);
    c.fill_round_rect(int(x), int(y - 2 * s), int(22 * s), int(10 * s), int(5 * s), white);
}

void draw_sky(World& world) {
    // A quarter of the 1280x720 field in each direction, so the proportions match and one pixel
    // here covers four field units.
    add_drawn(world, "FlappySky", 320, 180, [](PictureCanvas& c) {
        vertical_gradient(c, rgb(86, 170, 232), rgb(190, 232, 250));
        cloud(c, 30, 40, 1.2f);
        cloud(c, 150, 26, 0.9f);
        cloud(c, 240, 56, 1.4f);
        // Far hills and a grass strip along the bottom edge, where a fall ends the game.
        for (int x = 0; x < 320; ++x) {
            // Two sines of different wavelength keep the ridge from looking regular; the height
            // stays between 9 and 35 pixels. Each column ends at row 172, where the grass begins,
            // whatever its height.
            const float h = 22.0f + 8.0f * std::sin(x * 0.04f) + 5.0f * std::sin(x * 0.11f + 1.0f);
            c.fill_rect(x, 180 - int(h) - 8, 1, int(h), rgb(120, 196, 120));
        }
        c.fill_rect(0, 172, 320, 8, rgb(92, 160, 70));
        // Drawn after the hills because it covers their lowest row, giving the grass a dark edge.
        c.fill_rect(0, 171, 320, 1, rgb(60, 120, 50));
    });
}

// The bird from the side, facing right; `wing` from -1 (down) to 1 (up).
void draw_bird_frame(PictureCanvas& c, float wing) {
    const Vec4 body = rgb(255, 206, 48);
    const Vec4 belly = rgb(255, 236, 150);
    const Vec4 ink = rgb(50, 40, 30);
    // The ink disc is 2 pixels wider than the body painted over it, which leaves the outline. Its
    // radius of 19 equals the bird's collider in build_flappy_panel, where the picture is shown at
    // 64x50, so a change to one calls for the other.
    c.fill_circle(30, 25, 19, ink);
    c.fill_circle(30, 25, 17, body);
    c.fill_circle(27, 31, 10, belly);
    c.fill_circle(38, 18, 7, rgb(255, 255, 255));
    c.fill_circle(40, 18, 3, ink);
    c.fill_round_rect(44, 24, 16, 8, 4, rgb(240, 110, 40));
    c.fill_rect(46, 28, 13, 1, rgb(170, 70, 20));
    // Rows count downwards, so a raised wing has a smaller y: wing 1 gives 16, 0 gives 24 and -1
    // gives 32.
    const int wy = 24 - int(wing * 8.0f);
    c.fill_round_rect(8, wy, 20, 11, 5, ink);
    c.fill_round_rect(9, wy + 1, 18, 9, 4, rgb(255, 244, 200));
}

void draw_bird(World& world) {
    // Up, level, down, level: the level pose comes twice so that the cycle can repeat without a
    // jump from down to up.
    const float wings[] = {1.0f, 0.0f, -1.0f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        const float wing = wings[i];
        const Picture& p = add_drawn(world, "BirdFrame" + std::to_string(i), 64, 50,
                                     [wing](PictureCanvas& c) { draw_bird_frame(c, wing); });
        // build_flappy_panel looks the frames up under this same path, so the two strings must
        // stay equal.
        world.resources().add_picture("MiniGame/BirdAnimation/", p);
    }
}

// A green pipe with its cap at the open end; sliced so that the cap keeps its size at any length.
void draw_pipe(World& world, const char* name, bool cap_at_bottom) {
    constexpr int kW = 110, kH = 120, kCap = 30;
    Picture p = drawn_picture(name, kW, kH, [cap_at_bottom](PictureCanvas& c) {
        const Vec4 dark = rgb(40, 110, 40), mid = rgb(80, 180, 70), light = rgb(150, 226, 120);
        // The hanging pipe has its cap in rows 90 to 119, the standing one in rows 0 to 29.
        const int cap_y = cap_at_bottom ? kH - kCap : 0;
        c.fill_rect(8, 0, kW - 16, kH, dark);
        c.fill_rect(10, 0, kW - 20, kH, mid);
        c.fill_rect(22, 0, 10, kH, light);
        c.fill_rect(kW - 28, 0, 6, kH, dark);
        c.fill_round_rect(0, cap_y, kW, kCap, 5, dark);
        c.fill_round_rect(2, cap_y + 2, kW - 4, kCap - 4, 4, mid);
        c.fill_rect(14, cap_y + 4, 10, kCap - 8, light);
    });
    // The border equals the cap height, so stretching touches only the plain shaft. build_hurdle
    // sets the same 30 on its image; keep both in step. It is set here before the picture is moved
    // into the store.
    p.slice_border = kCap;
    world.pictures().add(std::move(p));
}

void draw_balloon(World& world) {
    add_drawn(world, "Balloon", 40, 72, [](PictureCanvas& c) {
        // The string starts at row 40, under the knot drawn last, and sways less than 3 pixels to
        // either side of column 20.
        for (int y = 40; y < 72; ++y) c.fill_rect(20 + int(3 * std::sin(y * 0.3f)), y, 1, 1, rgb(90, 90, 90));
        c.fill_circle(20, 20, 17, rgb(230, 60, 80));
        c.fill_circle(14, 13, 5, rgb(255, 170, 180, 0.8f));
        c.fill_round_rect(17, 36, 6, 5, 2, rgb(190, 40, 60));
    });
}

void draw_breaker(World& world) {
    add_drawn(world, "BreakerBackdrop", 320, 180, [](PictureCanvas& c) {
        vertical_gradient(c, rgb(26, 30, 58), rgb(12, 14, 28));
        for (int x = 0; x < 320; x += 20) c.fill_rect(x, 0, 1, 180, rgb(255, 255, 255, 0.05f));
        for (int y = 0; y < 180; y += 20) c.fill_rect(0, y, 320, 1, rgb(255, 255, 255, 0.05f));
    });
    // White so that each brick's material colours it; a bevel keeps the shape readable.
    add_drawn(world, "Brick", 92, 44, [](PictureCanvas& c) {
        c.fill_round_rect(0, 0, 92, 44, 8, rgb(150, 150, 150));
        // Leaves a grey rim of 2 pixels at the top and sides but 4 at the bottom, which reads as a
        // shaded lower edge.
        c.fill_round_rect(2, 2, 88, 38, 7, rgb(255, 255, 255));
        c.fill_round_rect(8, 6, 76, 8, 4, rgb(255, 255, 255, 0.6f));
        c.fill_rect(6, 34, 80, 4, rgb(200, 200, 200));
    });
    add_drawn(world, "Paddle", 170, 26, [](PictureCanvas& c) {
        c.fill_round_rect(0, 0, 170, 26, 13, rgb(40, 200, 230));
        c.fill_round_rect(6, 3, 158, 8, 4, rgb(200, 250, 255));
    });
    add_drawn(world, "Ball", 32, 32, [](PictureCanvas& c) {
        c.fill_circle(16, 16, 15, rgb(255, 255, 255));
        c.fill_circle(16, 17, 12, rgb(230, 236, 246));
        c.fill_circle(11, 11, 4, rgb(255, 255, 255));
    });
}

void draw_sea(World& world) {
    add_drawn(world, "BubbleBackdrop", 320, 180, [](PictureCanvas& c) {
        vertical_gradient(c, rgb(60, 190, 220), rgb(10, 60, 120));
        for (int i = 0; i < 5; ++i) {
            const int x0 = 30 + i * 66;
            // Each light beam shifts right one pixel every five rows and fades from 0.06 alpha to
            // almost nothing at row 139, so it has no visible lower end.
            for (int y = 0; y < 140; ++y)
                c.fill_rect(x0 + y / 5, y, 14, 1, rgb(255, 255, 255, 0.06f * (1.0f - y / 140.0f)));
        }
        for (int x = 0; x < 320; ++x) {
            const float h = 10.0f + 4.0f * std::sin(x * 0.07f);
            c.fill_rect(x, 180 - int(h), 1, int(h), rgb(220, 196, 140));
        }
    });
    add_drawn(world, "Bubble", 128, 128, [](PictureCanvas& c) {
        c.fill_circle(64, 64, 60, rgb(190, 240, 255, 0.18f));
        c.ring(64, 64, 61, 5, rgb(230, 250, 255, 0.85f));
        c.fill_circle(44, 40, 12, rgb(255, 255, 255, 0.85f));
        c.fill_circle(84, 92, 5, rgb(255, 255, 255, 0.5f));
    });
    add_drawn(world, "SurfaceLine", 64, 8, [](PictureCanvas& c) {
        for (int x = 0; x < 64; x += 16) c.fill_rect(x, 2, 10, 4, rgb(255, 255, 255, 0.7f));
    });
}

void draw_coin(World& world) {
    add_drawn(world, "BubbleCoin", 64, 64, [](PictureCanvas& c) {
        c.fill_circle(32, 32, 30, rgb(200, 140, 20));
        c.fill_circle(32, 32, 26, rgb(255, 206, 60));
        c.ring(32, 32, 20, 3, rgb(230, 160, 30));
        c.fill_circle(24, 22, 5, rgb(255, 245, 200, 0.9f));
    });
}

void draw_close_button(World& world) {
    add_drawn(world, "MiniGameClose", 64, 64, [](PictureCanvas& c) {
        c.fill_circle(32, 32, 30, rgb(220, 70, 60));
        c.text("X", 17, 11, 6, rgb(255, 255, 255));
    });
}

}  // namespace

void draw_minigame_pictures(World& world) {
    // The sky stands for the whole set: draw_sky stores it first, and each panel builder calls
    // this function, so later calls return here. Without the check the bird's frames would be
    // registered again for every panel.
    if (world.pictures().find("FlappySky")) return;
    draw_sky(world);
    draw_bird(world);
    draw_pipe(world, "HurdleTop", true);
    draw_pipe(world, "HurdleBottom", false);
    draw_balloon(world);
    draw_breaker(world);
    draw_sea(world);
    draw_coin(world);
    draw_close_button(world);
}

}  // namespace vb::game
