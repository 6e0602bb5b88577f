// Text at many sizes (a label growing in a tween asks for a new one every frame) keeps only a
// few font faces open, and a face closed and opened again measures as before.
#include <gtest/gtest.h>

#include <map>

#include "render/text_renderer.h"

namespace vb::render {
namespace {

TEST(TextRendererTest, ManySizesKeepFewFacesOpenAndMeasureTheSameWhenOpenedAgain) {
    TextRenderer text;
    if (!text.open()) GTEST_SKIP() << "no font on this machine";
    std::map<int, float> widths;
    for (int size = 10; size < 90; ++size) widths[size] = text.measure("Voltbench", size);
    EXPECT_LE(text.open_fonts(), 8u) << "every size asked for stays open";
    EXPECT_GT(widths[80], widths[20] * 3.0f) << "sizes were not told apart";
    for (const auto& [size, width] : widths) EXPECT_EQ(text.measure("Voltbench", size), width) << "size " << size;
    // The styles are faces of their own.
    EXPECT_NE(text.measure("Voltbench", 40, kBold), text.measure("Voltbench", 40));
}

}  // namespace
}  // namespace vb::render
