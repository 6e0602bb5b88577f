#pragma once

namespace vb {
class Node;
class World;
}  // namespace vb

namespace vb::game {

// The high-contrast marks on the screen canvas: the centre dot of `movement` and the ticks of
// the repair checklist.
void add_contrast_marks(World& world, Node& canvas, Node& movement, Node& checklist);

}  // namespace vb::game
