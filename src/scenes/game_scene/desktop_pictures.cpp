// The shop computer's pictures: wallpapers, taskbar icons, the Wi-Fi states, the mail markers.
// Each is drawn the first time it is shown.
#include <algorithm>
#include <cmath>

#include "core/SavedKeys.h"
#include "engine/core/world.h"
#include "engine/store/pref_store.h"
#include "scenes/game_scene/desktop_screen.h"
#include "scenes/game_scene/pictures.h"
#include "scenes/ui_kit.h"

namespace vb::game {
namespace {

using ui_kit::rgb;

// Paints the desktop's pictures from plain shapes, with no image files. The helpers turn canvas
// fills into gradients, thick lines, arcs and ridges; the wallpaper painters combine them and are
// listed in a table, and the icons are painted by small lambdas. draw_desktop_pictures adds the
// icons, then the mail tab's pill, then walks the table and returns the wallpapers in its order.
// Painting goes from back to front, so the order of calls inside a painter decides what covers
// what. Scattered details come from remainders of fixed numbers, so a picture comes out the same
// each time.
Vec4 mix(Vec4 a, Vec4 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

constexpr int kWallW = 640;
constexpr int kWallH = 360;

// The last row gets the bottom colour exactly: at a height of 360, row 359 mixes at 359 / 359 = 1.
// The divisor is the height less one, so the canvas needs at least two rows.
void vertical_gradient(PictureCanvas& c, Vec4 top, Vec4 bottom) {
    for (int y = 0; y < c.height(); ++y)
        c.fill_rect(0, y, c.width(), 1, mix(top, bottom, float(y) / float(c.height() - 1)));
}

// A thick segment drawn as overlapping discs.
void line(PictureCanvas& c, float x0, float y0, float x1, float y1, float thick, Vec4 colour) {
    const float len = std::hypot(x1 - x0, y1 - y0);
    const int steps = std::max(1, int(len / std::max(1.0f, thick * 0.35f)));
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        c.fill_circle(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, thick * 0.5f, colour);
    }
}

// Part of a ring, angles in degrees clockwise from the top.
void arc(PictureCanvas& c, float cx, float cy, float r, float from, float to, float thick, Vec4 colour) {
    for (float a = from; a <= to; a += 2.0f) {
        // Sine goes to x and minus cosine to y, so 0 points up and 90 points right while y grows
        // downward. At a radius of 18, two degrees are about 0.6 pixels, so the discs overlap.
        const float t = a * 3.14159265f / 180.0f;
        c.fill_circle(cx + r * std::sin(t), cy - r * std::cos(t), thick * 0.5f, colour);
    }
}

// Rolling hills: each layer a sine ridge filled down to the bottom.
void hills(PictureCanvas& c, float base, float amp, float freq, float phase, Vec4 colour) {
    for (int x = 0; x < c.width(); ++x) {
        // A larger base lies lower on the picture: base 250 with amp 22 keeps the ridge between
        // 228 and 272. The fill covers what was painted below the ridge, so callers go from the
        // farthest layer to the nearest.
        const float top = base + amp * std::sin(float(x) * freq + phase);
        c.fill_rect(x, int(top), 1, c.height() - int(top), colour);
    }
}

void wallpaper_meadow(PictureCanvas& c) {
    vertical_gradient(c, rgb(120, 190, 245), rgb(250, 220, 180));
    c.fill_circle(500, 90, 44, rgb(255, 244, 200));
    hills(c, 250, 22, 0.012f, 0.5f, rgb(120, 180, 110));
    hills(c, 285, 18, 0.02f, 2.0f, rgb(80, 150, 90));
    hills(c, 320, 12, 0.03f, 1.0f, rgb(50, 120, 70));
}

void wallpaper_night_city(PictureCanvas& c) {
    vertical_gradient(c, rgb(14, 18, 48), rgb(70, 40, 110));
    // Remainders scatter the stars without a random source: star 7 lands at 679 % 640 = 39 across
    // and 371 % 200 = 171 down.
    for (int i = 0; i < 70; ++i)
        c.fill_circle(float((i * 97) % kWallW), float((i * 53) % 200), (i % 3) ? 1.0f : 1.6f, rgb(255, 255, 230, 0.8f));
    c.fill_circle(110, 70, 30, rgb(240, 240, 220));
    // A disc close to the sky's colour, 12 to the right and 8 up, leaves a crescent of the moon.
    // It has to follow the moon.
    c.fill_circle(122, 62, 28, rgb(24, 24, 60));
    int x = 0;
    // Buildings 40 to 89 wide stand side by side until the width is used up. The last starts at
    // 592 and is 73 wide, so its fills run past the edge at 640 and count on the canvas to cut
    // them off.
    for (int i = 0; x < kWallW; ++i) {
        const int w = 40 + (i * 37) % 50;
        const int h = 90 + (i * 71) % 150;
        c.fill_rect(x, kWallH - h, w - 4, h, rgb(20, 22, 40));
        // One window in five stays dark. The first building, 40 wide and 90 high, gets columns at
        // 6 and 18 and five rows from y 280 down.
        for (int wy = kWallH - h + 10; wy < kWallH - 10; wy += 16)
            for (int wx = x + 6; wx < x + w - 12; wx += 12)
                if ((wx * 7 + wy * 3 + i) % 5 != 0) c.fill_rect(wx, wy, 5, 7, rgb(255, 210, 110, 0.85f));
        x += w;
    }
}

void wallpaper_circuit(PictureCanvas& c) {
    vertical_gradient(c, rgb(10, 70, 50), rgb(6, 40, 30));
    const Vec4 trace = rgb(60, 200, 140, 0.85f);
    for (int i = 0; i < 14; ++i) {
        const float y = 20.0f + float(i) * 25.0f;
        // Each trace runs level, drops 30 pixels at its bend and goes on to the right edge. Bends
        // fall between 80 and 499: trace 1, at y 45, bends at 211.
        const float bend = 80.0f + float((i * 131) % 420);
        line(c, 0, y, bend, y, 3, trace);
        line(c, bend, y, bend + 30, y + 30, 3, trace);
        line(c, bend + 30, y + 30, float(kWallW), y + 30, 3, trace);
        c.fill_circle(bend + 30, y + 30, 6, rgb(230, 200, 90));
    }
    // The chip covers the finished traces, so they seem to run under it. Its pins touch the body:
    // the upper ones end at 108 + 12 = 120, the lower ones start at 120 + 120 = 240.
    c.fill_round_rect(250, 120, 140, 120, 10, rgb(25, 30, 34));
    for (int p = 0; p < 6; ++p) {
        c.fill_rect(262 + p * 20, 108, 8, 12, rgb(200, 200, 200));
        c.fill_rect(262 + p * 20, 240, 8, 12, rgb(200, 200, 200));
    }
    c.text_centred("VB", 180, 6, rgb(90, 220, 160));
}

void wallpaper_ocean(PictureCanvas& c) {
    vertical_gradient(c, rgb(255, 200, 150), rgb(255, 150, 120));
    c.fill_circle(320, 170, 60, rgb(255, 240, 180));
    // Bands go from the horizon down, each covering the lower part of the one before; the first
    // also hides the bottom of the sun. Dividing by 5 gives the last of the six the deep colour
    // exactly.
    for (int band = 0; band < 6; ++band) {
        const Vec4 sea = mix(rgb(40, 120, 180), rgb(10, 50, 110), float(band) / 5.0f);
        hills(c, 180.0f + float(band) * 30.0f, 6.0f, 0.05f + 0.01f * float(band), float(band), sea);
    }
}

void wallpaper_aurora(PictureCanvas& c) {
    vertical_gradient(c, rgb(4, 10, 30), rgb(10, 40, 60));
    for (int x = 0; x < kWallW; ++x) {
        const float fx = float(x);
        // The two sines shift the middle by at most 55 pixels, so it stays between 65 and 175 and
        // the 60 rows around it between 35 and 204.
        const float mid = 120.0f + 40.0f * std::sin(fx * 0.01f) + 15.0f * std::sin(fx * 0.037f);
        for (int k = 0; k < 60; ++k) {
            // Strength is 0.5 at the upper edge and falls to almost nothing at the last row. The
            // sine in the colour then scales it by 0.2 to 1.0 along the width.
            const float a = 0.5f * (1.0f - float(k) / 60.0f);
            c.fill_rect(x, int(mid) + k - 30, 1, 1, rgb(80, 255, 170, a * (0.6f + 0.4f * std::sin(fx * 0.05f))));
        }
    }
    hills(c, 300, 25, 0.015f, 3.0f, rgb(6, 14, 20));
}

void wallpaper_blueprint(PictureCanvas& c) {
    c.fill_rect(0, 0, kWallW, kWallH, rgb(24, 74, 150));
    // Every fifth grid line is stronger: x 100 gets 0.35, x 120 gets 0.12.
    for (int x = 0; x < kWallW; x += 20) c.fill_rect(x, 0, 1, kWallH, rgb(255, 255, 255, x % 100 == 0 ? 0.35f : 0.12f));
    for (int y = 0; y < kWallH; y += 20) c.fill_rect(0, y, kWallW, 1, rgb(255, 255, 255, y % 100 == 0 ? 0.35f : 0.12f));
    const Vec4 ink = rgb(230, 240, 255, 0.9f);
    // A tower PC in outline.
    line(c, 240, 70, 400, 70, 3, ink);
    line(c, 400, 70, 400, 300, 3, ink);
    line(c, 400, 300, 240, 300, 3, ink);
    line(c, 240, 300, 240, 70, 3, ink);
    c.ring(320, 240, 26, 3, ink);
    line(c, 265, 100, 375, 100, 2, ink);
    line(c, 265, 125, 375, 125, 2, ink);
    c.fill_circle(320, 240, 5, ink);
}

void wallpaper_retro_sun(PictureCanvas& c) {
    vertical_gradient(c, rgb(40, 10, 70), rgb(240, 80, 140));
    for (int y = 0; y < 120; ++y) {
        // Skipped rows let the sky through as stripes. Past row 60, eight-row groups with an odd
        // number are left out: 61 to 63, 72 to 79, 88 to 95 and 104 to 111.
        if (y > 60 && (y / 8) % 2 == 1) continue;
        // Half the width of a circle of radius 110 at this row: 0 at y 0, the full 110 at y 110.
        // The last row lands at 90 + 119 = 209, right above the floor at 210.
        const float half = std::sqrt(std::max(0.0f, 110.0f * 110.0f - float((y - 110) * (y - 110))));
        c.fill_rect(int(320 - half), 90 + y, int(half * 2), 1,
                    mix(rgb(255, 230, 90), rgb(255, 90, 120), float(y) / 120.0f));
    }
    c.fill_rect(0, 210, kWallW, kWallH - 210, rgb(30, 8, 50));
    // Rays 12 apart at the horizon and 70 apart at the bottom give the floor its perspective. The
    // outermost end 700 pixels from the middle, outside the canvas.
    for (int i = -10; i <= 10; ++i)
        line(c, 320.0f + float(i) * 12.0f, 210, 320.0f + float(i) * 70.0f, 360, 2, rgb(255, 80, 200, 0.8f));
    for (int k = 0; k < 8; ++k) {
        // The power crowds the cross lines towards the horizon: k 1 gives 214, k 6 gives 323.
        const int y = 210 + int(std::pow(float(k) / 7.0f, 1.8f) * 150.0f);
        c.fill_rect(0, y, kWallW, 2, rgb(255, 80, 200, 0.8f));
    }
}

void wallpaper_workbench(PictureCanvas& c) {
    vertical_gradient(c, rgb(170, 120, 80), rgb(120, 80, 50));
    // Wood grain: the factor stays between 0.84 and 1.0 and changes fifteen times faster down than
    // across, which makes nearly level streaks. It needs the gradient in place first.
    for (int y = 0; y < kWallH; y += 3)
        for (int x = 0; x < kWallW; x += 2)
            c.tint_pixel(x, y, 0.92f + 0.08f * std::sin(float(x) * 0.02f + float(y) * 0.3f));
    // A screwdriver and a few screws on the wood.
    line(c, 120, 260, 300, 140, 10, rgb(200, 200, 210));
    line(c, 300, 140, 360, 100, 26, rgb(230, 60, 50));
    for (int i = 0; i < 5; ++i) {
        c.fill_circle(430.0f + float(i) * 34.0f, 250.0f + float(i % 2) * 20.0f, 10, rgb(190, 190, 200));
        line(c, 424.0f + float(i) * 34.0f, 250.0f + float(i % 2) * 20.0f, 436.0f + float(i) * 34.0f,
             250.0f + float(i % 2) * 20.0f, 2, rgb(90, 90, 100));
    }
}

struct Wallpaper {
    const char* name;
    void (*draw)(PictureCanvas&);
};

// The order matters beyond this table: the saved WPIndex counts into it. Moving an entry would
// change which wallpaper a saved number brings up, so new ones belong at the end.
constexpr Wallpaper kWallpapers[] = {
    {"WallpaperMeadow", wallpaper_meadow},      {"WallpaperNightCity", wallpaper_night_city},
    {"WallpaperCircuit", wallpaper_circuit},    {"WallpaperOcean", wallpaper_ocean},
    {"WallpaperAurora", wallpaper_aurora},      {"WallpaperBlueprint", wallpaper_blueprint},
    {"WallpaperRetroSun", wallpaper_retro_sun}, {"WallpaperWorkbench", wallpaper_workbench},
};

void wifi_arcs(PictureCanvas& c, Vec4 colour, int bars) {
    // Quarter rings above a dot, drawn as discs along each arc.
    for (int k = 0; k < bars; ++k) {
        // Radii are 14, 26 and 38. At the largest, three degrees are about 2 pixels, less than the
        // discs' radius of 2.6, so the arcs show no gaps.
        const float r = 14.0f + float(k) * 12.0f;
        for (int a = -45; a <= 45; a += 3) {
            const float t = float(a) * 3.14159265f / 180.0f;
            c.fill_circle(32.0f + r * std::sin(t), 54.0f - r * std::cos(t), 2.6f, colour);
        }
    }
    c.fill_circle(32, 52, 5, colour);
}

// The desktop's builders look these pictures up by name, so this runs before them, and a renamed
// picture needs its lookups renamed too. Plain white ones can take their colour from the image's
// tint.
void draw_icons(World& world) {
    add_drawn(world, "StartIcon", 64, 64, [](PictureCanvas& c) {
        const Vec4 blue = rgb(80, 170, 255);
        c.fill_round_rect(10, 10, 20, 20, 3, blue);
        c.fill_round_rect(34, 10, 20, 20, 3, blue);
        c.fill_round_rect(10, 34, 20, 20, 3, blue);
        c.fill_round_rect(34, 34, 20, 20, 3, blue);
    });
    add_drawn(world, "MailIcon", 64, 64, [](PictureCanvas& c) {
        c.fill_round_rect(6, 14, 52, 36, 5, rgb(250, 250, 250));
        line(c, 9, 17, 32, 36, 3, rgb(60, 120, 200));
        line(c, 55, 17, 32, 36, 3, rgb(60, 120, 200));
    });
    add_drawn(world, "AppsIcon", 64, 64, [](PictureCanvas& c) {
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k) c.fill_round_rect(8 + k * 17, 8 + r * 17, 13, 13, 3, rgb(255, 200, 80));
    });
    add_drawn(world, "ShopIcon", 64, 64, [](PictureCanvas& c) {
        c.fill_round_rect(10, 22, 44, 34, 6, rgb(80, 200, 120));
        c.ring(32, 22, 11, 3, rgb(80, 200, 120));
        c.fill_circle(32, 39, 5, rgb(255, 255, 255));
    });
    add_drawn(world, "WallpaperIcon", 64, 64, [](PictureCanvas& c) {
        c.fill_round_rect(6, 10, 52, 44, 5, rgb(250, 250, 250));
        c.fill_rect(10, 14, 44, 36, rgb(120, 190, 245));
        c.fill_circle(42, 24, 5, rgb(255, 230, 120));
        for (int x = 10; x < 54; ++x) {
            // A pointed hill: 18 high at x 26, one pixel lower for each column away, and of no
            // height from x 44 on.
            const int top = 50 - std::max(0, 18 - std::abs(x - 26));
            c.fill_rect(x, top, 1, 50 - top, rgb(70, 150, 90));
        }
    });
    add_drawn(world, "GamesIcon", 64, 64, [](PictureCanvas& c) {
        c.fill_round_rect(6, 18, 52, 30, 14, rgb(200, 110, 255));
        c.fill_rect(15, 31, 12, 4, rgb(255, 255, 255));
        c.fill_rect(19, 27, 4, 12, rgb(255, 255, 255));
        c.fill_circle(42, 29, 3.5f, rgb(255, 255, 255));
        c.fill_circle(48, 36, 3.5f, rgb(255, 255, 255));
    });
    add_drawn(world, "WifiOn", 64, 64, [](PictureCanvas& c) { wifi_arcs(c, rgb(255, 255, 255), 3); });
    add_drawn(world, "WifiOff", 64, 64, [](PictureCanvas& c) {
        wifi_arcs(c, rgb(255, 255, 255, 0.35f), 3);
        line(c, 14, 10, 50, 54, 4, rgb(255, 90, 80));
    });
    add_drawn(world, "PowerIcon", 64, 64, [](PictureCanvas& c) {
        // Running from 35 to 325 leaves a gap of 70 degrees at the top for the upright stroke.
        arc(c, 32, 34, 18, 35, 325, 5, rgb(255, 255, 255));
        line(c, 32, 8, 32, 30, 5, rgb(255, 255, 255));
    });
    add_drawn(world, "RestartIcon", 64, 64, [](PictureCanvas& c) {
        // The arc ends straight up, at (32, 14), where both strokes of the arrowhead begin.
        arc(c, 32, 32, 18, 60, 360, 5, rgb(255, 255, 255));
        line(c, 32, 14, 42, 8, 5, rgb(255, 255, 255));
        line(c, 32, 14, 40, 22, 5, rgb(255, 255, 255));
    });
    add_drawn(world, "Spinner", 128, 128, [](PictureCanvas& c) {
        // Dots 30 degrees apart grow clockwise from radius 5 to 11.6 and from alpha 0.2 to 0.915,
        // so the turning picture looks like a fading trail.
        for (int k = 0; k < 12; ++k) {
            const float t = float(k) * 3.14159265f / 6.0f;
            c.fill_circle(64.0f + 46.0f * std::sin(t), 64.0f - 46.0f * std::cos(t), 5.0f + float(k) * 0.6f,
                          rgb(255, 255, 255, 0.2f + 0.065f * float(k)));
        }
    });
    add_drawn(world, "MailDot", 32, 32, [](PictureCanvas& c) { c.fill_circle(16, 16, 9, rgb(255, 255, 255)); });
    add_drawn(world, "MailDone", 32, 32, [](PictureCanvas& c) {
        line(c, 7, 17, 13, 24, 4, rgb(255, 255, 255));
        line(c, 13, 24, 26, 9, 4, rgb(255, 255, 255));
    });
    add_drawn(world, "CloseIcon", 32, 32, [](PictureCanvas& c) {
        line(c, 9, 9, 23, 23, 3, rgb(255, 255, 255));
        line(c, 23, 9, 9, 23, 3, rgb(255, 255, 255));
    });
    for (const auto& [name, colour] :
         {std::pair{"FlappyIcon", rgb(255, 200, 60)}, std::pair{"BricksIcon", rgb(240, 90, 70)},
          std::pair{"BubblesIcon", rgb(90, 170, 255)}}) {
        // The lambda keeps the name as a std::string so that == compares the text; two const char
        // pointers would compare addresses.
        add_drawn(world, name, 96, 96, [colour, name = std::string(name)](PictureCanvas& c) {
            c.fill_round_rect(4, 4, 88, 88, 18, colour);
            if (name == "FlappyIcon") {
                c.fill_circle(44, 50, 20, rgb(255, 255, 255));
                c.fill_circle(52, 44, 4, rgb(30, 30, 30));
                c.fill_round_rect(60, 48, 18, 8, 3, rgb(255, 140, 40));
            } else if (name == "BricksIcon") {
                for (int r = 0; r < 3; ++r)
                    for (int k = 0; k < 3; ++k)
                        c.fill_round_rect(14 + k * 24, 14 + r * 14, 20, 10, 2, rgb(255, 255, 255, 0.9f));
                c.fill_circle(48, 64, 6, rgb(255, 255, 255));
                c.fill_round_rect(30, 76, 36, 6, 3, rgb(255, 255, 255));
            } else {
                c.ring(34, 40, 16, 3, rgb(255, 255, 255));
                c.ring(60, 56, 12, 3, rgb(255, 255, 255));
                c.ring(40, 70, 8, 3, rgb(255, 255, 255));
            }
        });
    }
}

}  // namespace

std::vector<const Picture*> draw_desktop_pictures(World& world) {
    draw_icons(world);
    // The selected mail label's pill, sliced like the panels (16 canvas units, drawn at twice).
    Picture pill = drawn_picture("MailTabPill", 68, 68,
                                 [](PictureCanvas& c) { c.fill_round_rect(0, 0, 68, 68, 32, rgb(51, 102, 153)); });
    // Borders of 32 leave 4 of the 68 pixels to stretch. Set before the move below, after which
    // pill no longer holds the picture.
    pill.slice_border = 32;
    add_once(world, std::move(pill));
    // The desktop shows one wallpaper whole, the saved choice (the first for a choice it does not
    // have, as the desktop does); the chooser shows them all as thumbnails, drawn from copies at
    // half the size that hold the very texels a thumbnail samples. So only the copies and the
    // saved wallpaper go up while the loading screen plays; another wallpaper is made when it is
    // chosen.
    const int saved = world.has_prefs() ? world.prefs().get_int(SavedKeys::WPIndex, 0) : 0;
    // A saved 3 gives the ocean; -1 or 8 falls back to 0. The sign is tested before the cast,
    // which would turn a negative number into a huge one.
    const std::size_t shown = saved >= 0 && std::size_t(saved) < std::size(kWallpapers) ? std::size_t(saved) : 0;
    std::vector<const Picture*> wallpapers;
    for (std::size_t i = 0; i < std::size(kWallpapers); ++i) {
        const Wallpaper& w = kWallpapers[i];
        Picture whole = drawn_picture(w.name, kWallW, kWallH, w.draw);
        // The copy is taken while whole still has its pixels, before the move below. preview
        // points at the library's picture, not at a local that ends with this pass.
        whole.preview = &add_once(world, half_size_copy(whole, std::string(w.name) + "Thumbnail"));
        whole.upload_ahead = i == shown;
        // Entry i of the result is the wallpaper that thumbnail i shows and selects, so none may
        // be left out.
        wallpapers.push_back(&add_once(world, std::move(whole)));
    }
    return wallpapers;
}

}  // namespace vb::game
