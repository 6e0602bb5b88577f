#pragma once
#include "engine/tween/tweens.h"
#include "engine/ui/accessibility.h"

namespace vb {
class Node;
class World;
}  // namespace vb

namespace vb::game {

// Puts the settings in force at once: the canvases read the interface scale from the service,
// and with reduced motion the camera's moves cut and panels open at full size.
void apply_accessibility(World& world, const AccessibilitySettings& settings);

// The reduced-motion rule: a camera's move or turn, a UI node's scale.
bool motion_is_skipped(const Node& node, Motion motion);

}  // namespace vb::game
