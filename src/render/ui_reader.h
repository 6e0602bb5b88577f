#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/rich_text.h"
#include "engine/ui/text_label.h"
#include "render/frame.h"

namespace vb {
struct Picture;
class Canvas;
class Node;
class World;
struct UiFrame;
}  // namespace vb

namespace vb::render {

class TextRenderer;
class TextureCache;

// Layout measures with the same font, sizes and styles that the text is drawn with.
class TtfMeasurer final : public TextMeasurer {
public:
    explicit TtfMeasurer(TextRenderer& text) : text_(&text) {}
    float advance(std::string_view utf8, float pixel_size, int style) const override;
    float line_height(float pixel_size) const override;

private:
    TextRenderer* text_;
};

// Turns every active canvas, lowest sorting order first (scene order among equals), into UI
// rectangles: each node's images and labels in tree order, children after their parent.
class UiReader {
public:
    void read(World& world, TextureCache& textures, TextRenderer& text, std::vector<UiDraw>& out);

private:
    struct CanvasEntry {
        Canvas* canvas;
        int order;
        int index;
    };
    void find_canvases(Node& node);
    void draw_node(Node& node, bool is_canvas_root);
    void draw_label(const TextLabel& label, const Vec4& clip);
    void draw_caret(const TextLabel& label, const Vec4& clip);
    // Pushes the image's rectangle, or the parts of it around the active cut-out.
    void push_around_hole(const UiDraw& d);
    // Pushes the nine pieces of a sliced picture, each around the cut-out.
    // `centre_covers`: the picture is opaque between its borders and the image is drawn solid.
    void push_sliced(const UiDraw& d, const Node& node, float border_units, const Picture& picture, bool centre_covers);

    std::vector<CanvasEntry> canvases_;
    TextureCache* textures_ = nullptr;
    TextRenderer* text_ = nullptr;
    std::vector<UiDraw>* out_ = nullptr;
    World* world_ = nullptr;
    // Labels keep their layout while nothing that shapes it changes: laying text out measures
    // every word with the font, which costs more than drawing it.
    struct CachedLabel {
        std::string text;
        Rect screen;
        float pixels_per_unit = 0.0f;
        float font_size = 0.0f;
        float min_font_size = 0.0f;
        TextAlign alignment = TextAlign::Center;
        bool wrapping = false;
        bool rich = false;
        int style = 0;
        Vec4 colour{0.0f};
        TextLayout layout;
        std::uint64_t last_used = 0;
    };
    const TextLayout& layout_of(const TextLabel& label, const UiFrame& frame);
    std::unordered_map<const TextLabel*, CachedLabel> labels_;
    std::uint64_t frame_ = 0;
    bool has_hole_ = false;
    const Node* hole_target_ = nullptr;  // drawn whole, though it sits in the hole
    Vec4 hole_{0.0f};                    // x, y, w, h of the cut-out that the current subtree is drawn around
};

}  // namespace vb::render
