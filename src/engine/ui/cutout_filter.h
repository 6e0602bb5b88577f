#pragma once
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_rect.h"

namespace vb {

class Node;

// Lets pointers through its node's subtree only inside a cut-out: the screen rectangle of its
// target node. Inside the cut-out the node and everything below it are transparent to pointers,
// so what lies beneath gets them; elsewhere over its own rectangle it catches them. Without a
// target there is no hole and everything is caught.
class CutoutFilter : public Behaviour {
public:
    Node* target() const { return target_.get(); }
    void set_target(Node* target);
    // Whether a pointer at this screen position passes through.
    bool passes(Vec2 screen) const;

private:
    Ref<Node> target_;
};

}  // namespace vb
