#include "render/ui_reader.h"

namespace vb::render {

void UiReader::read(World&, TextureCache&, TextRenderer&, std::vector<UiDraw>& out) { out.clear(); }

}  // namespace vb::render
