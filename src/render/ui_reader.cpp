/*
 * Turns the world's active canvases into one flat list of rectangles, ordered from back to front.
 * read() collects the canvases, sorts them and walks each one's nodes, a node before its children,
 * so later entries paint over earlier ones. Images may be split on the way, into nine-slice pieces
 * and then into bands around a cut-out's hole, while labels become one rectangle per rendered run
 * of text. The walk shares its output list, caches and current hole through members that read()
 * sets first, so the helpers work only during a read(). Label layouts are kept between frames and
 * redone when an input changes.
 */
#include "render/ui_reader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/scene3d/material.h"
#include "engine/ui/canvas.h"
#include "engine/ui/cutout_filter.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "render/gpu_cache.h"
#include "render/nine_slice.h"
#include "render/text_renderer.h"

namespace vb::render {
namespace {

Vec4 to_vec(const Rect& r) { return {r.x, r.y, r.w, r.h}; }

// White leaves the image's own colour unchanged when multiplied, so it stands in for a missing
// material, another shader or an unset colour.
Vec4 sprite_tint(const Material* m) {
    if (!m || m->shader() != kSpriteShader || !m->has_color(kSpriteColor)) return Vec4(1.0f);
    return m->get_color(kSpriteColor);
}

UiFill to_fill(FillMethod m) {
    switch (m) {
        case FillMethod::Horizontal:
            return UiFill::Horizontal;
        case FillMethod::Vertical:
            return UiFill::Vertical;
        case FillMethod::Radial:
            return UiFill::Radial;
    }
    return UiFill::None;
}

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Rounds to the nearest whole pixel size but never below 1: 13.5 gives 14, and 0.3 gives 1.
int pixels(float size) { return std::max(1, int(size + 0.5f)); }

}  // namespace

// Rounds the size through pixels(), as draw_label() does when it renders, so layout measures a run
// with the face that will draw it.
float TtfMeasurer::advance(std::string_view utf8, float pixel_size, int style) const {
    return text_->measure(utf8, pixels(pixel_size), style);
}

float TtfMeasurer::line_height(float pixel_size) const { return text_->line_height(pixels(pixel_size)); }

// Needs a current GL context, because rendering a run of text that is not cached uploads a
// texture. The arguments are kept as bare pointers for the helpers.
void UiReader::read(World& world, TextureCache& textures, TextRenderer& text, std::vector<UiDraw>& out) {
    out.clear();
    canvases_.clear();
    world_ = &world;
    textures_ = &textures;
    text_ = &text;
    out_ = &out;
    for (const auto& root : world.roots()) {
        if (root->active_in_hierarchy()) find_canvases(*root);
    }
    // Scene order breaks ties; std::sort, unlike stable_sort, needs no scratch memory.
    std::sort(canvases_.begin(), canvases_.end(), [](const CanvasEntry& a, const CanvasEntry& b) {
        // The index is the order of discovery. Canvases found with orders 1, 0, 1 are drawn
        // second, first, third.
        return a.order != b.order ? a.order < b.order : a.index < b.index;
    });
    for (const CanvasEntry& c : canvases_) draw_node(c.canvas->node(), true);
    // Labels not drawn for a while (destroyed, or hidden) give their layouts back.
    if (++frame_ % 60 == 0) {
        for (auto it = labels_.begin(); it != labels_.end();) {
            // Looks only at the age, never through the label pointer used as key, since that label
            // may be gone. A label last drawn at frame 10 is kept by the sweep at 120 (age 110)
            // and dropped at 180 (age 170).
            it = frame_ - it->second.last_used > 120 ? labels_.erase(it) : std::next(it);
        }
    }
}

// Expects an active node: callers check that before each call. A parent is recorded before its
// descendants, so with equal orders a nested canvas draws over the one that holds it.
void UiReader::find_canvases(Node& node) {
    // A disabled canvas is not collected, yet draw_node() still stops at it, so what it holds is
    // not drawn. The search goes on below it, and an enabled canvas further down still draws by
    // itself.
    if (auto* c = node.get<Canvas>(); c && c->enabled()) {
        canvases_.push_back({c, c->sorting_order(), int(canvases_.size())});
    }
    for (std::size_t i = 0; i < node.child_count(); ++i) {
        Node* child = node.child(i);
        if (child->active_in_hierarchy()) find_canvases(*child);
    }
}

void UiReader::draw_node(Node& node, bool is_canvas_root) {
    // A nested canvas draws in its own sorting order, not inside its parent's.
    if (!is_canvas_root && node.get<Canvas>()) return;
    // A cut-out filter shows its hole as well as letting pointers through it.
    const bool outer_has_hole = has_hole_;
    const Vec4 outer_hole = hole_;
    const Node* outer_target = hole_target_;
    // An inner filter's hole replaces the outer one for its own subtree; the two are not combined.
    if (auto* cutout = node.get<CutoutFilter>(); cutout && cutout->enabled() && cutout->target()) {
        has_hole_ = true;
        hole_target_ = cutout->target();
        hole_ = to_vec(ui_screen_rect(*hole_target_));
    }
    // The target must not be cut by its own hole. The flag stays off for its children too, unless
    // another filter among them sets a new hole.
    if (&node == hole_target_) has_hole_ = false;
    for (const auto& b : node.behaviours()) {
        if (!b->enabled() || b->destroy_pending()) continue;
        if (auto* image = dynamic_cast<Image*>(b.get())) {
            // Filled to nothing or clear: nothing to draw (a bar before it fills, a panel before
            // it fades in), and no shader to start for it.
            if (image->fill_amount() <= 0.0f || image->draw_color().a <= 0.0f) continue;
            const UiFrame frame = ui_frame(node);
            UiDraw d;
            d.rect = to_vec(frame.unturned_screen());
            d.angle = frame.angle() * kDegToRad;
            d.clip = to_vec(ui_clip_rect(node));
            d.colour = image->draw_color() * sprite_tint(image->material().get());
            const Picture* picture = image->picture();
            // Shown no larger than its half-size copy, the picture samples only the levels the
            // copy holds, and the copy is drawn instead.
            if (picture && picture->preview && picture->slice_border == 0 &&
                d.rect.z <= float(picture->preview->width) && d.rect.w <= float(picture->preview->height)) {
                // A 512 by 256 picture with a 256 by 128 copy, shown at 200 by 100, uses the copy.
                // From here on the texture, its size in texels and the opacity test all refer to
                // the copy.
                picture = picture->preview;
            }
            if (picture) {
                d.texture = textures_->get(*picture);
                d.texels = {float(picture->width), float(picture->height)};
            }
            // A full image keeps no fill at all, which lets it count as solid below and lets
            // UiPass choose a cheaper shader.
            if (image->fill_amount() < 1.0f) {
                d.fill = to_fill(image->fill_method());
                d.fill_amount = image->fill_amount();
                d.fill_origin = image->fill_origin();
                d.fill_clockwise = image->fill_clockwise();
            }
            // UiPass draws a covering rectangle without blending and may skip what lies under it,
            // so this must hold only when every pixel is opaque.
            const bool solid = d.colour.a >= 1.0f && d.fill == UiFill::None && d.angle == 0.0f;
            d.covers = solid && (!picture || textures_->opaque(*picture));
            // Slicing needs both borders: the picture's, in texels, and the image's, in canvas
            // units. The centre's opacity is passed separately, since a picture with clear corners
            // can still have a solid middle.
            if (picture && picture->slice_border > 0 && image->slice_border() > 0.0f) {
                push_sliced(d, node, image->slice_border(), *picture, solid && textures_->centre_opaque(*picture));
            } else if (d.angle != 0.0f) {
                out_->push_back(d);  // a turned element is never one with a hole cut in it
            } else {
                push_around_hole(d);
            }
        } else if (auto* label = dynamic_cast<TextLabel*>(b.get())) {
            // Text and its caret go straight to the list; the hole cuts only images.
            draw_label(*label, to_vec(ui_clip_rect(node)));
        }
    }
    for (std::size_t i = 0; i < node.child_count(); ++i) {
        Node* child = node.child(i);
        if (child->active_in_hierarchy()) draw_node(*child, false);
    }
    // Siblings visited next must see the hole as it was before this node. The early return for a
    // nested canvas comes before any of the three is changed.
    has_hole_ = outer_has_hole;
    hole_ = outer_hole;
    hole_target_ = outer_target;
}

void UiReader::push_sliced(const UiDraw& d, const Node& node, float border_units, const Picture& picture,
                           bool centre_covers) {
    // The border scales with the node, as the whole picture would.
    const UiFrame frame = ui_frame(node);
    SliceBorder border;
    // A border of 12 units at 2 pixels a unit and a scale of 0.5 is 12 pixels on screen.
    border.screen = border_units * frame.pixels_per_unit * frame.scale();
    border.picture = picture.slice_border;
    border.picture_width = picture.width;
    border.picture_height = picture.height;
    border.centre_opaque = centre_covers;
    if (d.angle == 0.0f) {
        if (const std::optional<Vec4> c = textures_->centre_colour(picture)) {
            border.centre_plain = true;
            border.centre_colour = *c;
        }
    }
    std::array<UiDraw, 9> pieces;
    // Only the first n pieces are filled in; the rest of the array must not be read.
    const int n = nine_slice(d, border, pieces);
    if (d.angle == 0.0f) {
        for (int i = 0; i < n; ++i) push_around_hole(pieces[std::size_t(i)]);
        return;
    }
    // Turned: each piece turns about the whole rectangle's centre, as the whole would.
    const Vec2 centre(d.rect.x + 0.5f * d.rect.z, d.rect.y + 0.5f * d.rect.w);
    const float c = std::cos(d.angle), s = std::sin(d.angle);
    for (int i = 0; i < n; ++i) {
        UiDraw p = pieces[std::size_t(i)];
        // UiPass turns each rectangle about its own centre, so moving that centre around the
        // whole's gives the same result as one turn. At 90 degrees, a centre 10 pixels to the
        // right, (10, 0), moves to (0, -10), which is 10 pixels up.
        const Vec2 r = Vec2(p.rect.x + 0.5f * p.rect.z, p.rect.y + 0.5f * p.rect.w) - centre;
        const Vec2 at = centre + Vec2(r.x * c + r.y * s, -r.x * s + r.y * c);
        p.rect = {at.x - 0.5f * p.rect.z, at.y - 0.5f * p.rect.w, p.rect.z, p.rect.w};
        out_->push_back(p);
    }
}

void UiReader::push_around_hole(const UiDraw& d) {
    const float rx0 = d.rect.x, ry0 = d.rect.y, rx1 = d.rect.x + d.rect.z, ry1 = d.rect.y + d.rect.w;
    // Clamping the hole to the rectangle makes one that misses it collapse: for a rectangle
    // spanning 0 to 100, a hole from 120 to 150 becomes 100 to 100, and the rectangle is pushed
    // whole.
    const float hx0 = std::clamp(hole_.x, rx0, rx1), hx1 = std::clamp(hole_.x + hole_.z, rx0, rx1);
    const float hy0 = std::clamp(hole_.y, ry0, ry1), hy1 = std::clamp(hole_.y + hole_.w, ry0, ry1);
    if (!has_hole_ || hx1 <= hx0 || hy1 <= hy0) {
        out_->push_back(d);
        return;
    }
    // Up to four bands: above, below, and left and right of the hole.
    auto piece = [&](float x0, float y0, float x1, float y1) {
        // A hole that reaches an edge leaves no band on that side.
        if (x1 <= x0 || y1 <= y0) return;
        // The divisions are by more than zero, as a hole with some area inside the rectangle has
        // been found by now.
        const float fx0 = (x0 - rx0) / d.rect.z, fx1 = (x1 - rx0) / d.rect.z;
        const float fy0 = (y0 - ry0) / d.rect.w, fy1 = (y1 - ry0) / d.rect.w;
        UiDraw p = d;
        p.rect = {x0, y0, x1 - x0, y1 - y0};
        // Fill coordinates are cut in the same proportion as the picture's, so a partial fill runs
        // across the bands as if the rectangle were whole.
        p.local = {d.local.x + (d.local.z - d.local.x) * fx0, d.local.y + (d.local.w - d.local.y) * fy0,
                   d.local.x + (d.local.z - d.local.x) * fx1, d.local.y + (d.local.w - d.local.y) * fy1};
        p.uv = {d.uv.x + (d.uv.z - d.uv.x) * fx0, d.uv.y + (d.uv.w - d.uv.y) * fy0, d.uv.x + (d.uv.z - d.uv.x) * fx1,
                d.uv.y + (d.uv.w - d.uv.y) * fy1};
        out_->push_back(p);
    };
    // The upper and lower bands take the full width and the side ones only the hole's height, so
    // no pixel is blended twice. For a 100 by 100 rectangle with a hole from (20, 30) to (60, 50),
    // the left band is 20 wide and 20 high and takes u from 0 to 0.2 of the picture.
    piece(rx0, ry0, rx1, hy0);
    piece(rx0, hy1, rx1, ry1);
    piece(rx0, hy0, hx0, hy1);
    piece(hx1, hy0, rx1, hy1);
}

}  // namespace vb::render

namespace vb::render {

// The result refers into the cache, so use it before the entry is laid out again or swept at the
// end of read().
const TextLayout& UiReader::layout_of(const TextLabel& label, const UiFrame& frame) {
    const Rect screen = frame.unturned_screen();
    const float ppu = frame.pixels_per_unit * frame.scale().y;
    CachedLabel& c = labels_[&label];
    // Marked on a hit as well, or the sweep would drop the layout of a label that is drawn but
    // unchanged.
    c.last_used = frame_;
    // Anything that affects layout_text() must be both compared here and stored below, or a stale
    // layout is returned. Position counts because runs are placed in screen pixels, and colour
    // because each run carries its own. The tint is left out: it is applied at drawing, so a fade
    // costs no new layout.
    const bool same = c.text == label.text() && c.screen.x == screen.x && c.screen.y == screen.y &&
                      c.screen.w == screen.w && c.screen.h == screen.h && c.pixels_per_unit == ppu &&
                      c.font_size == label.font_size() && c.min_font_size == label.min_font_size() &&
                      c.alignment == label.alignment() && c.wrapping == label.wrapping() &&
                      c.rich == label.rich_text() && c.style == label.style() && c.colour == label.color();
    if (same) return c.layout;
    c.text = label.text();
    c.screen = screen;
    c.pixels_per_unit = ppu;
    c.font_size = label.font_size();
    c.min_font_size = label.min_font_size();
    c.alignment = label.alignment();
    c.wrapping = label.wrapping();
    c.rich = label.rich_text();
    c.style = label.style();
    c.colour = label.color();
    const TtfMeasurer measurer(*text_);
    layout_text(label, screen, ppu, measurer, c.layout);
    return c.layout;
}

void UiReader::draw_label(const TextLabel& label, const Vec4& clip) {
    // Comes before the test for empty text, so that an empty field still shows its caret.
    if (label.caret_shown() && text_->is_open()) draw_caret(label, clip);
    if (label.text().empty() || !text_->is_open()) return;
    const Vec4 tint = label.tint();
    const UiFrame frame = ui_frame(label.node());
    // Text is laid out on the unturned rectangle; each run then turns about the label's centre.
    const float angle = frame.angle() * kDegToRad;
    const Rect box = frame.unturned_screen();
    const Vec2 centre = box.centre();
    const float c = std::cos(angle), s = std::sin(angle);
    for (const PlacedRun& run : layout_of(label, frame).runs) {
        // Text scaled below a pixel (a panel growing from nothing) shows nothing, as its images do.
        if (run.text.empty() || run.pixel_size < 1.0f) continue;
        // Asked for every frame even when nothing changed: the call also marks the run as used,
        // which keeps TextRenderer from deleting its texture.
        const TextImage img = text_->image(run.text, pixels(run.pixel_size), run.style);
        if (!img.texture) continue;
        UiDraw d;
        // Whole pixels, so the run lands on the grid it was rendered for.
        const float x = std::floor(run.position.x + 0.5f);
        // Centres the image in its line, then rounds: a line at 100 that is 20 high with an image
        // 17 high gives 101.5, so 102.
        const float y = std::floor(run.position.y + (run.line_height - float(img.height)) * 0.5f + 0.5f);
        d.rect = {x, y, float(img.width), float(img.height)};
        if (angle != 0.0f) {
            // The run's centre is moved around the label's, and UiPass then turns the run about
            // that new centre.
            const Vec2 r = Vec2(x + 0.5f * float(img.width), y + 0.5f * float(img.height)) - centre;
            const Vec2 at = centre + Vec2(r.x * c + r.y * s, -r.x * s + r.y * c);
            d.rect = {at.x - 0.5f * float(img.width), at.y - 0.5f * float(img.height), float(img.width),
                      float(img.height)};
            d.angle = angle;
        }
        d.clip = clip;
        d.colour = run.color * tint;
        d.texture = img.texture;
        // Tells UiPass that only the texture's alpha matters and that text keeps its own sampling.
        d.alpha_texture = true;
        out_->push_back(d);
    }
}

// A thin bar in the text's colour after the last character; where the label is empty, where
// its alignment would start the first one.
void UiReader::draw_caret(const TextLabel& label, const Vec4& clip) {
    const UiFrame frame = ui_frame(label.node());
    const Rect box = frame.unturned_screen();
    const float ppu = frame.pixels_per_unit * frame.scale().y;
    const float height = text_->line_height(pixels(label.font_size() * ppu));
    if (height < 1.0f) return;
    // Starts at the left edge, centred vertically; the switches below change only the alignments
    // that differ from that.
    float x = box.x, y = box.y + 0.5f * (box.h - height);
    const TextLayout* layout = label.text().empty() ? nullptr : &layout_of(label, frame);
    // Text that lays out to no runs has no last character, so it is placed by alignment like an
    // empty label.
    if (layout && !layout->runs.empty()) {
        const PlacedRun& last = layout->runs.back();
        x = last.position.x + last.width;
        // Centres the caret on the last run's line, which may differ in height: a 20 pixel caret
        // in a 30 pixel line starts 5 down.
        y = last.position.y + 0.5f * (last.line_height - height);
    } else {
        switch (label.alignment()) {
            case TextAlign::Top:
            case TextAlign::Center:
            case TextAlign::Bottom:
                x = box.x + 0.5f * box.w;
                break;
            case TextAlign::TopRight:
            case TextAlign::Right:
            case TextAlign::BottomRight:
                x = box.x + box.w;
                break;
            default:
                break;
        }
        switch (label.alignment()) {
            case TextAlign::TopLeft:
            case TextAlign::Top:
            case TextAlign::TopRight:
                y = box.y;
                break;
            case TextAlign::BottomLeft:
            case TextAlign::Bottom:
            case TextAlign::BottomRight:
                y = box.y + box.h - height;
                break;
            default:
                break;
        }
    }
    UiDraw d;
    // Two canvas units wide, but at least one pixel: 1.5 pixels a unit gives 3, and 0.2 gives 1.
    const float width = std::max(1.0f, std::round(2.0f * ppu));
    // Leaves about a tenth of the line free above and below: a height of 20 starts 2 down and is
    // 16 tall.
    d.rect = {std::floor(x + 1.0f), std::floor(y + 0.1f * height), width, std::floor(0.8f * height)};
    d.clip = clip;
    d.colour = label.color() * label.tint();
    out_->push_back(d);
}

}  // namespace vb::render
