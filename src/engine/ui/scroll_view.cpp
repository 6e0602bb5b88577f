/*
 * Turns a 0..1 position into an offset for the content, and turns drags, scroll steps and
 * scrollbar values back into a position. Each of these routes ends in set_normalized_position,
 * which stores the position, moves the content through apply, and only then updates the bars and
 * calls listeners. Drags go by way of scroll_by, which starts from where the content is now.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/ui_rect.h"

namespace vb {

void ScrollView::set_content(UiRect* content) {
    content_ = Ref<UiRect>(content);
    apply();
}

void ScrollView::set_vertical_scrollbar(Scrollbar* bar) {
    vertical_bar_ = Ref<Scrollbar>(bar);
    if (!bar) return;
    bar->on_value_changed().add(*this, [this](float v) {
        if (!syncing_) set_vertical_position(v);
    });
    // On attaching, the view takes the bar's value, not the reverse.
    set_vertical_position(bar->value());
}

void ScrollView::set_horizontal_scrollbar(Scrollbar* bar) {
    horizontal_bar_ = Ref<Scrollbar>(bar);
    if (!bar) return;
    bar->on_value_changed().add(*this, [this](float v) {
        if (!syncing_) set_horizontal_position(v);
    });
    set_horizontal_position(bar->value());
}

void ScrollView::set_normalized_position(Vec2 p) {
    p = glm::clamp(p, Vec2(0.0f), Vec2(1.0f));
    if (p == position_) return;
    position_ = p;
    apply();
    sync_scrollbars();
    on_value_changed_.invoke(position_);
}

void ScrollView::sync_scrollbars() {
    // Setting a bar fires its listener, which would call back into this view; syncing_ stops that.
    syncing_ = true;
    if (Scrollbar* v = vertical_bar_.get()) v->set_value(position_.y);
    if (Scrollbar* h = horizontal_bar_.get()) h->set_value(position_.x);
    syncing_ = false;
}

void ScrollView::apply() {
    UiRect* c = content_.get();
    if (!c || !c->node().parent()) return;
    Node& viewport = *c->node().parent();
    const UiFrame vf = ui_frame(viewport);
    Vec2 cmin, cmax;
    ui_child_box(vf, c->node(), cmin, cmax);
    // A viewport of 0..100 and content 300 high give hidden.y = 200. Position 0.25 then puts the
    // content's bottom at -50, and 1 puts it at -200, so the top edges meet.
    const Vec2 hidden = glm::max((cmax - cmin) - (vf.max - vf.min), Vec2(0.0f));
    Vec2 shift(0.0f);
    // Content that fits stays where its own layout puts it.
    if (horizontal_ && hidden.x > 0.0f) shift.x = (vf.min.x - position_.x * hidden.x) - cmin.x;
    if (vertical_ && hidden.y > 0.0f) shift.y = (vf.min.y - position_.y * hidden.y) - cmin.y;
    if (shift != Vec2(0.0f)) c->set_anchored_position(c->anchored_position() + shift);
}

void ScrollView::on_drag(const PointerEvent& e) {
    UiRect* c = content_.get();
    const Vec2 moved = e.screen_position - last_drag_;
    last_drag_ = e.screen_position;
    if (!c || !c->node().parent()) return;
    const UiFrame vf = ui_frame(*c->node().parent());
    // The floor avoids dividing by a zero scale. Screen y grows downward and canvas y upward,
    // hence the minus below.
    const Vec2 units_per_pixel = 1.0f / glm::max(vf.scale() * vf.pixels_per_unit, Vec2(1e-6f));
    scroll_by(Vec2(moved.x, -moved.y) * units_per_pixel);
}

void ScrollView::scroll_by(Vec2 delta) {
    UiRect* c = content_.get();
    if (!c || !c->node().parent()) return;
    Node& viewport = *c->node().parent();
    const UiFrame vf = ui_frame(viewport);
    Vec2 cmin, cmax;
    ui_child_box(vf, c->node(), cmin, cmax);
    const Vec2 hidden = (cmax - cmin) - (vf.max - vf.min);
    Vec2 p = position_;
    // Inverse of apply: with hidden.y = 200 and the bottom at -50, a delta of 20 gives 30 / 200 =
    // 0.15. set_normalized_position clamps what falls outside 0..1.
    if (horizontal_ && hidden.x > 0.0f) p.x = (vf.min.x - (cmin.x + delta.x)) / hidden.x;
    if (vertical_ && hidden.y > 0.0f) p.y = (vf.min.y - (cmin.y + delta.y)) / hidden.y;
    set_normalized_position(p);
}

}  // namespace vb
