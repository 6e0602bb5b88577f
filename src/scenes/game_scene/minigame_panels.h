#pragma once
// The three arcade games of the user PC's desktop, each on a panel of its own. A panel fills its
// parent; its play field is the 1280x720 reference area, centred, and clips what scrolls in.
// Each builder returns its panel, hidden: the desktop's launcher shows it.

namespace vb {
class Node;
class World;
}  // namespace vb

namespace vb::game {

// The bird's frames, hurdles, bricks, bubbles: drawn once per world on first use.
void draw_minigame_pictures(World& world);

Node& build_flappy_panel(World& world, Node& parent);
Node& build_breaker_panel(World& world, Node& parent);
Node& build_bubble_panel(World& world, Node& parent);
// All three as children 0, 1 and 2 of `container`, the launcher's order.
void build_minigame_panels(World& world, Node& container);

}  // namespace vb::game
