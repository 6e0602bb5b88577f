#include "engine/ui/ui_rect.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_view.h"

namespace vb {

Rect Rect::intersect(const Rect& o) const {
    const float x0 = std::max(x, o.x);
    const float y0 = std::max(y, o.y);
    const float x1 = std::min(x + w, o.x + o.w);
    const float y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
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

Vec2 UiRect::size() const {
    const UiFrame f = ui_frame(node());
    return f.max - f.min;
}

Rect UiRect::screen_rect() const { return ui_frame(node()).screen(); }

Rect UiFrame::screen() const {
    const Vec2 a = canvas_min();
    const Vec2 b = canvas_max();
    const Vec2 lo = glm::min(a, b);
    const Vec2 hi = glm::max(a, b);
    return {lo.x * pixels_per_unit, screen_height - hi.y * pixels_per_unit, (hi.x - lo.x) * pixels_per_unit,
            (hi.y - lo.y) * pixels_per_unit};
}

namespace {

UiFrame canvas_frame(const Node& node, const Canvas* canvas) {
    UiFrame f;
    const Vec2 screen = node.world().input().screen_size();
    f.screen_height = screen.y;
    if (canvas) {
        f.pixels_per_unit = canvas->scale_factor(screen);
    } else {
        f.pixels_per_unit = std::max(screen.y, 1.0f) / 720.0f;
    }
    f.max = screen / f.pixels_per_unit;
    return f;
}

Vec2 pivot_of(const Node& n) {
    if (const UiRect* r = n.get<UiRect>()) return r->pivot();
    return Vec2(0.5f);
}

}  // namespace

UiFrame ui_child_frame(const UiFrame& pf, const Node& /*parent*/, const Node& child) {
    if (const Canvas* c = child.get<Canvas>()) return canvas_frame(child, c);
    UiFrame f = pf;
    // Children lay out in their parent's rectangle coordinates; a nested rectangle is anchored
    // to the parent's unscaled rectangle, and every scale on the way is applied afterwards.
    if (const UiRect* r = child.get<UiRect>()) {
        const Vec2 span = pf.max - pf.min;
        const Vec2 a0 = pf.min + span * r->anchor_min();
        const Vec2 a1 = pf.min + span * r->anchor_max();
        const Vec2 size = (a1 - a0) + r->size_delta();
        const Vec2 pivot_at = a0 + (a1 - a0) * r->pivot() + r->anchored_position();
        f.min = pivot_at - size * r->pivot();
        f.max = f.min + size;
    }
    // The child's own scale about its pivot: p -> q + s (p - q), then the parent's mapping.
    const Vec2 s(child.local_scale().x, child.local_scale().y);
    const Vec2 q = f.min + (f.max - f.min) * pivot_of(child);
    f.to_canvas_offset = pf.to_canvas_offset + pf.to_canvas_scale * (q - s * q);
    f.to_canvas_scale = pf.to_canvas_scale * s;
    return f;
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
        if (const ScrollView* sv = n->get<ScrollView>(); sv && sv->clips()) clip = clip.intersect(ui_screen_rect(*n));
        if (n->get<Canvas>()) break;
    }
    return clip;
}

}  // namespace vb
