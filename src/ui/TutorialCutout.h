#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace vb {
class Bindings;
class Node;
}  // namespace vb

// The cut-out of one step of the screen tutorial, on the step node itself: the node is the hole
// that the overlay leaves open over the control to press next (its children frame it), and it
// lays out the step's darkened background around it with the hint beside it. Each frame the hole
// follows its target wherever the desktop lays it out. While the target is missing or hidden
// (the desktop closed under a step) the step stands aside: no darkening, no hint, and the hole
// spans the whole screen, so the overlay never locks the player out.
class TutorialCutout : public vb::Behaviour {
public:
    vb::Ref<vb::Node> Target;      // the control to press next
    vb::Ref<vb::Node> Background;  // four dark pieces around the hole (below, above, left, right)
    vb::Ref<vb::Node> Hint;        // in the background: the hint bubble, on screen beside the hole
    float padding = 10.0f;         // canvas units around the target

    // Whether the step shows a hole around its target now.
    bool HasTarget() const;

protected:
    void on_enabled() override { Follow(); }
    void on_after_frame() override { Follow(); }

private:
    void Follow();
};

// What scripts may reach of TutorialCutout (TutorialCutout_bindings.cpp).
void bind_TutorialCutout(vb::Bindings& bindings);
