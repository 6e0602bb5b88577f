// The shop window's pictures: each part drawn in its category's shape and its tier's colour, the
// lit category button and the ad's play sign.
#include "scenes/game_scene/shop_pictures.h"

#include <string_view>

#include "core/ComponentCatalogue.h"
#include "engine/core/world.h"
#include "scenes/game_scene/pictures.h"
#include "scenes/ui_kit.h"

namespace vb::game {
namespace {

using ui_kit::rgb;

// What the shop shows of each part: a name, and what its icon writes on it.
struct PartLook {
    const char* name;
    const char* tag;
};

const PartLook kParts[6][4] = {
    {{"Volt C2 Dual", "C2"}, {"Volt C4 Quad", "C4"}, {"Volt C8 Octa", "C8"}, {"Volt C16 Titan", "C16"}},
    {{"Pixel 1 GB", "1G"}, {"Pixel 2 GB", "2G"}, {"Pixel 4 GB Turbo", "4G"}, {"Pixel 8 GB Ultra", "8G"}},
    {{"Stick 2 GB", "2GB"}, {"Stick 4 GB", "4GB"}, {"Stick 8 GB", "8GB"}, {"Stick 16 GB", "16G"}},
    {{"Breeze 80 mm", "80"}, {"Breeze 92 mm", "92"}, {"Breeze 120 mm", "120"}, {"Cyclone 140 mm", "140"}},
    {{"Disk 250 GB", "250"}, {"Disk 500 GB", "500"}, {"Disk 1 TB", "1TB"}, {"Flash SSD 512", "SSD"}},
    {{"Power 300 W", "300W"}, {"Power 450 W", "450W"}, {"Power 600 W", "600W"}, {"Power 850 W", "850W"}},
};

struct Ink {
    Vec4 body, detail, accent, tag;
};

// Each better item of a category wears a richer colour.
const Vec4 kTierColours[4] = {rgb(120, 170, 120), rgb(70, 130, 210), rgb(150, 90, 200), rgb(225, 165, 40)};

// A part drawn on a 64-unit grid, `k` pixels a unit: the category's shape in the given inks,
// with `tag` written on it when there is one.
void paint_part(PictureCanvas& c, int index, const Ink& ink, std::string_view tag, int k) {
    auto rect = [&](int x, int y, int w, int h, Vec4 colour) { c.fill_rect(x * k, y * k, w * k, h * k, colour); };
    auto round = [&](int x, int y, int w, int h, int r, Vec4 colour) {
        c.fill_round_rect(x * k, y * k, w * k, h * k, r * k, colour);
    };
    auto circle = [&](float x, float y, float r, Vec4 colour) {
        c.fill_circle(x * float(k), y * float(k), r * float(k), colour);
    };
    auto ring = [&](float x, float y, float r, float t, Vec4 colour) {
        c.ring(x * float(k), y * float(k), r * float(k), t * float(k), colour);
    };
    int tag_y = 32;
    switch (index) {
        case 0:  // CPU: a chip with pins
            for (int p = 0; p < 4; ++p) {
                rect(18 + p * 8, 6, 4, 8, ink.detail);
                rect(18 + p * 8, 50, 4, 8, ink.detail);
                rect(6, 18 + p * 8, 8, 4, ink.detail);
                rect(50, 18 + p * 8, 8, 4, ink.detail);
            }
            round(12, 12, 40, 40, 5, ink.body);
            round(18, 18, 28, 28, 3, ink.accent);
            break;
        case 1:  // GPU: a card with two fans
            round(2, 16, 60, 32, 5, ink.body);
            ring(18, 30, 10, 3, ink.accent);
            ring(46, 30, 10, 3, ink.accent);
            rect(8, 48, 34, 6, ink.detail);
            tag_y = 30;
            break;
        case 2:  // RAM: a stick with chips
            round(2, 18, 60, 26, 3, ink.body);
            for (int p = 0; p < 4; ++p) rect(6 + p * 14, 22, 10, 6, ink.accent);
            rect(6, 44, 52, 5, ink.detail);
            tag_y = 36;
            break;
        case 3:  // FAN: a ring with blades round a hub
            ring(32, 32, 29, 5, ink.body);
            for (int p = 0; p < 4; ++p)
                circle(32 + (p % 2 ? 1 : -1) * 11.0f, 32 + (p / 2 ? 1 : -1) * 11.0f, 7, ink.detail);
            circle(32, 32, 11, ink.accent);
            break;
        case 4:  // HD: a drive with its platter
            round(8, 4, 48, 56, 6, ink.body);
            ring(32, 26, 17, 3, ink.detail);
            round(14, 44, 36, 12, 3, ink.accent);
            tag_y = 50;
            break;
        default:  // Supply: a box with a bolt
            round(4, 10, 56, 44, 6, ink.body);
            ring(20, 28, 10, 3, ink.detail);
            rect(38, 16, 6, 12, ink.accent);
            rect(34, 26, 6, 12, ink.accent);
            round(10, 42, 44, 10, 3, ink.detail);
            tag_y = 47;
            break;
    }
    if (tag.empty()) return;
    const int scale = k * (tag.size() > 3 ? 1 : 2);
    c.text(tag, (c.width() - PictureCanvas::text_width(tag, scale)) / 2, tag_y * k - 7 * scale / 2, scale, ink.tag);
}

}  // namespace

std::string shop_item_picture(int category, int item) {
    return "ShopPart " + std::to_string(category) + "-" + std::to_string(item);
}

std::string shop_category_picture(int category) { return "ShopCategory " + std::to_string(category); }

const char* shop_part_name(int category, int item) { return kParts[category - 1][item - 1].name; }

void draw_shop_pictures(World& world) {
    for (const ComponentCategory& category : ComponentCategories) {
        const int index = category.index;
        // Light, for the category buttons to tint.
        add_drawn(world, shop_category_picture(category.number), 64, 64, [index](PictureCanvas& c) {
            paint_part(c, index, {Vec4(1.0f), Vec4(1.0f, 1.0f, 1.0f, 0.55f), rgb(40, 50, 70), Vec4(0.0f)}, "", 1);
        });
        for (int item = 1; item <= ComponentItemCount; ++item) {
            const Ink ink{rgb(60, 66, 78), rgb(170, 176, 186), kTierColours[item - 1], Vec4(1.0f)};
            const std::string tag = kParts[index][item - 1].tag;
            add_drawn(world, shop_item_picture(category.number, item), 128, 128,
                      [index, ink, tag](PictureCanvas& c) { paint_part(c, index, ink, tag, 2); });
        }
    }
    // The highlighted category button: its colour lives in the picture, so the button's image
    // colour shows it (white) or hides it (clear).
    add_drawn(world, "ShopCategoryOn", 400, 116, [](PictureCanvas& c) {
        c.fill_round_rect(0, 0, 400, 116, 30, rgb(59, 102, 128));
        c.fill_round_rect(6, 6, 388, 52, 26, rgb(80, 128, 156));
        c.fill_rect(6, 40, 388, 30, rgb(66, 112, 140));
    });
    add_drawn(world, "PlayIcon", 64, 64, [](PictureCanvas& c) {
        c.fill_circle(32, 32, 30, Vec4(1.0f));
        for (int row = 0; row < 28; ++row) {
            const int half = row < 14 ? row : 27 - row;
            c.fill_rect(24, 18 + row, half + 1, 1, rgb(230, 120, 30));
        }
    });
}

}  // namespace vb::game
