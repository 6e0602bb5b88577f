#pragma once

namespace vb {
class Node;
class World;
}  // namespace vb

namespace vb::game {

// Their bold pictures, made with the rest of the game scene's.
void draw_contrast_pictures(World& world);

// The high-contrast marks on the screen canvas: the centre dot of `movement` and the ticks of
// the repair checklist.
void add_contrast_marks(World& world, Node& canvas, Node& movement, Node& checklist);

}  // namespace vb::game
