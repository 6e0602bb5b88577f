#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace vb {

class Node;

// A rectangle in screen pixels with a top-left origin: (x, y) is the top-left corner.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
    Rect intersect(const Rect& o) const;
};

// A UI rectangle laid out inside its parent's rectangle, in canvas units (y up).
// The anchors are fractions of the parent rectangle; the pivot is a fraction of this one.
// With both anchors at one point the anchored position is the offset of the pivot from that
// point and the size delta is the size; with stretched anchors the size delta is added to the
// anchored span. The node's local scale (x, y) scales the rectangle and its children about the
// pivot, which is how panels grow and shrink. Nodes without a UiRect fill their parent's rectangle.
class UiRect : public Behaviour {
public:
    Vec2 anchor_min() const { return anchor_min_; }
    Vec2 anchor_max() const { return anchor_max_; }
    void set_anchor_min(Vec2 a) { anchor_min_ = a; }
    void set_anchor_max(Vec2 a) { anchor_max_ = a; }
    void set_anchors(Vec2 min, Vec2 max) { anchor_min_ = min; anchor_max_ = max; }
    Vec2 pivot() const { return pivot_; }
    void set_pivot(Vec2 p) { pivot_ = p; }
    Vec2 anchored_position() const { return anchored_position_; }
    void set_anchored_position(Vec2 p) { anchored_position_ = p; }
    float anchored_y() const { return anchored_position_.y; }
    void set_anchored_y(float y) { anchored_position_.y = y; }
    Vec2 size_delta() const { return size_delta_; }
    void set_size_delta(Vec2 s) { size_delta_ = s; }

    // Anchors and pivot at the same point, then position and size: the common fixed-size case.
    void place(Vec2 anchor_and_pivot, Vec2 position, Vec2 size);
    // Fills the parent with the given inset on every side.
    void stretch(float inset = 0.0f);

    // Laid-out size in canvas units, before any node scale.
    Vec2 size() const;
    // Where the rectangle is drawn and hit, node scales included.
    Rect screen_rect() const;

private:
    Vec2 anchor_min_{0.5f};
    Vec2 anchor_max_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 anchored_position_{0.0f};
    Vec2 size_delta_{100.0f, 100.0f};
};

// The screen rectangle of any node under a canvas (the canvas rectangle for a node without UiRect).
Rect ui_screen_rect(const Node& node);
// The screen area the node may be drawn and hit in: the intersection of the rectangles of every
// clipping ancestor (scroll views); everything when none clips.
Rect ui_clip_rect(const Node& node);

// The layout of a node in canvas units (y up, origin at the canvas's bottom-left corner), used
// by the renderer and controls that need canvas geometry.
struct UiFrame {
    Vec2 min{0.0f};  // the laid-out rectangle, before any node scale
    Vec2 max{0.0f};
    // Maps min/max into canvas space, with the node's own scale and every ancestor's applied.
    Vec2 to_canvas_scale{1.0f};
    Vec2 to_canvas_offset{0.0f};
    float pixels_per_unit = 1.0f;
    float screen_height = 720.0f;

    Vec2 canvas_min() const { return to_canvas_offset + to_canvas_scale * min; }
    Vec2 canvas_max() const { return to_canvas_offset + to_canvas_scale * max; }
    Rect screen() const;
};
UiFrame ui_frame(const Node& node);
// The frame of `child` given the frame of its parent node.
UiFrame ui_child_frame(const UiFrame& parent_frame, const Node& parent, const Node& child);

}  // namespace vb
