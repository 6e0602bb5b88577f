/*
 * Paints the shop floor's pictures in code and registers them by name in the world's picture
 * collection. Callers go through add_once, which keeps a matching picture made earlier, so running
 * the whole set a second time changes nothing. The signs and the poster hold translated words, so
 * they carry a replace flag that goes round that check when the language changes. Drawing order
 * inside each painter matters, because later shapes cover earlier ones.
 */
#include "scenes/game_scene/pictures.h"
#include "scenes/ui_kit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/text_catalogue.h"

namespace vb::game {
namespace {

using ui_kit::rgb;

}  // namespace

namespace {

// A hanging sign: a dark wooden board with a light inner face, the table letter large and what
// the table is for below it.
// `replace`: draw it again over the one there (a new language), rather than keep one made ahead.
void draw_table_sign(World& world, const char* name, std::string_view title, std::string_view purpose, Vec4 accent,
                     bool replace) {
    // The painter owns string copies of both texts, so it does not depend on the storage behind
    // the views whenever it runs.
    auto draw = [title = std::string(title), purpose = std::string(purpose), accent](PictureCanvas& c) {
        c.fill_round_rect(0, 0, 256, 128, 14, rgb(92, 60, 36));
        // Inset by 8 pixels on each side (8 + 240 + 8 = 256, 8 + 112 + 8 = 128), which leaves the
        // dark board showing as a frame.
        c.fill_round_rect(8, 8, 240, 112, 9, rgb(248, 240, 222));
        c.fill_rect(8, 86, 240, 4, accent);
        c.text_centred(title, 48, 5, rgb(58, 40, 26));
        c.text_centred(purpose, 105, 2, rgb(70, 70, 76));
    };
    Picture sign = drawn_picture(name, 256, 128, std::move(draw));
    // A redrawn sign has the same name and size as the old one, so add_once would hand back the
    // old wording; it has to be added directly.
    if (replace) {
        world.pictures().add(std::move(sign));
    } else {
        add_once(world, std::move(sign));
    }
}

void draw_floor(World& world) {
    // Warm oak planks with staggered joints and a faint grain; one picture spans the floor.
    constexpr int kSize = 512;
    add_drawn(
        world, "FloorPlanks", kSize, kSize,
        [](PictureCanvas& c) {
            constexpr int kPlanks = 16;
            const int plank_h = kSize / kPlanks;
            // A fixed seed gives the same floor on every run. Each plank takes two numbers, shade
            // first and then joint, so an extra call to next() changes all that follow.
            std::uint32_t seed = 7;
            auto next = [&seed] {
                seed = seed * 1664525u + 1013904223u;
                // The upper 24 bits divided by 2^24 give a value from 0 up to, but not including,
                // 1. The unsigned multiplication wraps, which is well defined.
                return (seed >> 8) / float(1 << 24);
            };
            for (int p = 0; p < kPlanks; ++p) {
                const float shade = 0.88f + next() * 0.2f;
                const int y0 = p * plank_h;
                for (int y = y0; y < y0 + plank_h; ++y)
                    for (int x = 0; x < kSize; ++x) {
                        // The p * 1.7 phase shifts the waves from plank to plank so the grain does
                        // not run on across a seam, and the inner sine bends them. The factor
                        // stays between 0.94 and 1.
                        const float grain =
                            0.97f + 0.03f * std::sin(x * 0.09f + p * 1.7f + std::sin(x * 0.013f) * 3.0f);
                        c.tint_pixel(x, y, shade * grain);
                    }
                // Seam and joint are painted after the tinting, so they keep their own colour
                // whatever the plank's shade.
                c.fill_rect(0, y0, kSize, 2, rgb(120, 84, 52));
                // Even planks get their joint at 0 to 255 and odd ones at 256 to 511, so joints in
                // neighbouring planks fall in opposite halves. With next() at 0.5, plank 0 has it
                // at 128 and plank 1 at 384.
                const int joint = int(next() * kSize * 0.5f) + (p % 2) * kSize / 2;
                c.fill_rect(joint % kSize, y0, 2, plank_h, rgb(130, 92, 58));
            }
        },
        rgb(214, 170, 122));
}

void draw_wall_poster(World& world, bool replace) {
    Picture poster = drawn_picture(
        "ShopPoster", 256, 160,
        [line = tr(world, "poster.line"), motto = tr(world, "poster.motto")](PictureCanvas& c) {
            c.fill_rect(0, 0, 256, 10, rgb(255, 196, 64));
            c.text_centred("VOLTBENCH", 44, 4, rgb(255, 255, 255));
            c.text_centred(line, 84, 3, rgb(255, 196, 64));
            c.text_centred(motto, 122, 2, rgb(190, 210, 235));
        },
        rgb(40, 52, 74));
    if (replace) {
        world.pictures().add(std::move(poster));
    } else {
        add_once(world, std::move(poster));
    }
}

void draw_screen_face(World& world) {
    // What the user PC's monitor shows while it is off: a dark bezel with the shop's logo.
    add_drawn(
        world, "UserPcScreen", 160, 100, [](PictureCanvas& c) { c.text_centred("VB", 50, 5, rgb(70, 90, 120)); },
        rgb(18, 22, 30));
}

// No icon passes a background, so each takes the declared default of Vec4(0), with zero alpha
// around the painted shape.
void draw_icons(World& world) {
    add_drawn(world, "CenterDot", 32, 32, [](PictureCanvas& c) { c.fill_circle(16, 16, 6, rgb(255, 255, 255)); });
    add_drawn(world, "InteractIcon", 128, 128, [](PictureCanvas& c) {
        c.fill_circle(64, 64, 60, rgb(255, 255, 255));
        c.ring(64, 64, 60, 6, rgb(255, 176, 32));
        // A pointing hand: palm, finger, thumb.
        c.fill_round_rect(44, 62, 42, 36, 10, rgb(60, 60, 70));
        // Finger and thumb overlap the palm in the same colour, so the three merge into one
        // outline: the finger reaches down to y 72 while the palm starts at 62.
        c.fill_round_rect(56, 24, 14, 48, 7, rgb(60, 60, 70));
        c.fill_round_rect(32, 66, 20, 12, 6, rgb(60, 60, 70));
    });
    add_drawn(world, "Coin", 64, 64, [](PictureCanvas& c) {
        c.fill_circle(32, 32, 30, rgb(232, 170, 30));
        // The smaller disc leaves a darker rim 6 pixels wide.
        c.fill_circle(32, 32, 24, rgb(255, 208, 70));
        c.text("$", 18, 14, 4, rgb(170, 110, 10));
    });
    add_drawn(world, "RoundedPanel", 64, 64,
              [](PictureCanvas& c) { c.fill_round_rect(0, 0, 64, 64, 16, rgb(255, 255, 255)); });
    add_drawn(world, "TapToPlayCard", 64, 64,
              [](PictureCanvas& c) { c.fill_round_rect(0, 0, 64, 64, 20, rgb(255, 255, 255)); });
    add_drawn(world, "InfoIcon", 64, 64, [](PictureCanvas& c) {
        c.fill_circle(32, 32, 30, rgb(255, 255, 255));
        c.text("?", 17, 11, 6, rgb(40, 52, 74));
    });
    add_drawn(world, "JoystickBase", 128, 128, [](PictureCanvas& c) {
        c.fill_circle(64, 64, 62, rgb(255, 255, 255, 0.25f));
        c.ring(64, 64, 62, 4, rgb(255, 255, 255, 0.7f));
    });
    add_drawn(world, "JoystickHandle", 64, 64,
              [](PictureCanvas& c) { c.fill_circle(32, 32, 30, rgb(255, 255, 255, 0.85f)); });
}

}  // namespace

// Only name, size and slice border are compared, not what is painted: a new drawing under an old
// name with the same measures is dropped and the existing picture returned. If a measure differs,
// the new picture is added.
const Picture& add_once(World& world, Picture picture) {
    const Picture* there = world.pictures().find(picture.name);
    if (there && there->width == picture.width && there->height == picture.height &&
        there->slice_border == picture.slice_border)
        return *there;
    return world.pictures().add(std::move(picture));
}

const Picture& add_drawn(World& world, std::string name, int width, int height,
                         std::function<void(PictureCanvas&)> draw, Vec4 background) {
    return add_once(world, drawn_picture(std::move(name), width, height, std::move(draw), background));
}

const Picture& rounded_corner_picture(World& world, int radius) {
    const std::string name = "PanelCorners" + std::to_string(radius);
    // The name alone is enough to check here, since it contains the radius and the radius fixes
    // both size and border.
    if (const Picture* p = world.pictures().find(name)) return *p;
    // Twice the canvas size, as the panels always were, so the corners look the same. Four
    // columns and rows of straight edge between the corners leave the middle pieces room to be
    // sampled without ever reaching into a corner.
    const int border = radius * 2;
    // For a radius of 22 the border is 44 and the picture 92 pixels square, with 4 straight pixels
    // in the middle.
    const int size = border * 2 + 4;
    Picture p = drawn_picture(name, size, size, [size, border](PictureCanvas& c) {
        c.fill_round_rect(0, 0, size, size, border, rgb(255, 255, 255));
    });
    // Must be set before the picture is moved into the collection.
    p.slice_border = border;
    return world.pictures().add(std::move(p));
}

namespace {

void draw_worded_pictures(World& world, bool replace) {
    draw_table_sign(world, "SignTableA", tr(world, "sign.table_a"), tr(world, "sign.orders_games"), rgb(60, 140, 220),
                    replace);
    draw_table_sign(world, "SignTableB", tr(world, "sign.table_b"), tr(world, "sign.pickup_delivery"),
                    rgb(240, 160, 40), replace);
    draw_table_sign(world, "SignTableC", tr(world, "sign.table_c"), tr(world, "sign.repair_bench"), rgb(220, 70, 60),
                    replace);
    draw_wall_poster(world, replace);
}

}  // namespace

void redraw_worded_pictures(World& world) {
    // One sign stands for all four worded pictures, as they are made together. If they do not
    // exist yet nothing is done, and their first drawing looks the words up then.
    if (world.pictures().find("SignTableA")) draw_worded_pictures(world, true);
}

void draw_game_scene_pictures(World& world) {
    draw_worded_pictures(world, false);
    draw_floor(world);
    draw_screen_face(world);
    draw_icons(world);
}

}  // namespace vb::game
