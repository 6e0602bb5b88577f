#include "engine/ui/ui_rect.h"

#include <algorithm>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/clip_area.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_visual.h"

namespace vb {

// Rectangles that don't meet give zero size, not a negative one: spans 0..10 and 20..30 give x0 =
// 20, x1 = 10 and so w = 0.
Rect Rect::intersect(const Rect& o) const {
    const float x0 = std::max(x, o.x);
    const float y0 = std::max(y, o.y);
    const float x1 = std::min(x + w, o.x + o.w);
    const float y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

UiRect::~UiRect() {
    // node() is asked for only while attached, so a rect without a node can be destroyed too.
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
    // The inset comes off both sides: in a parent 400 wide, an inset of 10 gives 400 - 20 = 380,
    // and the centred pivot leaves 10 on each side.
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
        // Without a UiRect the parent's rectangle is taken over as it is and rest stays zero, so
        // both nodes share one origin.
        l.min = parent_min;
        l.max = parent_max;
        return l;
    }
    const Vec2 span = parent_max - parent_min;
    // Example along x: parent -200..200, anchors and pivot 1, position -10, size 100. Then a0 = a1
    // = 200, rest = 190, min = -100 and max = 0, so the right edge lies 10 inside the parent's.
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
    // The scaled axes are turned in 3D and then lose their z, so a turn out of the plane shows as
    // a shorter axis: 60 degrees about y leaves x at half its length.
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
        // With no canvas the screen counts as 720 units tall: 1080 pixels give 1.5 per unit. The
        // floor of 1 keeps a screen of zero height from making the division below divide by zero.
        f.pixels_per_unit = std::max(screen.y, 1.0f) / 720.0f;
    }
    // Its own units have their origin at its centre, like every rectangle's at its pivot.
    const Vec2 size = screen / f.pixels_per_unit;
    f.min = -0.5f * size;
    f.max = 0.5f * size;
    f.to_canvas = Mat3(1.0f);
    // Shifts the centred origin to the bottom-left corner: on a 1280 x 720 canvas (-640, -360)
    // maps to (0, 0).
    f.to_canvas[2] = Vec3(0.5f * size, 1.0f);
    return f;
}

// The parent's rectangle in its own units, found up the tree.
void own_rect(const Node& node, Vec2& min, Vec2& max) {
    const Node* parent = node.parent();
    // A canvas or a root ends the recursion. Poses aren't needed on the way, since layout happens
    // in the parent's own units, before any pose applies.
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
    // A canvas or a root isn't laid out in a parent's rectangle, so it has no offset to rest at.
    if (!parent || node.get<Canvas>()) return Vec3(0.0f);
    Vec2 pmin, pmax;
    own_rect(*parent, pmin, pmax);
    return Vec3(lay_out(node, pmin, pmax).rest, 0.0f);
}

Vec2 UiFrame::screen_point(Vec2 own) const {
    const Vec2 c = canvas_point(own);
    // Canvas y runs up and screen y down, hence the subtraction: canvas y = 0 lands on the bottom
    // edge of the screen.
    return {c.x * pixels_per_unit, screen_height - c.y * pixels_per_unit};
}

bool UiFrame::own_point(Vec2 screen, Vec2& own) const {
    const float det = glm::determinant(Mat3(to_canvas));
    // A node scaled to almost nothing has no usable inverse. On false, own is left untouched.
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

// All four corners are mapped because a turn or the y flip can make any of them the outermost. The
// member pointer lets one loop serve both screen and canvas units.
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
    // An axis scaled to nothing has no direction, so the angle is taken as zero.
    if (glm::length(x) < 1e-12f) return 0.0f;
    return std::atan2(x.y, x.x) * 57.29577951308232f;
}

// The centre goes through the whole map, the size through the scales alone. A 100 x 50 rectangle
// at scale 2 and 1.5 pixels per unit is 300 x 150 here at any angle, while screen() gives 150 x
// 300 after a quarter turn.
Rect UiFrame::unturned_screen() const {
    const Vec2 centre = screen_point(0.5f * (min + max));
    const Vec2 s = scale() * pixels_per_unit;
    const float w = std::abs(max.x - min.x) * s.x;
    const float h = std::abs(max.y - min.y) * s.y;
    return {centre.x - 0.5f * w, centre.y - 0.5f * h, w, h};
}

UiFrame ui_child_frame(const UiFrame& pf, const Node& /*parent*/, const Node& child) {
    // A nested canvas starts afresh from the screen and takes nothing from its parent's frame.
    if (const Canvas* c = child.get<Canvas>()) return canvas_frame(child, c);
    const Layout l = lay_out(child, pf.min, pf.max);
    // The copy carries pixels_per_unit and screen_height down from the canvas.
    UiFrame f = pf;
    f.min = l.min;
    f.max = l.max;
    // The parent's map stands on the left, so a point passes through the child's pose first and
    // the ancestors' after it.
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
    // Stands for "no limit": a billion pixels each way from the origin.
    Rect clip{-1e9f, -1e9f, 2e9f, 2e9f};
    // Starts at the parent, so a clipping node doesn't clip itself.
    for (const Node* n = node.parent(); n; n = n->parent()) {
        const ScrollView* sv = n->get<ScrollView>();
        // Clips by axis-aligned bounds, so a turned clipper lets through its whole bounding box.
        if ((sv && sv->clips()) || n->get<ClipArea>()) clip = clip.intersect(ui_screen_rect(*n));
        // Tested after the clip, so a clipper on the canvas node still counts, but nothing above
        // it does.
        if (n->get<Canvas>()) break;
    }
    return clip;
}

}  // namespace vb

namespace vb {
namespace {

// One node's rectangle on the canvas at the two sizes being compared (canvas units, origin at
// the canvas's bottom-left corner, its rest layout only: the node poses of panels that grow or
// slide in would make the limit breathe with every tween).
struct TwoSizes {
    Vec2 min0, max0;  // at the fit
    Vec2 min1, max1;  // at the larger scale
};

struct FitWalk {
    Vec2 size0, size1;  // the canvas at the fit and at the larger scale
    float t0, t1;       // canvas units per pixel at the two, for interpolating
    float t_needed;
};

constexpr float kSlack = 0.5f;

// The canvas units per pixel at which an edge whose distance to its border falls from d0 >= 0
// (at t0) to d1 < 0 (at t1) just touches it: every layout distance is straight in t.
float touching(float t0, float t1, float d0, float d1) { return t1 + (t0 - t1) * (0.0f - d1) / (d0 - d1); }

// False for a rectangle off the screen at the fit (a panel parked outside it).
bool fit_edges(FitWalk& walk, const TwoSizes& r) {
    float needed = walk.t_needed;
    for (int axis = 0; axis < 2; ++axis) {
        const float lo0 = r.min0[axis] + kSlack, lo1 = r.min1[axis] + kSlack;
        const float hi0 = walk.size0[axis] - r.max0[axis] + kSlack, hi1 = walk.size1[axis] - r.max1[axis] + kSlack;
        if (lo0 < 0.0f || hi0 < 0.0f) return false;
        if (lo1 < 0.0f) needed = std::max(needed, touching(walk.t0, walk.t1, lo0, lo1));
        if (hi1 < 0.0f) needed = std::max(needed, touching(walk.t0, walk.t1, hi0, hi1));
    }
    walk.t_needed = needed;
    return true;
}

// Two things drawn apart at the fit stay apart: anchored to different edges, a growing corner
// button would otherwise slide under a growing banner and be lost to the pointer.
void keep_apart(FitWalk& walk, const TwoSizes& a, const TwoSizes& b) {
    float apart_until = walk.t0;  // the larger t at which the last separating gap closes
    bool separated = false;
    for (int axis = 0; axis < 2; ++axis) {
        for (int side = 0; side < 2; ++side) {
            const TwoSizes& first = side == 0 ? a : b;
            const TwoSizes& second = side == 0 ? b : a;
            const float d0 = second.min0[axis] - first.max0[axis] + kSlack;
            if (d0 < 0.0f) continue;
            const float d1 = second.min1[axis] - first.max1[axis] + kSlack;
            if (d1 >= 0.0f) return;  // apart along this axis at either size
            const float t = touching(walk.t0, walk.t1, d0, d1);
            apart_until = separated ? std::min(apart_until, t) : t;
            separated = true;
        }
    }
    if (separated) walk.t_needed = std::max(walk.t_needed, apart_until);
}

bool drawn(const Node& node) {
    const UiVisual* visual = node.get<UiVisual>();
    return visual && visual->enabled() && visual->alpha() > 0.0f;
}

// Whether `r` moves with `parent` as one piece between the two sizes: then nothing between
// them ever changes, and they are kept apart from the rest as one group.
bool moves_with(const TwoSizes& r, const TwoSizes& parent) {
    constexpr float kSame = 1e-3f;
    const Vec2 shift = parent.min1 - parent.min0;
    const Vec2 parent_growth = (parent.max1 - parent.max0) - shift;
    if (glm::any(glm::greaterThan(glm::abs(parent_growth), Vec2(kSame)))) return false;
    return glm::all(glm::lessThan(glm::abs((r.min1 - r.min0) - shift), Vec2(kSame))) &&
           glm::all(glm::lessThan(glm::abs((r.max1 - r.max0) - shift), Vec2(kSame)));
}

void add_to_group(TwoSizes& group, bool& empty, const TwoSizes& r) {
    if (empty) {
        group = r;
        empty = false;
        return;
    }
    group.min0 = glm::min(group.min0, r.min0);
    group.max0 = glm::max(group.max0, r.max0);
    group.min1 = glm::min(group.min1, r.min1);
    group.max1 = glm::max(group.max1, r.max1);
}

struct Group {
    TwoSizes box;
    bool empty = true;
};

// Every rectangle of the canvas, shown now or not: a panel opening must not resize the rest
// under the player's pointer, so the limit holds for all of them at once.
void walk_fit(FitWalk& walk, std::vector<Group>& groups, const Node& node, const TwoSizes& parent,
              std::size_t parent_group) {
    for (std::size_t i = 0; i < node.child_count(); ++i) {
        const Node& child = *node.child(i);
        if (child.get<Canvas>() || child.destroy_pending()) continue;
        const Layout l0 = lay_out(child, parent.min0, parent.max0);
        const Layout l1 = lay_out(child, parent.min1, parent.max1);
        const TwoSizes r{l0.rest + l0.min, l0.rest + l0.max, l1.rest + l1.min, l1.rest + l1.max};
        std::size_t group = parent_group;
        if (group == std::size_t(-1) || !moves_with(r, parent)) {
            groups.push_back({});
            group = groups.size() - 1;
        }
        // Only what is on the screen at the fit counts: panels parked outside stay out of it.
        if (fit_edges(walk, r) && drawn(child)) add_to_group(groups[group].box, groups[group].empty, r);
        const ScrollView* sv = child.get<ScrollView>();
        // What scrolls or is clipped may lie beyond its frame by design.
        if ((sv && sv->clips()) || child.get<ClipArea>()) continue;
        walk_fit(walk, groups, child, r, group);
    }
}

}  // namespace

float ui_fit_limit(const Node& canvas, Vec2 screen, float base, float wanted) {
    if (base <= 0.0f || wanted <= base || screen.x <= 0.0f || screen.y <= 0.0f) return wanted;
    FitWalk walk;
    walk.t0 = 1.0f / base;
    walk.t1 = 1.0f / wanted;
    walk.size0 = screen * walk.t0;
    walk.size1 = screen * walk.t1;
    walk.t_needed = walk.t1;
    // Kept between calls: after the first frame the walk allocates nothing.
    static std::vector<Group> groups;
    groups.clear();
    walk_fit(walk, groups, canvas, TwoSizes{Vec2(0.0f), walk.size0, Vec2(0.0f), walk.size1}, std::size_t(-1));
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (groups[i].empty) continue;
        for (std::size_t j = i + 1; j < groups.size(); ++j) {
            if (!groups[j].empty) keep_apart(walk, groups[i].box, groups[j].box);
        }
    }
    return 1.0f / std::min(walk.t_needed, walk.t0);
}

}  // namespace vb
