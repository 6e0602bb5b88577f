#pragma once

namespace vb {
class World;
}

namespace vb::game {

// "Showcase": a small fixed scene that shows everything the renderer draws — lit boxes on a
// floor, a see-through box in front of a coloured one, an emissive box under bloom, a textured
// box, the particle marker, and the UI fixture with one of every control.
void register_showcase_scene(World& world);

}  // namespace vb::game
