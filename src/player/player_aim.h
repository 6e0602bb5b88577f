#pragma once
#include "engine/core/math.h"

namespace vb {
class World;
}

// Points the main camera from `eye` at `target` and stands the player under it; does nothing
// when the main camera has no camera follow. Fits the scenario runner's aim hook.
void aim_player(vb::World& world, const vb::Vec3& eye, const vb::Vec3& target);
