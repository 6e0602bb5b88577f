#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/node.h"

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
// anchored span.
//
// That layout is where the node rests. Its node pose then moves it like any node: the local
// position shifts the pivot (canvas units, in the parent's rectangle), the local rotation turns
// it about the pivot, the local scale scales it about the pivot, and children follow. The node's
// world position is its pivot, measured from the centre of its canvas; so a world move of one UI
// node onto another puts the two pivots together. Nodes without a UiRect fill their parent's
// rectangle and share its pivot.
class UiRect : public Behaviour, public RestPose {
public:
    ~UiRect() override;

    Vec2 anchor_min() const { return anchor_min_; }
    Vec2 anchor_max() const { return anchor_max_; }
    void set_anchor_min(Vec2 a) { anchor_min_ = a; }
    void set_anchor_max(Vec2 a) { anchor_max_ = a; }
    void set_anchors(Vec2 min, Vec2 max) {
        anchor_min_ = min;
        anchor_max_ = max;
    }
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
    // The bounds of where the rectangle is drawn, node poses included.
    Rect screen_rect() const;

    // The pivot's place in the parent's rectangle (from the parent's pivot), before the node pose.
    Vec3 rest_offset(const Node& node) const override;

private:
    Vec2 anchor_min_{0.5f};
    Vec2 anchor_max_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 anchored_position_{0.0f};
    Vec2 size_delta_{100.0f, 100.0f};
};

// The screen bounds of any node under a canvas (the canvas rectangle for a node without UiRect).
Rect ui_screen_rect(const Node& node);
// The screen area the node may be drawn and hit in: the intersection of the rectangles of every
// clipping ancestor (scroll views); everything when none clips.
Rect ui_clip_rect(const Node& node);

// The geometry of a UI node: its laid-out rectangle in its own units (its pivot at the origin,
// before its node pose) and the map from there to canvas units (origin at the canvas's
// bottom-left corner, y up), every node pose on the way included.
struct UiFrame {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    Mat3 to_canvas{1.0f};  // 2D affine: own units -> canvas units
    float pixels_per_unit = 1.0f;
    float screen_height = 720.0f;

    Vec2 size() const { return max - min; }
    Vec2 canvas_point(Vec2 own) const { return Vec2(to_canvas * Vec3(own, 1.0f)); }
    Vec2 screen_point(Vec2 own) const;
    // Inverse of screen_point; false when the node is scaled to nothing.
    bool own_point(Vec2 screen, Vec2& own) const;
    // Whether a screen point lies on the (possibly turned) rectangle.
    bool contains(Vec2 screen) const;
    // Axis-aligned bounds of the rectangle's corners, on screen and in canvas units.
    Rect screen() const;
    Vec2 canvas_min() const;
    Vec2 canvas_max() const;
    // Canvas units per own unit along the rectangle's own x and y.
    Vec2 scale() const;
    // How far the rectangle is turned on screen, degrees counter-clockwise.
    float angle() const;
    // The rectangle as drawn before its turn: centre and size in screen pixels; turn it by angle()
    // about its centre for the quad on screen.
    Rect unturned_screen() const;
};
UiFrame ui_frame(const Node& node);
// The largest screen pixels per canvas unit, up to `wanted`, at which every active rectangle of
// the canvas that lies on the screen at `base` still does (scrolled and clipped content aside).
float ui_fit_limit(const Node& canvas, Vec2 screen, float base, float wanted);
// The frame of `child` given the frame of its parent node.
UiFrame ui_child_frame(const UiFrame& parent_frame, const Node& parent, const Node& child);
// The child's laid-out rectangle in its parent's own units, moved by its local position but
// neither turned nor scaled (what a scroll view pans).
void ui_child_box(const UiFrame& parent_frame, const Node& child, Vec2& min, Vec2& max);

}  // namespace vb
