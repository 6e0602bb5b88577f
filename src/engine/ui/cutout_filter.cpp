/*
 * Tests pointers against the target's current screen rectangle, computed anew on each call.
 */
#include "engine/ui/cutout_filter.h"

#include "engine/core/node.h"

namespace vb {

void CutoutFilter::set_target(Node* target) { target_ = Ref<Node>(target); }

bool CutoutFilter::passes(Vec2 screen) const {
    const Node* t = target_.get();
    return t && ui_screen_rect(*t).contains(screen);
}

}  // namespace vb
