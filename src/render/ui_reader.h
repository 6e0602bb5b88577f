#pragma once
#include <vector>

#include "render/frame.h"

namespace vb {
class World;
}

namespace vb::render {

class TextRenderer;
class TextureCache;

// Turns every active canvas, in sorting order, into UI rectangles.
class UiReader {
public:
    void read(World& world, TextureCache& textures, TextRenderer& text, std::vector<UiDraw>& out);
};

}  // namespace vb::render
