#include "engine/core/picture_canvas.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vb {
namespace {

struct Glyph {
    char c;
    std::array<const char*, 7> rows;
};

// 5x7 cells, '#' set.
constexpr Glyph kGlyphs[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#### ", "    #", "    #", " ### ", "    #", "    #", "#### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {" ### ", "#    ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "    #", " ### "}},
    {'\'', {"  #  ", "  #  ", " #   ", "     ", "     ", "     ", "     "}},
    {'&', {" ##  ", "#  # ", "# #  ", " #   ", "# # #", "#  # ", " ## #"}},
    {'$', {"  #  ", " ####", "# #  ", " ### ", "  # #", "#### ", "  #  "}},
    {'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
    {'/', {"    #", "    #", "   # ", "  #  ", " #   ", "#    ", "#    "}},
    {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
    {'!', {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "}},
    {'?', {" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "}},
    {':', {"     ", " ##  ", " ##  ", "     ", " ##  ", " ##  ", "     "}},
};

const Glyph* glyph(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return &g;
    return nullptr;
}

constexpr int kCellW = 5;
constexpr int kCellH = 7;
constexpr int kAdvance = 6;

}  // namespace

PictureCanvas::PictureCanvas(std::string name, int width, int height, Vec4 background) {
    picture_.name = std::move(name);
    picture_.width = width;
    picture_.height = height;
    picture_.rgba.resize(static_cast<std::size_t>(width * height * 4));
    fill_rect(0, 0, width, height, Vec4(0.0f));
    if (background.a > 0.0f) fill_rect(0, 0, width, height, background);
}

void PictureCanvas::blend(int x, int y, Vec4 colour, float coverage) {
    if (x < 0 || y < 0 || x >= picture_.width || y >= picture_.height) return;
    std::uint8_t* p = &picture_.rgba[static_cast<std::size_t>((y * picture_.width + x) * 4)];
    const float a = std::clamp(colour.a * coverage, 0.0f, 1.0f);
    const float dst_a = p[3] / 255.0f;
    const float out_a = a + dst_a * (1.0f - a);
    for (int i = 0; i < 3; ++i) {
        const float src = colour[i];
        const float dst = p[i] / 255.0f;
        const float mixed = out_a > 0.0f ? (src * a + dst * dst_a * (1.0f - a)) / out_a : 0.0f;
        p[i] = static_cast<std::uint8_t>(std::lround(std::clamp(mixed, 0.0f, 1.0f) * 255.0f));
    }
    p[3] = static_cast<std::uint8_t>(std::lround(out_a * 255.0f));
}

void PictureCanvas::fill_rect(int x, int y, int w, int h, Vec4 colour) {
    if (colour.a <= 0.0f && colour == Vec4(0.0f)) {
        for (int yy = std::max(0, y); yy < std::min(picture_.height, y + h); ++yy)
            for (int xx = std::max(0, x); xx < std::min(picture_.width, x + w); ++xx)
                for (int i = 0; i < 4; ++i)
                    picture_.rgba[static_cast<std::size_t>((yy * picture_.width + xx) * 4 + i)] = 0;
        return;
    }
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) blend(xx, yy, colour);
}

void PictureCanvas::fill_round_rect(int x, int y, int w, int h, int radius, Vec4 colour) {
    for (int yy = y; yy < y + h; ++yy) {
        for (int xx = x; xx < x + w; ++xx) {
            const float px = xx + 0.5f, py = yy + 0.5f;
            const float cx = std::clamp(px, float(x + radius), float(x + w - radius));
            const float cy = std::clamp(py, float(y + radius), float(y + h - radius));
            const float d = std::hypot(px - cx, py - cy);
            const float coverage = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            if (coverage > 0.0f) blend(xx, yy, colour, coverage);
        }
    }
}

void PictureCanvas::fill_circle(float cx, float cy, float radius, Vec4 colour) {
    for (int yy = int(cy - radius - 1); yy <= int(cy + radius + 1); ++yy) {
        for (int xx = int(cx - radius - 1); xx <= int(cx + radius + 1); ++xx) {
            const float d = std::hypot(xx + 0.5f - cx, yy + 0.5f - cy);
            const float coverage = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            if (coverage > 0.0f) blend(xx, yy, colour, coverage);
        }
    }
}

void PictureCanvas::ring(float cx, float cy, float radius, float thickness, Vec4 colour) {
    for (int yy = int(cy - radius - 1); yy <= int(cy + radius + 1); ++yy) {
        for (int xx = int(cx - radius - 1); xx <= int(cx + radius + 1); ++xx) {
            const float d = std::hypot(xx + 0.5f - cx, yy + 0.5f - cy);
            const float coverage =
                std::clamp(thickness * 0.5f - std::abs(d - (radius - thickness * 0.5f)) + 0.5f, 0.0f, 1.0f);
            if (coverage > 0.0f) blend(xx, yy, colour, coverage);
        }
    }
}

void PictureCanvas::fill_convex(std::initializer_list<Vec2> corners, Vec4 colour) {
    if (corners.size() < 3) return;
    Vec2 lo = *corners.begin(), hi = lo;
    for (const Vec2& c : corners) lo = glm::min(lo, c), hi = glm::max(hi, c);
    // Inside when the centre is on the same side of every edge (or on it), whichever way round
    // the corners go.
    auto inside = [&](Vec2 p) {
        bool left = true, right = true;
        const Vec2* prev = corners.end() - 1;
        for (const Vec2* c = corners.begin(); c != corners.end(); prev = c++) {
            const float cross = (c->x - prev->x) * (p.y - prev->y) - (c->y - prev->y) * (p.x - prev->x);
            left = left && cross >= 0.0f;
            right = right && cross <= 0.0f;
        }
        return left || right;
    };
    for (int yy = std::max(0, int(std::floor(lo.y))); yy <= std::min(picture_.height - 1, int(hi.y)); ++yy)
        for (int xx = std::max(0, int(std::floor(lo.x))); xx <= std::min(picture_.width - 1, int(hi.x)); ++xx)
            if (inside(Vec2(float(xx) + 0.5f, float(yy) + 0.5f))) blend(xx, yy, colour);
}

int PictureCanvas::text_width(std::string_view s, int scale) {
    return s.empty() ? 0 : (static_cast<int>(s.size()) * kAdvance - 1) * scale;
}

void PictureCanvas::text(std::string_view s, int x, int y, int scale, Vec4 colour) {
    for (char c : s) {
        if (const Glyph* g = glyph(c)) {
            for (int row = 0; row < kCellH; ++row)
                for (int col = 0; col < kCellW; ++col)
                    if (g->rows[static_cast<std::size_t>(row)][col] == '#')
                        fill_rect(x + col * scale, y + row * scale, scale, scale, colour);
        }
        x += kAdvance * scale;
    }
}

void PictureCanvas::text_centred(std::string_view s, int cy, int scale, Vec4 colour) {
    text(s, (picture_.width - text_width(s, scale)) / 2, cy - kCellH * scale / 2, scale, colour);
}

void PictureCanvas::tint_pixel(int x, int y, float factor) {
    if (x < 0 || y < 0 || x >= picture_.width || y >= picture_.height) return;
    std::uint8_t* p = &picture_.rgba[static_cast<std::size_t>((y * picture_.width + x) * 4)];
    for (int i = 0; i < 3; ++i) p[i] = static_cast<std::uint8_t>(std::clamp(p[i] * factor, 0.0f, 255.0f));
}

Picture drawn_picture(std::string name, int width, int height, std::function<void(PictureCanvas&)> draw,
                      Vec4 background) {
    Picture p;
    p.name = std::move(name);
    p.width = width;
    p.height = height;
    p.painter = [draw = std::move(draw), background](std::vector<std::uint8_t>& rgba, int w, int h) {
        PictureCanvas c({}, w, h, background);
        draw(c);
        rgba = std::move(c.take().rgba);
    };
    return p;
}

}  // namespace vb
