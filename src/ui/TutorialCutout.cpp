/*
 * Lays out one tutorial step each time Follow runs: it measures the target, fits this node around
 * it, fills the rest of the background with four dark pieces and sets the hint beside the hole.
 * Measuring is done in canvas units, and place turns each result into an offset inside the parent.
 */
#include "ui/TutorialCutout.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/ui/ui_rect.h"

namespace {

constexpr float kHintGap = 14.0f;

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
    // Without a target only the children are hidden; the node itself stays active.
    for (std::size_t k = 0; k < node().child_count(); ++k) show(node().child(k), aimed);

    vb::Node* bg = Background.get();
    if (!bg || bg->child_count() < 4) return;
    const Box full = canvas_box(*bg);
    const vb::Vec2 lo = glm::clamp(hole.min, full.min, full.max);
    const vb::Vec2 hi = glm::clamp(hole.max, full.min, full.max);
    // Below and above take the full width, left and right only the hole's height, so no two
    // overlap. In a 1000 by 600 background, a hole from (200, 100) to (400, 300) gives a left
    // piece from (0, 100) to (200, 300).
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
    // Above the hole when it fits, else below; always wholly on screen.
    const vb::Vec2 size = hint_rect->size_delta();
    float y = hole.max.y + kHintGap;
    if (y + size.y > full.max.y) y = hole.min.y - kHintGap - size.y;
    // The inner max keeps the upper limit from falling under the lower one, which std::clamp
    // requires; a hint taller than the screen starts at the bottom edge.
    y = std::clamp(y, full.min.y, std::max(full.min.y, full.max.y - size.y));
    float x = (hole.min.x + hole.max.x - size.x) * 0.5f;
    x = std::clamp(x, full.min.x, std::max(full.min.x, full.max.x - size.x));
    place(*hint_rect, full, {{x, y}, {x + size.x, y + size.y}});
}
