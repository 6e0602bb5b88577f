// The installable apps' icons, the missions icon and the work applications' completion mark,
// each drawn the first time it is shown.
#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "scenes/game_scene/apps_screen.h"
#include "scenes/game_scene/pictures.h"
#include "scenes/ui_kit.h"

namespace vb::game {
namespace {

using ui_kit::rgb;

const Vec4 kWhite = rgb(255, 255, 255);

// A thick segment drawn as overlapping discs.
void stroke(PictureCanvas& c, float x0, float y0, float x1, float y1, float thick, Vec4 colour) {
    const float len = std::hypot(x1 - x0, y1 - y0);
    const int steps = std::max(1, int(len / std::max(1.0f, thick * 0.35f)));
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        c.fill_circle(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, thick * 0.5f, colour);
    }
}

// The rounded tile every app icon sits on, lighter at the top.
void tile(PictureCanvas& c, Vec4 top, Vec4 bottom) {
    for (int y = 4; y < 92; ++y) {
        const float t = float(y - 4) / 87.0f;
        const Vec4 colour = top + (bottom - top) * t;
        const int inset = y < 22   ? 22 - int(std::sqrt(float(22 * 22 - (22 - y) * (22 - y))))
                          : y > 73 ? 22 - int(std::sqrt(float(22 * 22 - (y - 73) * (y - 73))))
                                   : 0;
        c.fill_rect(4 + inset, y, 88 - 2 * inset, 1, colour);
    }
}

void antivirus(PictureCanvas& c) {
    tile(c, rgb(70, 200, 130), rgb(20, 130, 90));
    // A shield: a rounded top narrowing to a point.
    for (int y = 20; y < 80; ++y) {
        const float t = float(y - 20) / 60.0f;
        const float half = t < 0.45f ? 26.0f : 26.0f * std::sqrt(std::max(0.0f, 1.0f - (t - 0.45f) / 0.55f));
        c.fill_rect(int(48 - half), y, int(half * 2), 1, kWhite);
    }
    stroke(c, 36, 48, 45, 58, 6, rgb(20, 140, 90));
    stroke(c, 45, 58, 62, 38, 6, rgb(20, 140, 90));
}

void disk_cleanup(PictureCanvas& c) {
    tile(c, rgb(90, 170, 255), rgb(40, 100, 210));
    // A bin with a lid and three ribs, and a sparkle beside it.
    c.fill_round_rect(30, 34, 36, 44, 5, kWhite);
    c.fill_round_rect(26, 26, 44, 7, 3, kWhite);
    c.fill_round_rect(41, 20, 14, 7, 3, kWhite);
    for (int k = 0; k < 3; ++k) c.fill_rect(37 + k * 9, 40, 4, 32, rgb(60, 130, 230));
    stroke(c, 76, 16, 76, 32, 3, kWhite);
    stroke(c, 68, 24, 84, 24, 3, kWhite);
}

void backup(PictureCanvas& c) {
    tile(c, rgb(160, 120, 255), rgb(100, 60, 200));
    // A cloud with an arrow going up into it.
    c.fill_circle(36, 50, 15, kWhite);
    c.fill_circle(54, 42, 19, kWhite);
    c.fill_circle(68, 54, 12, kWhite);
    c.fill_round_rect(24, 50, 56, 16, 8, kWhite);
    const Vec4 ink = rgb(110, 70, 210);
    stroke(c, 50, 74, 50, 46, 6, ink);
    stroke(c, 50, 44, 40, 55, 6, ink);
    stroke(c, 50, 44, 60, 55, 6, ink);
}

void defragmenter(PictureCanvas& c) {
    tile(c, rgb(255, 180, 70), rgb(230, 110, 30));
    // Blocks in rows, tidy on the left, scattered on the right.
    const Vec4 light = rgb(255, 255, 255), soft = rgb(255, 255, 255, 0.45f);
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 5; ++k) {
            const bool packed = k < 4 - (r % 2);
            c.fill_round_rect(18 + k * 12, 24 + r * 13, 10, 10, 2, packed ? light : soft);
        }
    c.ring(72, 62, 12, 4, kWhite);
    c.fill_circle(72, 62, 4, kWhite);
}

void driver_update(PictureCanvas& c) {
    tile(c, rgb(80, 210, 220), rgb(20, 140, 160));
    // A chip with pins, a circular arrow on it.
    c.fill_round_rect(26, 26, 44, 44, 6, kWhite);
    for (int k = 0; k < 4; ++k) {
        c.fill_rect(31 + k * 10, 18, 4, 8, kWhite);
        c.fill_rect(31 + k * 10, 70, 4, 8, kWhite);
        c.fill_rect(18, 31 + k * 10, 8, 4, kWhite);
        c.fill_rect(70, 31 + k * 10, 8, 4, kWhite);
    }
    const Vec4 ink = rgb(20, 140, 160);
    for (int a = 40; a <= 320; a += 4) {
        const float t = float(a) * 3.14159265f / 180.0f;
        c.fill_circle(48.0f + 12.0f * std::sin(t), 48.0f - 12.0f * std::cos(t), 2.6f, ink);
    }
    stroke(c, 48, 36, 56, 31, 4, ink);
    stroke(c, 48, 36, 55, 42, 4, ink);
}

void speed_boost(PictureCanvas& c) {
    tile(c, rgb(255, 110, 120), rgb(200, 40, 70));
    // A speedometer with its needle far to the right.
    for (int a = -120; a <= 120; a += 3) {
        const float t = float(a) * 3.14159265f / 180.0f;
        c.fill_circle(48.0f + 28.0f * std::sin(t), 58.0f - 28.0f * std::cos(t), 3.5f, kWhite);
    }
    for (int a = -120; a <= 120; a += 40) {
        const float t = float(a) * 3.14159265f / 180.0f;
        stroke(c, 48.0f + 19.0f * std::sin(t), 58.0f - 19.0f * std::cos(t), 48.0f + 23.0f * std::sin(t),
               58.0f - 23.0f * std::cos(t), 3, kWhite);
    }
    stroke(c, 48, 58, 68, 42, 5, kWhite);
    c.fill_circle(48, 58, 6, kWhite);
}

void missions(PictureCanvas& c) {
    tile(c, rgb(255, 210, 80), rgb(240, 150, 20));
    // A cup on a foot.
    c.fill_round_rect(30, 20, 36, 30, 10, kWhite);
    c.fill_rect(30, 20, 36, 12, kWhite);
    c.ring(28, 34, 9, 4, kWhite);
    c.ring(68, 34, 9, 4, kWhite);
    c.fill_rect(44, 50, 8, 14, kWhite);
    c.fill_round_rect(32, 64, 32, 10, 3, kWhite);
    c.fill_circle(48, 33, 6, rgb(240, 160, 30));
}

void work_done(PictureCanvas& c) {
    c.fill_circle(64, 64, 60, rgb(60, 180, 110));
    c.fill_circle(64, 64, 52, rgb(80, 200, 130));
    stroke(c, 36, 66, 56, 86, 12, kWhite);
    stroke(c, 56, 86, 94, 44, 12, kWhite);
}

}  // namespace

void draw_app_pictures(World& world) {
    struct Drawn {
        const char* name;
        void (*draw)(PictureCanvas&);
    };
    constexpr Drawn icons[] = {
        {"AntivirusIcon", antivirus},       {"DiskCleanupIcon", disk_cleanup},   {"BackupIcon", backup},
        {"DefragmenterIcon", defragmenter}, {"DriverUpdateIcon", driver_update}, {"SpeedBoostIcon", speed_boost},
        {"MissionsIcon", missions}};
    for (const Drawn& icon : icons) add_drawn(world, icon.name, 96, 96, icon.draw);
    add_drawn(world, "WorkDone", 128, 128, work_done);
}

}  // namespace vb::game
