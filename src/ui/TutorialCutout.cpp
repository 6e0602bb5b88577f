#include "ui/TutorialCutout.h"

#include <algorithm>
#include <optional>

#include "engine/core/node.h"
#include "engine/ui/ui_rect.h"

namespace {

constexpr float kHintGap = 14.0f;
constexpr int kPanelsLooked = 4;
constexpr float kEdgeMargin = 8.0f;
constexpr float kScreenLike = 0.85f;

struct Box {
    vb::Vec2 min{0.0f};
    vb::Vec2 max{0.0f};
};

// A node's laid-out bounds in canvas units (origin at the canvas's bottom-left, y up).
Box canvas_box(const vb::Node& node) {
    const vb::UiFrame f = vb::ui_frame(node);
    return {f.canvas_min(), f.canvas_max()};
}

// Places `rect` at `box`, given in canvas units, inside a parent whose bounds are `parent`.
void place(vb::UiRect& rect, const Box& parent, const Box& box) {
    rect.set_anchors(vb::Vec2(0.0f), vb::Vec2(0.0f));
    rect.set_pivot(vb::Vec2(0.5f));
    // With both anchors at the parent's bottom-left corner and the pivot at the centre, the
    // position is the box's centre measured from that corner.
    rect.set_anchored_position((box.min + box.max) * 0.5f - parent.min);
    rect.set_size_delta(glm::max(box.max - box.min, vb::Vec2(0.0f)));
}

bool inside(const Box& outer, const Box& b) {
    return b.min.x >= outer.min.x - 0.01f && b.min.y >= outer.min.y - 0.01f && b.max.x <= outer.max.x + 0.01f &&
           b.max.y <= outer.max.y + 0.01f;
}

bool overlaps(const Box& a, const Box& b) {
    return a.min.x < b.max.x - 0.01f && b.min.x < a.max.x - 0.01f && a.min.y < b.max.y - 0.01f &&
           b.min.y < a.max.y - 0.01f;
}

// Beside `avoid` (the hole, or the panel round it, so that its texts stay readable), never over
// it: above, below, right or left, the first side with room, kept wholly on screen along that
// side, centred on `centre` across it. Nullopt when no side has room.
std::optional<Box> BesideBox(const Box& full, const Box& avoid, vb::Vec2 centre, vb::Vec2 size) {
    const float cx = std::clamp(centre.x - size.x * 0.5f, full.min.x, std::max(full.min.x, full.max.x - size.x));
    const float cy = std::clamp(centre.y - size.y * 0.5f, full.min.y, std::max(full.min.y, full.max.y - size.y));
    const vb::Vec2 corners[4] = {
        {cx, avoid.max.y + kHintGap},           // above
        {cx, avoid.min.y - kHintGap - size.y},  // below
        {avoid.max.x + kHintGap, cy},           // right
        {avoid.min.x - kHintGap - size.x, cy},  // left
    };
    for (const vb::Vec2& at : corners) {
        const Box b{at, at + size};
        if (inside(full, b) && !overlaps(b, avoid)) return b;
    }
    return std::nullopt;
}

// Beside the outermost window round the target that leaves room (so every text of it stays
// readable), else beside a nearer panel, else beside the hole itself; with room on no side (a
// hole as big as the screen), against the screen's top edge.
Box HintBox(const Box& full, const Box& hole, const Box* panels, int panel_count, vb::Vec2 size) {
    // Along the side it takes, the bubble stays as near its target as the screen lets it, a
    // little in from the screen's edge.
    const vb::Vec2 centre = (hole.min + hole.max) * 0.5f;
    const Box screen{full.min + vb::Vec2(kEdgeMargin), full.max - vb::Vec2(kEdgeMargin)};
    for (int k = panel_count - 1; k >= 0; --k) {
        if (auto b = BesideBox(screen, panels[k], centre, size)) return *b;
    }
    if (auto b = BesideBox(screen, hole, centre, size)) return *b;
    const float x =
        std::clamp((hole.min.x + hole.max.x - size.x) * 0.5f, full.min.x, std::max(full.min.x, full.max.x - size.x));
    const float y = std::max(full.min.y, full.max.y - size.y - kHintGap);
    return {{x, y}, {x + size.x, y + size.y}};
}

void show(vb::Node* node, bool visible) {
    if (node && node->active_self() != visible) node->set_active(visible);
}

}  // namespace

bool TutorialCutout::HasTarget() const {
    const vb::Node* target = Target.get();
    return target && target->active_in_hierarchy();
}

void TutorialCutout::Follow() {
    vb::Node* parent = node().parent();
    vb::UiRect* rect = node().get<vb::UiRect>();
    if (!rect || !parent) return;
    const Box area = canvas_box(*parent);
    Box hole = area;
    const bool aimed = HasTarget();
    if (aimed) {
        const Box target = canvas_box(*Target);
        hole = {target.min - vb::Vec2(padding), target.max + vb::Vec2(padding)};
    }
    place(*rect, area, hole);
    for (std::size_t k = 0; k < node().child_count(); ++k) show(node().child(k), aimed);

    vb::Node* bg = Background.get();
    if (!bg || bg->child_count() < 4) return;
    const Box full = canvas_box(*bg);
    const vb::Vec2 lo = glm::clamp(hole.min, full.min, full.max);
    const vb::Vec2 hi = glm::clamp(hole.max, full.min, full.max);
    const Box pieces[4] = {
        {full.min, {full.max.x, lo.y}},      // below
        {{full.min.x, hi.y}, full.max},      // above
        {{full.min.x, lo.y}, {lo.x, hi.y}},  // left
        {{hi.x, lo.y}, {full.max.x, hi.y}},  // right
    };
    for (std::size_t k = 0; k < 4; ++k) {
        vb::Node* piece = bg->child(k);
        if (vb::UiRect* r = piece ? piece->get<vb::UiRect>() : nullptr) place(*r, full, pieces[k]);
    }

    vb::Node* hint = Hint.get();
    vb::UiRect* hint_rect = hint ? hint->get<vb::UiRect>() : nullptr;
    if (!hint_rect) return;
    show(hint, aimed);
    if (!aimed) return;
    // The panels round the target, nearest first, up to the first one about as big as the screen
    // (the desktop, whose edge has only the banner beyond it).
    Box panels[kPanelsLooked];
    int panel_count = 0;
    for (const vb::Node* up = Target->parent(); up && up->get<vb::UiRect>() && panel_count < kPanelsLooked;
         up = up->parent()) {
        const Box around = canvas_box(*up);
        const vb::Vec2 extent = around.max - around.min;
        if (extent.x >= (full.max.x - full.min.x) * kScreenLike ||
            extent.y >= (full.max.y - full.min.y) * kScreenLike) {
            break;
        }
        panels[panel_count++] = around;
    }
    place(*hint_rect, full, HintBox(full, hole, panels, panel_count, hint_rect->size_delta()));
}
