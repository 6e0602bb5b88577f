#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/clip_area.h"
#include "engine/ui/cutout_filter.h"
#include "engine/ui/pointer_area.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_control.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_visual.h"

namespace vb {

namespace {

template <class T>
T* enabled_behaviour(const Node& n) {
    for (const auto& b : n.behaviours()) {
        if (!b->enabled() || b->destroy_pending()) continue;
        if (auto* t = behaviour_cast<T>(b.get())) return t;
    }
    return nullptr;
}

// What a node's enabled behaviours make of a pointer, read in one pass over them: the cut-out
// (the first), whether it clips its children (its first scroll view clips, or a clip area), and
// whether it catches pointers (a raycast-target image or label, or a pointer area).
struct HitTraits {
    const CutoutFilter* cutout = nullptr;
    bool clips = false;
    bool catches = false;
};

HitTraits hit_traits(const Node& n) {
    HitTraits t;
    bool scroll_view_seen = false;
    for (const auto& owned : n.behaviours()) {
        Behaviour* b = owned.get();
        if (!b->enabled() || b->destroy_pending()) continue;
        if (!t.cutout) t.cutout = behaviour_cast<const CutoutFilter>(b);
        if (!scroll_view_seen) {
            if (const ScrollView* sv = behaviour_cast<const ScrollView>(b)) {
                scroll_view_seen = true;
                t.clips = t.clips || sv->clips();
            }
        }
        if (behaviour_cast<const ClipArea>(b)) t.clips = true;
        if (!t.catches) {
            const UiVisual* v = behaviour_cast<const UiVisual>(b);
            t.catches = (v && v->raycast_target()) || behaviour_cast<const PointerArea>(b);
        }
    }
    return t;
}

// Children are tested last-first and before their parent: the reverse of draw order.
bool hit_in(Node& n, const UiFrame& frame, Vec2 p, const Rect& clip, Node*& out) {
    if (!n.active_in_hierarchy()) return false;
    const HitTraits traits = hit_traits(n);
    if (traits.cutout && traits.cutout->passes(p)) return false;

    const Rect child_clip = traits.clips ? clip.intersect(frame.screen()) : clip;
    if (child_clip.contains(p)) {
        for (std::size_t i = n.child_count(); i-- > 0;) {
            Node& child = *n.child(i);
            // A nested canvas is hit in its own sorting order, like it is drawn.
            if (!child.active_in_hierarchy() || enabled_behaviour<Canvas>(child)) continue;
            if (hit_in(child, ui_child_frame(frame, n, child), p, child_clip, out)) return true;
        }
    }
    if ((traits.cutout || traits.catches) && clip.contains(p) && frame.contains(p)) {
        out = &n;
        return true;
    }
    return false;
}

// The control a press on `n` works: the nearest enabled one above it, if it is interactable.
UiControl* control_for(Node* n) {
    for (; n; n = n->parent()) {
        if (UiControl* c = enabled_behaviour<UiControl>(*n)) return c->interactable() ? c : nullptr;
        if (n->get<Canvas>()) break;
    }
    return nullptr;
}

template <class Fn>
void deliver(Node* hit, Fn&& fn) {
    for (Node* n = hit; n; n = n->parent()) {
        for (std::size_t i = 0; i < n->behaviours().size(); ++i) {
            Behaviour* b = n->behaviours()[i].get();
            if (b->is_active_and_enabled() && !b->destroy_pending()) fn(*b);
        }
        if (n->get<Canvas>()) break;
    }
}

}  // namespace

void EventSystem::add_canvas(Canvas& canvas) { known_.push_back(&canvas); }

void EventSystem::remove_canvas(Canvas& canvas) {
    known_.erase(std::remove(known_.begin(), known_.end(), &canvas), known_.end());
}

namespace {

// Before in a depth-first walk of the tree: a parent before its children, siblings in order.
template <class Place>
bool walked_before(const Place& a, const Place& b) {
    for (int i = 0; i < a.depth && i < b.depth; ++i) {
        if (a.index[std::size_t(i)] != b.index[std::size_t(i)])
            return a.index[std::size_t(i)] < b.index[std::size_t(i)];
    }
    return a.depth < b.depth;
}

}  // namespace

void EventSystem::collect_canvases(World&) const {
    canvases_.clear();
    places_.clear();
    for (Canvas* c : known_) {
        if (!c->enabled() || c->destroy_pending() || !c->node().active_in_hierarchy()) continue;
        TreePlace place;
        int depth = 0;
        for (const Node* n = &c->node(); n; n = n->parent()) ++depth;
        place.depth = std::min(depth, int(place.index.size()));
        int level = depth;
        for (const Node* n = &c->node(); n; n = n->parent()) {
            if (--level < int(place.index.size())) place.index[std::size_t(level)] = n->sibling_index();
        }
        // Topmost first: higher sorting order, then the later one in the tree among equals.
        // Insertion because there are a handful and it allocates nothing once warm.
        std::size_t j = canvases_.size();
        canvases_.push_back(c);
        places_.push_back(place);
        while (j > 0 &&
               (canvases_[j - 1]->sorting_order() < c->sorting_order() ||
                (canvases_[j - 1]->sorting_order() == c->sorting_order() && walked_before(places_[j - 1], place)))) {
            canvases_[j] = canvases_[j - 1];
            places_[j] = places_[j - 1];
            --j;
        }
        canvases_[j] = c;
        places_[j] = place;
    }
}

Node* EventSystem::hit_at(Vec2 p) const {
    const Rect everything{-1e9f, -1e9f, 2e9f, 2e9f};
    for (Canvas* c : canvases_) {
        Node* out = nullptr;
        if (hit_in(c->node(), ui_frame(c->node()), p, everything, out)) return out;
    }
    return nullptr;
}

Node* EventSystem::hit_test(World& world, Vec2 screen) const {
    collect_canvases(world);
    return hit_at(screen);
}

EventSystem::Pointer* EventSystem::find_pointer(int id) {
    for (Pointer& p : pointers_) {
        if (p.down && p.id == id) return &p;
    }
    return nullptr;
}

void EventSystem::set_selected(Node* node) {
    UiControl* old = selected_control_.get();
    UiControl* now = node ? node->get<UiControl>() : nullptr;
    const bool same = selected_.address() == node && selected_.get() == node;
    selected_ = Ref<Node>(node);
    selected_control_ = Ref<UiControl>(now);
    if (same) return;
    if (old && old != now) old->on_deselect();
    if (now && now != old) now->on_select();
}

UiControl* EventSystem::selected_control() const { return selected_control_.get(); }

bool EventSystem::is_pressed(const Node& node) const {
    for (const Pointer& p : pointers_) {
        const Node* hit = p.hit.get();
        if (p.down && hit && (hit == &node || hit->is_descendant_of(node))) return true;
    }
    return false;
}

void EventSystem::press(World& world, int id, Vec2 at) {
    if (find_pointer(id)) release(world, id, at);
    Pointer* slot = nullptr;
    for (Pointer& p : pointers_) {
        if (!p.down) {
            slot = &p;
            break;
        }
    }
    if (!slot) return;  // more fingers than anyone can use
    Node* hit = hit_at(at);
    UiControl* control = control_for(hit);
    *slot = Pointer{id, true, at, Ref<Node>(hit), Ref<UiControl>(control)};
    set_selected(control ? &control->node() : nullptr);
    const PointerEvent event{id, at};
    if (hit) deliver(hit, [&](Behaviour& b) { b.on_pointer_down(event); });
    if (UiControl* c = slot->control.get(); c && c->is_interactive()) c->on_press(event);
}

void EventSystem::drag(int id, Vec2 at) {
    Pointer* p = find_pointer(id);
    if (!p || p->position == at) return;
    p->position = at;
    if (UiControl* c = p->control.get(); c && c->is_interactive()) c->on_drag(PointerEvent{id, at});
}

void EventSystem::release(World&, int id, Vec2 at) {
    Pointer* p = find_pointer(id);
    if (!p) return;
    p->down = false;
    p->position = at;
    const PointerEvent event{id, at};
    Node* hit = p->hit.get();
    if (hit && hit->active_in_hierarchy()) deliver(hit, [&](Behaviour& b) { b.on_pointer_up(event); });
    // A control hidden during the press already let go when it was disabled.
    if (UiControl* c = p->control.get(); c && c->is_active_and_enabled()) {
        c->on_release(event);
        if (c->is_interactive() && control_for(hit_at(at)) == c) c->on_click(event);
    }
    p->hit = nullptr;
    p->control = nullptr;
}

// A wheel notch up shows what lies above: the content moves down.
void EventSystem::scroll_under(Vec2 at, float wheel) {
    for (Node* n = hit_at(at); n; n = n->parent()) {
        if (ScrollView* sv = enabled_behaviour<ScrollView>(*n); sv && sv->is_interactive()) {
            sv->scroll_by({0.0f, -wheel * sv->wheel_step()});
            return;
        }
        if (n->get<Canvas>()) return;
    }
}

void EventSystem::on_input(World& world) {
    // A canvas creates the service when none is there yet; should one be added again later,
    // only the one the world hands out routes pointers, so nothing is clicked twice.
    if (world.find_service<EventSystem>() != this) return;
    Input& in = world.input();
    collect_canvases(world);

    for (const Touch& t : in.touches()) {
        switch (t.phase) {
            case TouchPhase::Began:
                press(world, t.id, t.position);
                break;
            case TouchPhase::Moved:
                drag(t.id, t.position);
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                release(world, t.id, t.position);
                break;
        }
    }
    // A press and a release that fell between two frames are both delivered, in the order they
    // happened: a quick click clicks, and a release with a new press starts a fresh press.
    if (find_pointer(kMousePointer) && (!in.pointer_held() || in.pointer_release_first())) {
        release(world, kMousePointer, in.pointer_position());
    }
    if (find_pointer(kMousePointer)) {
        drag(kMousePointer, in.pointer_position());
    } else if (in.pointer_pressed() && in.touches().empty()) {
        press(world, kMousePointer, in.pointer_position());
        if (!in.pointer_held()) release(world, kMousePointer, in.pointer_position());
    }

    // A selection that was hidden or disabled lets go, so a text field stops taking keys.
    if (selected_control_.address() && !(selected_control_ && selected_control_->is_interactive())) {
        set_selected(nullptr);
    }
    if (UiControl* c = selected_control_.get()) c->on_selected_input(in);

    if (in.wheel() != 0.0f) scroll_under(in.pointer_position(), in.wheel());

    const Vec2 primary = in.touches().empty() ? in.pointer_position() : in.touches().front().position;
    in.set_pointer_over_ui(hit_at(primary) != nullptr);
}

}  // namespace vb

namespace vb {

bool EventSystem::typing() const {
    const Node* node = selected_.get();
    return node && node->get<TextField>();
}

}  // namespace vb
