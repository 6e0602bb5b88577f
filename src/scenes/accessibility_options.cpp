/*
 * Passes the chosen settings to the accessibility service and gives the tween service the rule
 * that decides which motions reduced motion skips.
 */
#include "scenes/accessibility_options.h"

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/scene3d/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"

namespace vb::game {

bool motion_is_skipped(const Node& node, Motion motion) {
    if (motion == Motion::Grow) return Canvas::of(node) != nullptr;
    return node.get<Camera>() != nullptr;
}

void apply_accessibility(World& world, const AccessibilitySettings& settings) {
    world.service<Accessibility>().set(settings);
    // An empty rule replaces the earlier one, so switching reduced motion off also takes effect.
    world.service<Tweens>().set_reduced_motion(settings.reduced_motion ? MotionRule(&motion_is_skipped) : MotionRule{});
}

}  // namespace vb::game
