/*
 * Paints the avatars, the settings gear and the loading spinner from plain shapes, so none needs
 * an image file. draw_front_end_pictures() registers each under a name with its size and a drawing
 * callback, and the coordinates in the callbacks are fixed for those sizes.
 */
#include "scenes/profile_pictures.h"

#include <cmath>

#include "engine/core/world.h"
#include "scenes/game_scene/pictures.h"

namespace vb::game {
namespace {

Vec4 rgb(int r, int g, int b, float a = 1.0f) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

// For the robot, skin colours the head plate and hair the antenna.
struct AvatarLook {
    Vec4 backdrop;
    Vec4 skin;
    Vec4 hair;
    Vec4 shirt;
    char mark;  // drawn on the shirt
};

// Later shapes cover earlier ones, so the order matters: the hair must follow the head it
// overlaps. Coordinates assume a 128 pixel square; the backdrop's radius of 62 leaves a margin of
// 2.
void draw_avatar(PictureCanvas& c, const AvatarLook& look, bool robot) {
    constexpr float kC = 64.0f;
    c.fill_circle(kC, kC, 62.0f, look.backdrop);
    // Shoulders, then the head on top.
    c.fill_round_rect(22, 86, 84, 60, 26, look.shirt);
    if (robot) {
        c.fill_round_rect(34, 26, 60, 56, 12, look.skin);
        c.fill_rect(61, 12, 6, 16, look.hair);
        c.fill_circle(64.0f, 12.0f, 6.0f, look.hair);
        c.fill_round_rect(44, 44, 14, 12, 3, rgb(80, 220, 255));
        c.fill_round_rect(70, 44, 14, 12, 3, rgb(80, 220, 255));
        c.fill_rect(48, 66, 32, 5, rgb(60, 70, 90));
    } else {
        c.fill_circle(kC, 52.0f, 27.0f, look.skin);
        c.fill_round_rect(36, 22, 56, 20, 10, look.hair);
        c.fill_circle(54.0f, 54.0f, 3.5f, rgb(40, 40, 48));
        c.fill_circle(74.0f, 54.0f, 3.5f, rgb(40, 40, 48));
        c.fill_rect(56, 66, 16, 3, rgb(150, 70, 70));
    }
    const char mark[2] = {look.mark, 0};
    c.text(mark, 58, 104, 2, rgb(255, 255, 255, 0.9f));
}

void draw_gear(PictureCanvas& c) {
    constexpr float kC = 32.0f;
    const Vec4 white(1.0f);
    for (int tooth = 0; tooth < 8; ++tooth) {
        // An eighth of a turn in radians. Teeth reach 21 + 6.5 = 27.5 from the centre, inside the
        // half width of 32.
        const float a = float(tooth) * 0.785398f;
        c.fill_circle(kC + std::cos(a) * 21.0f, kC + std::sin(a) * 21.0f, 6.5f, white);
    }
    c.ring(kC, kC, 21.0f, 12.0f, white);
}

void draw_spinner(PictureCanvas& c) {
    // Twelve dots fading round the circle: turned, it reads as a spinner.
    for (int dot = 0; dot < 12; ++dot) {
        const float a = float(dot) * 0.5235988f;
        // Runs from 0.15 at dot 0 to 1.0 at dot 11; dividing by 11, not 12, makes the last dot
        // fully opaque.
        const float alpha = 0.15f + 0.85f * float(dot) / 11.0f;
        c.fill_circle(48.0f + std::cos(a) * 36.0f, 48.0f + std::sin(a) * 36.0f, 7.0f, Vec4(1.0f, 0.72f, 0.2f, alpha));
    }
}

}  // namespace

void draw_front_end_pictures(World& world) {
    // The first picture stands for the whole set, since all are added together below.
    if (world.pictures().find(kProfilePictures[0])) return;
    const AvatarLook looks[] = {
        {rgb(255, 190, 70), rgb(240, 200, 160), rgb(90, 60, 40), rgb(40, 110, 190), 'T'},
        {rgb(120, 200, 120), rgb(205, 150, 110), rgb(30, 30, 36), rgb(170, 60, 160), 'G'},
        {rgb(240, 120, 140), rgb(250, 215, 185), rgb(200, 120, 40), rgb(60, 160, 150), 'A'},
        {rgb(130, 160, 220), rgb(190, 200, 215), rgb(255, 90, 70), rgb(90, 100, 120), 'R'},
    };
    // Looks are matched to names by position, so both lists need the same order and length; index
    // 3 is the robot.
    for (std::size_t k = 0; k < kProfilePictures.size(); ++k) {
        const AvatarLook look = looks[k];
        const bool robot = k == 3;
        // The callback holds its own copies, so it does not depend on this function's locals when
        // it runs.
        add_drawn(world, kProfilePictures[k], 128, 128,
                  [look, robot](PictureCanvas& c) { draw_avatar(c, look, robot); });
    }
    add_drawn(world, "SettingsGear", 64, 64, draw_gear);
    add_drawn(world, "LoadingSpinner", 96, 96, draw_spinner);
}

}  // namespace vb::game
