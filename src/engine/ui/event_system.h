#pragma once
#include <array>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace vb {

class Canvas;
class UiControl;

// Routes pointers to the UI. Each frame, in the input stage, it hit-tests the active canvases
// from the highest sorting order down (equal orders: the later one in the tree first; a canvas
// inside another takes its own place in that order) and, within a canvas, in reverse draw
// order, so later siblings and children are hit before what they cover.
// A hit is a shown node with an enabled raycast-target image or label, or a pointer area.
//
// Pointers: every touch is a pointer with its touch id (0, 1, ...); the mouse is pointer -1 and
// is ignored while fingers are down, since touch screens also report them as a mouse.
// A press delivers on_pointer_down to the behaviours of the hit node and of its parents up to
// the canvas, presses the nearest interactive control there and makes it the selected element
// (or clears the selection). The release delivers on_pointer_up along the same chain; a click
// follows when the pointer is released over the control it pressed.
// The primary pointer (the first touch, else the mouse) sets Input::pointer_over_ui while it is
// over a hit node, so the 3D world can stand aside; add this service before the world's.
// The mouse wheel scrolls the scroll view under the mouse.
class EventSystem : public Service {
public:
    static constexpr int kMousePointer = -1;

    void on_input(World& world) override;

    // The topmost node that catches a pointer at this screen position, or null.
    Node* hit_test(World& world, Vec2 screen) const;

    Node* selected() const { return selected_.get(); }
    // A text field is selected, so keys are letters, not the game's actions (until the player
    // clicks elsewhere).
    bool typing() const;
    void set_selected(Node* node);
    UiControl* selected_control() const;

    // Whether a pointer is pressed on `node` or something below it.
    bool is_pressed(const Node& node) const;

    // Every canvas signs in when created and out when destroyed, so that finding the ones to hit
    // needs no walk over the whole tree each frame.
    void add_canvas(Canvas& canvas);
    void remove_canvas(Canvas& canvas);

private:
    struct Pointer {
        int id = 0;
        bool down = false;
        Vec2 position{0.0f};
        Ref<Node> hit;
        Ref<UiControl> control;
    };
    Pointer* find_pointer(int id);
    void press(World& world, int id, Vec2 p);
    void drag(int id, Vec2 p);
    void release(World& world, int id, Vec2 p);
    void collect_canvases(World& world) const;
    Node* hit_at(Vec2 screen) const;
    void scroll_under(Vec2 at, float wheel);

    std::array<Pointer, 12> pointers_{};
    Ref<Node> selected_;
    Ref<UiControl> selected_control_;
    std::vector<Canvas*> known_;  // every canvas alive
    // The shown ones, topmost first, and where each sits in the tree (sibling indices from its
    // root down), which settles equal sorting orders.
    mutable std::vector<Canvas*> canvases_;
    struct TreePlace {
        std::array<int, 24> index{};
        int depth = 0;
    };
    mutable std::vector<TreePlace> places_;
};

}  // namespace vb
