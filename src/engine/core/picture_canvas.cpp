/*
 * Paints simple shapes and blocky text into an RGBA byte buffer, and wraps such painting as a
 * picture drawn on demand. The shapes work out how far each pixel is covered and hand that to
 * blend, which clips to the picture and mixes the colour over what is there, so later calls land
 * on top of earlier ones. Text goes from UTF-8 bytes to code points, then to seven rows of cells,
 * then to one filled square per set cell. Taking the picture moves the pixels out of the canvas,
 * so that comes last.
 */
#include "engine/core/picture_canvas.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vb {
namespace {

// Rows run from top to bottom. Each must be five characters long, because text() reads columns 0
// to 4 without checking; anything but '#' leaves the picture as it was there.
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
    {',', {"     ", "     ", "     ", "     ", " ##  ", "  #  ", " #   "}},
    {'%', {"##   ", "##  #", "   # ", "  #  ", " #   ", "#  ##", "   ##"}},
    {'(', {"   # ", "  #  ", " #   ", " #   ", " #   ", "  #  ", "   # "}},
    {')', {" #   ", "  #  ", "   # ", "   # ", "   # ", "  #  ", " #   "}},
    {'+', {"     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "}},
};

// Letters beyond ASCII are drawn as capitals too: a base letter pressed into the lower five
// rows with its mark on the top one, or a glyph of their own.
struct Squat {
    char c;
    std::array<const char*, 5> rows;
};
// Every base named in kAccented needs an entry here, or rows_of falls through to the empty box for
// that letter.
constexpr Squat kSquat[] = {
    {'A', {" ### ", "#   #", "#####", "#   #", "#   #"}}, {'E', {"#####", "#    ", "#### ", "#    ", "#####"}},
    {'I', {" ### ", "  #  ", "  #  ", "  #  ", " ### "}}, {'O', {" ### ", "#   #", "#   #", "#   #", " ### "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", " ### "}}, {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #"}},
    {'Y', {"#   #", " # # ", "  #  ", "  #  ", "  #  "}}, {'C', {" ####", "#    ", "#    ", "#    ", " ####"}},
};
// The values index kMarks, so both lists must keep the same order.
enum Mark { kGrave, kAcute, kCircumflex, kTilde, kDiaeresis, kRing, kCedilla };
// Circumflex and diaeresis share one shape, as do ring and cedilla; the cedilla differs by sitting
// below its letter, where rows_of gives it a second row.
constexpr const char* kMarks[] = {" #   ", "   # ", " # # ", " ## #", " # # ", "  #  ", "  #  "};

// A recipe for one marked capital: rows_of looks up the squat base and joins the mark to it, so no
// rows are stored per letter.
struct Accented {
    char32_t code;
    char base;
    Mark mark;
};
// Capitals only, since rows_of turns small letters into capitals before it searches.
constexpr Accented kAccented[] = {
    {U'\u00C0', 'A', kGrave},      {U'\u00C1', 'A', kAcute},      {U'\u00C2', 'A', kCircumflex},
    {U'\u00C3', 'A', kTilde},      {U'\u00C4', 'A', kDiaeresis},  {U'\u00C5', 'A', kRing},
    {U'\u00C7', 'C', kCedilla},    {U'\u00C8', 'E', kGrave},      {U'\u00C9', 'E', kAcute},
    {U'\u00CA', 'E', kCircumflex}, {U'\u00CB', 'E', kDiaeresis},  {U'\u00CC', 'I', kGrave},
    {U'\u00CD', 'I', kAcute},      {U'\u00CE', 'I', kCircumflex}, {U'\u00CF', 'I', kDiaeresis},
    {U'\u00D1', 'N', kTilde},      {U'\u00D2', 'O', kGrave},      {U'\u00D3', 'O', kAcute},
    {U'\u00D4', 'O', kCircumflex}, {U'\u00D5', 'O', kTilde},      {U'\u00D6', 'O', kDiaeresis},
    {U'\u00D9', 'U', kGrave},      {U'\u00DA', 'U', kAcute},      {U'\u00DB', 'U', kCircumflex},
    {U'\u00DC', 'U', kDiaeresis},  {U'\u00DD', 'Y', kAcute},
};

// A letter that base and mark cannot make, drawn in full. It is looked up after capital(), so a
// letter with both forms belongs here under its capital: U+00F8 arrives as U+00D8.
struct Extra {
    char32_t code;
    std::array<const char*, 7> rows;
};
constexpr Extra kExtras[] = {
    {U'\u00DF', {" ##  ", "#  # ", "#  # ", "# #  ", "#  # ", "#  # ", "# #  "}},  // sharp s
    {U'\u00BF', {"  #  ", "     ", "  #  ", " #   ", "#    ", "#   #", " ### "}},  // inverted question mark
    {U'\u00A1', {"  #  ", "     ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},  // inverted exclamation mark
    {U'\u00D8', {" ### ", "#  ##", "# # #", "# # #", "# # #", "##  #", " ### "}},
    {U'\u00C6', {" ####", "# #  ", "# #  ", "#### ", "# #  ", "# #  ", "# ###"}},
    {U'\u20AC', {"  ###", " #   ", "#### ", " #   ", "#### ", " #   ", "  ###"}},  // euro sign
};
// A letter the font lacks shows as an empty box, so a missing letter is seen, never skipped.
constexpr std::array<const char*, 7> kMissing = {"#####", "#   #", "#   #", "#   #", "#   #", "#   #", "#####"};

// Finds an ASCII character, small letters folded to capitals first. Null means the font lacks it,
// and rows_of then decides between a blank and the box.
const Glyph* glyph(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const Glyph& g : kGlyphs)
        if (g.c == c) return &g;
    return nullptr;
}

// The capital of a Latin-1 small letter with a mark (the font has capitals only).
char32_t capital(char32_t code) {
    // Latin-1 keeps small letters 0x20 above their capitals: 0xE9 becomes 0xC9. 0xF7 is the
    // division sign, not a letter, and would turn into the multiplication sign at 0xD7. The sharp
    // s, 0xDF, lies below the range and stays itself.
    if ((code >= 0xE0 && code <= 0xFE && code != 0xF7)) return code - 0x20;
    // This small letter's capital lies outside Latin-1, so the fixed offset cannot reach it.
    if (code == 0xFF) return 0x178;
    return code;
}

// The 7 rows of one letter; `shown` false for a space-like letter that draws nothing.
std::array<const char*, 7> rows_of(char32_t code, bool& shown) {
    shown = true;
    if (code < 0x80) {
        if (const Glyph* g = glyph(static_cast<char>(code))) return g->rows;
        // Space and tab draw nothing; other characters missing from the table, a newline included,
        // show as the box.
        shown = code != ' ' && code != '\t';
        return kMissing;
    }
    // The no-break space is blank like a plain one. The rows returned with it are a filler that
    // text() skips.
    if (code == 0xA0) {
        shown = false;
        return kMissing;
    }
    code = capital(code);
    for (const Extra& e : kExtras)
        if (e.code == code) return e.rows;
    for (const Accented& a : kAccented) {
        if (a.code != code) continue;
        for (const Squat& base : kSquat) {
            if (base.c != a.base) continue;
            // The cedilla hangs below: five rows of letter, then two of mark. Other marks take the
            // top row with an empty row under them, which again makes seven.
            if (a.mark == kCedilla)
                return {base.rows[0], base.rows[1],     base.rows[2], base.rows[3],
                        base.rows[4], kMarks[kCedilla], " ##  "};
            return {kMarks[a.mark], "     ", base.rows[0], base.rows[1], base.rows[2], base.rows[3], base.rows[4]};
        }
    }
    return kMissing;
}

// The next code point of `s` from `at`, moving `at` past it; a broken sequence is one U+FFFD.
char32_t next_code(std::string_view s, std::size_t& at) {
    // Goes through unsigned char because plain char may be signed, and a negative byte would spoil
    // the shifts and comparisons below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(at);
    // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
    // cannot start a sequence. For the bytes C3 A9, C3 announces one more and gives 3, and A9 adds
    // its low six bits: 3 * 64 + 0x29 = 0xE9.
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    char32_t code = extra == 0 ? lead : extra == 1 ? (lead & 0x1F) : extra == 2 ? (lead & 0x0F) : (lead & 0x07);
    // Stepping past the lead before any return means each call moves on by at least one byte, so
    // the loops in letters_in and text() end even on broken input. The caller must make sure `at`
    // is inside `s`.
    ++at;
    if (extra < 0) return 0xFFFD;
    for (; extra > 0; --extra, ++at) {
        // A sequence cut short leaves `at` on the byte that broke it, so that byte is read afresh
        // as the start of the next letter.
        if (at >= s.size() || (byte(at) & 0xC0) != 0x80) return 0xFFFD;
        code = (code << 6) | (byte(at) & 0x3F);
    }
    return code;
}

// Counts with the decoder that text() uses, so measured and drawn widths agree on broken input
// too.
int letters_in(std::string_view s) {
    int n = 0;
    for (std::size_t at = 0; at < s.size(); ++n) next_code(s, at);
    return n;
}

// The cell size must match the glyph tables. The advance is the five columns plus one empty column
// between letters.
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
    // Laid over cleared pixels, a translucent background keeps its own colour and alpha, apart
    // from rounding to bytes.
    if (background.a > 0.0f) fill_rect(0, 0, width, height, background);
}

// Draws `colour` over one pixel, its alpha scaled by `coverage`. Pixels outside the picture are
// ignored, which lets most shapes run past the edges without clipping themselves.
void PictureCanvas::blend(int x, int y, Vec4 colour, float coverage) {
    if (x < 0 || y < 0 || x >= picture_.width || y >= picture_.height) return;
    std::uint8_t* p = &picture_.rgba[static_cast<std::size_t>((y * picture_.width + x) * 4)];
    const float a = std::clamp(colour.a * coverage, 0.0f, 1.0f);
    const float dst_a = p[3] / 255.0f;
    const float out_a = a + dst_a * (1.0f - a);
    for (int i = 0; i < 3; ++i) {
        const float src = colour[i];
        const float dst = p[i] / 255.0f;
        // Stored colours are not multiplied by their alpha, so the weighted sum is divided by the
        // resulting alpha. Half-transparent white over opaque black gives 0.5, stored as 128; over
        // an empty pixel it stays full white with alpha 128. Zero resulting alpha would divide by
        // zero, hence the test.
        const float mixed = out_a > 0.0f ? (src * a + dst * dst_a * (1.0f - a)) / out_a : 0.0f;
        p[i] = static_cast<std::uint8_t>(std::lround(std::clamp(mixed, 0.0f, 1.0f) * 255.0f));
    }
    p[3] = static_cast<std::uint8_t>(std::lround(out_a * 255.0f));
}

void PictureCanvas::fill_rect(int x, int y, int w, int h, Vec4 colour) {
    // Transparent black erases. Blending it would leave the picture looking the same, so the zeros
    // are written directly, with the loops clipped here because blend is not there to do it.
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

// Measures from each pixel centre to the nearest point of the rectangle shrunk by `radius`, so
// only the corners come out round. std::clamp needs its low bound no higher than its high one, so
// twice the radius must not exceed `w` or `h`.
void PictureCanvas::fill_round_rect(int x, int y, int w, int h, int radius, Vec4 colour) {
    for (int yy = y; yy < y + h; ++yy) {
        for (int xx = x; xx < x + w; ++xx) {
            const float px = xx + 0.5f, py = yy + 0.5f;
            const float cx = std::clamp(px, float(x + radius), float(x + w - radius));
            const float cy = std::clamp(py, float(y + radius), float(y + h - radius));
            const float d = std::hypot(px - cx, py - cy);
            // The half pixel softens the edge. With radius 4 at the origin, pixel (0, 0) is 4.95
            // away and gets nothing, while (1, 1) is 3.54 away and gets 0.96.
            const float coverage = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            if (coverage > 0.0f) blend(xx, yy, colour, coverage);
        }
    }
}

// The box scanned is a pixel wider than the radius, to take in the soft edge, whose coverage falls
// from 1 to 0 between radius - 0.5 and radius + 0.5.
void PictureCanvas::fill_circle(float cx, float cy, float radius, Vec4 colour) {
    for (int yy = int(cy - radius - 1); yy <= int(cy + radius + 1); ++yy) {
        for (int xx = int(cx - radius - 1); xx <= int(cx + radius + 1); ++xx) {
            const float d = std::hypot(xx + 0.5f - cx, yy + 0.5f - cy);
            const float coverage = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            if (coverage > 0.0f) blend(xx, yy, colour, coverage);
        }
    }
}

// `radius` is the outer edge and the thickness grows inward. With radius 10 and thickness 2 the
// band is centred on 9: full coverage there, half at distances 8 and 10.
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
        // Starting from the last corner includes the edge that closes the polygon.
        const Vec2* prev = corners.end() - 1;
        for (const Vec2* c = corners.begin(); c != corners.end(); prev = c++) {
            // The sign tells which side of the edge the point is on, and zero means on its line,
            // which counts for both sides.
            const float cross = (c->x - prev->x) * (p.y - prev->y) - (c->y - prev->y) * (p.x - prev->x);
            left = left && cross >= 0.0f;
            right = right && cross <= 0.0f;
        }
        return left || right;
    };
    // Only the corners' bounding box is tested, cut to the picture so that a huge polygon costs no
    // more than the picture's own pixels.
    for (int yy = std::max(0, int(std::floor(lo.y))); yy <= std::min(picture_.height - 1, int(hi.y)); ++yy)
        for (int xx = std::max(0, int(std::floor(lo.x))); xx <= std::min(picture_.width - 1, int(hi.x)); ++xx)
            if (inside(Vec2(float(xx) + 0.5f, float(yy) + 0.5f))) blend(xx, yy, colour);
}

// The gap after the last letter is not counted: two letters at scale 2 are (2 * 6 - 1) * 2 = 22
// pixels wide.
int PictureCanvas::text_width(std::string_view s, int scale) {
    return s.empty() ? 0 : (letters_in(s) * kAdvance - 1) * scale;
}

// `x` and `y` are the top left of the first cell. Set cells become squares that do not overlap, so
// a translucent colour stays even within a letter.
void PictureCanvas::text(std::string_view s, int x, int y, int scale, Vec4 colour) {
    for (std::size_t at = 0; at < s.size();) {
        bool shown = true;
        const std::array<const char*, 7> rows = rows_of(next_code(s, at), shown);
        if (shown) {
            for (int row = 0; row < kCellH; ++row)
                for (int col = 0; col < kCellW; ++col)
                    if (rows[static_cast<std::size_t>(row)][col] == '#')
                        fill_rect(x + col * scale, y + row * scale, scale, scale, colour);
        }
        // Blank letters advance too, as text_width assumes.
        x += kAdvance * scale;
    }
}

// Centres across the whole picture, with `cy` as the middle of the letters' height. Text wider
// than the picture starts left of it and is clipped on both sides.
void PictureCanvas::text_centred(std::string_view s, int cy, int scale, Vec4 colour) {
    text(s, (picture_.width - text_width(s, scale)) / 2, cy - kCellH * scale / 2, scale, colour);
}

// Changes one pixel, leaving its alpha alone. Results are capped at 255 and lose their fraction:
// 200 * 1.5 stores 255, and 101 * 0.5 stores 50.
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
    // `draw` is kept inside the painter and may run again after the pixels are dropped, so
    // whatever it captures by reference must outlive the picture, and it should paint the same
    // thing each time. The canvas needs no name, as only its bytes are kept.
    p.painter = [draw = std::move(draw), background](std::vector<std::uint8_t>& rgba, int w, int h) {
        PictureCanvas c({}, w, h, background);
        draw(c);
        rgba = std::move(c.take().rgba);
    };
    return p;
}

}  // namespace vb
