#pragma once
#include "engine/core/behaviour.h"

namespace vb {

// Clips the drawing and the pointer hits of everything below its node to the node's rectangle:
// a game field whose pieces scroll in from beyond its edges.
class ClipArea : public Behaviour {};

}  // namespace vb
