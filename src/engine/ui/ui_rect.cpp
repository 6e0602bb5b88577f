#include "engine/ui/ui_rect.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/clip_area.h"
#include "engine/ui/scroll_view.h"

namespace vb {

Rect Rect::intersect(const Rect& o) const {
    const float x0 = std::max(x, o.x);
    const float y0 = std::max(y, o.y);
    const float x1 = std::min(x + w, o.x + o.w);
    const float y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

UiRect::~UiRect() {
    if (attached()) node().forget_rest_pose(this);
}

void UiRect::place(Vec2 anchor_and_pivot, Vec2 position, Vec2 size) {
    anchor_min_ = anchor_max_ = pivot_ = anchor_and_pivot;
    anchored_position_ = position;
    size_delta_ = size;
}

void UiRect::stretch(float inset) {
    anchor_min_ = Vec2(0.0f);
    anchor_max_ = Vec2(1.0f);
    pivot_ = Vec2(0.5f);
    anchored_position_ = Vec2(0.0f);
    size_delta_ = Vec2(-2.0f * inset);
}

Vec2 UiRect::size() const { return ui_frame(node()).size(); }

Rect UiRect::screen_rect() const { return ui_frame(node()).screen(); }

namespace {

struct Layout {
    Vec2 rest{0.0f};  // the pivot, in the parent's own units
    Vec2 min{0.0f};   // the rectangle, in its own units
    Vec2 max{0.0f};
};

// Lays a child out in its parent's rectangle (given in the parent's own units).
Layout lay_out(const Node& child, Vec2 parent_min, Vec2 parent_max) {
    Layout l;
    const UiRect* r = child.get<UiRect>();
    if (!r) {
        l.min = parent_min;
        l.max = parent_max;
        return l;
    }
    const Vec2 span = parent_max - parent_min;
    const Vec2 a0 = parent_min + span * r->anchor_min();
    const Vec2 a1 = parent_min + span * r->anchor_max();
    const Vec2 size = (a1 - a0) + r->size_delta();
    l.rest = a0 + (a1 - a0) * r->pivot() + r->anchored_position();
    l.min = -size * r->pivot();
    l.max = l.min + size;
    return l;
}

// The node's own turn and scale, seen in the plane of the canvas, and its place.
Mat3 local_2d(const Node& n, Vec2 rest) {
    const Vec3 s = n.local_scale();
    const Vec3 ax = n.local_rotation() * Vec3(s.x, 0.0f, 0.0f);
    const Vec3 ay = n.local_rotation() * Vec3(0.0f, s.y, 0.0f);
    const Vec2 at = rest + Vec2(n.local_position());
    return Mat3(Vec3(ax.x, ax.y, 0.0f), Vec3(ay.x, ay.y, 0.0f), Vec3(at, 1.0f));
}

UiFrame canvas_frame(const Node& node, const Canvas* canvas) {
    UiFrame f;
    const Vec2 screen = node.world().input().screen_size();
    f.screen_height = screen.y;
    if (canvas) {
        f.pixels_per_unit = canvas->scale_factor(screen);
    } else {
        f.pixels_per_unit = std::max(screen.y, 1.0f) / 720.0f;
    }
    // Its own units have their origin at its centre, like every rectangle's at its pivot.
    const Vec2 size = screen / f.pixels_per_unit;
    f.min = -0.5f * size;
    f.max = 0.5f * size;
    f.to_canvas = Mat3(1.0f);
    f.to_canvas[2] = Vec3(0.5f * size, 1.0f);
    return f;
}

// The parent's rectangle in its own units, found up the tree.
void own_rect(const Node& node, Vec2& min, Vec2& max) {
    const Node* parent = node.parent();
    if (const Canvas* c = node.get<Canvas>(); c || !parent) {
        const UiFrame f = canvas_frame(node, c);
        min = f.min;
        max = f.max;
        return;
    }
    Vec2 pmin, pmax;
    own_rect(*parent, pmin, pmax);
    const Layout l = lay_out(node, pmin, pmax);
    min = l.min;
    max = l.max;
}

}  // namespace

Vec3 UiRect::rest_offset(const Node& node) const {
    const Node* parent = node.parent();
    if (!parent || node.get<Canvas>()) return Vec3(0.0f);
    Vec2 pmin, pmax;
    own_rect(*parent, pmin, pmax);
    return Vec3(lay_out(node, pmin, pmax).rest, 0.0f);
}

Vec2 UiFrame::screen_point(Vec2 own) const {
    const Vec2 c = canvas_point(own);
    return {c.x * pixels_per_unit, screen_height - c.y * pixels_per_unit};
}

bool UiFrame::own_point(Vec2 screen, Vec2& own) const {
    const float det = glm::determinant(Mat3(to_canvas));
    if (std::abs(det) < 1e-12f || pixels_per_unit <= 0.0f) return false;
    const Vec2 c(screen.x / pixels_per_unit, (screen_height - screen.y) / pixels_per_unit);
    own = Vec2(glm::inverse(to_canvas) * Vec3(c, 1.0f));
    return true;
}

bool UiFrame::contains(Vec2 screen) const {
    Vec2 p;
    if (!own_point(screen, p)) return false;
    // A little slack, so that an edge pixel of an unturned rectangle counts as on it.
    const float e = 1e-3f * std::max({1.0f, std::abs(max.x - min.x), std::abs(max.y - min.y)});
    return p.x >= min.x - e && p.x <= max.x + e && p.y >= min.y - e && p.y <= max.y + e;
}

namespace {

void corner_bounds(const UiFrame& f, Vec2 (UiFrame::*map)(Vec2) const, Vec2& lo, Vec2& hi) {
    const Vec2 corners[] = {f.min, {f.max.x, f.min.y}, f.max, {f.min.x, f.max.y}};
    lo = Vec2(1e30f);
    hi = Vec2(-1e30f);
    for (const Vec2& c : corners) {
        const Vec2 p = (f.*map)(c);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
}

}  // namespace

Rect UiFrame::screen() const {
    Vec2 lo, hi;
    corner_bounds(*this, &UiFrame::screen_point, lo, hi);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 UiFrame::canvas_min() const {
    Vec2 lo, hi;
    corner_bounds(*this, &UiFrame::canvas_point, lo, hi);
    return lo;
}

Vec2 UiFrame::canvas_max() const {
    Vec2 lo, hi;
    corner_bounds(*this, &UiFrame::canvas_point, lo, hi);
    return hi;
}

Vec2 UiFrame::scale() const { return {glm::length(Vec2(to_canvas[0])), glm::length(Vec2(to_canvas[1]))}; }

float UiFrame::angle() const {
    const Vec2 x(to_canvas[0]);
    if (glm::length(x) < 1e-12f) return 0.0f;
    return std::atan2(x.y, x.x) * 57.29577951308232f;
}

Rect UiFrame::unturned_screen() const {
    const Vec2 centre = screen_point(0.5f * (min + max));
    const Vec2 s = scale() * pixels_per_unit;
    const float w = std::abs(max.x - min.x) * s.x;
    const float h = std::abs(max.y - min.y) * s.y;
    return {centre.x - 0.5f * w, centre.y - 0.5f * h, w, h};
}

UiFrame ui_child_frame(const UiFrame& pf, const Node& /*parent*/, const Node& child) {
    if (const Canvas* c = child.get<Canvas>()) return canvas_frame(child, c);
    const Layout l = lay_out(child, pf.min, pf.max);
    UiFrame f = pf;
    f.min = l.min;
    f.max = l.max;
    f.to_canvas = pf.to_canvas * local_2d(child, l.rest);
    return f;
}

void ui_child_box(const UiFrame& pf, const Node& child, Vec2& min, Vec2& max) {
    const Layout l = lay_out(child, pf.min, pf.max);
    const Vec2 at = l.rest + Vec2(child.local_position());
    min = at + l.min;
    max = at + l.max;
}

UiFrame ui_frame(const Node& node) {
    if (const Canvas* c = node.get<Canvas>()) return canvas_frame(node, c);
    const Node* parent = node.parent();
    if (!parent) return canvas_frame(node, nullptr);
    return ui_child_frame(ui_frame(*parent), *parent, node);
}

Rect ui_screen_rect(const Node& node) { return ui_frame(node).screen(); }

Rect ui_clip_rect(const Node& node) {
    Rect clip{-1e9f, -1e9f, 2e9f, 2e9f};
    for (const Node* n = node.parent(); n; n = n->parent()) {
        const ScrollView* sv = n->get<ScrollView>();
        if ((sv && sv->clips()) || n->get<ClipArea>()) clip = clip.intersect(ui_screen_rect(*n));
        if (n->get<Canvas>()) break;
    }
    return clip;
}

}  // namespace vb
