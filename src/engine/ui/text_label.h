#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/rich_text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_visual.h"

namespace vb {

// The id of a text in the catalogue ("title.tap_to_play"), as opposed to a text shown as it is.
struct TextId {
    std::string_view id;
};

// What a label is given to show: a text as it stands, or the id of a catalogue text that follows
// the language.
struct LabelText {
    LabelText(std::string shown) : text(std::move(shown)) {}
    LabelText(const char* shown) : text(shown) {}
    LabelText(TextId text_id) : id(text_id.id) {}
    bool empty() const { return text.empty() && id.empty(); }

    std::string text;
    std::string id;
};

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// A text in the node's rectangle: a string with '\n' line breaks and, with rich text on (the
// default), the tags of parse_rich_text. The font size is in canvas units.
class TextLabel : public UiVisual {
public:
    TextLabel() = default;
    explicit TextLabel(std::string text, float font_size = 24.0f) : text_(std::move(text)), font_size_(font_size) {}

    const std::string& text() const { return text_; }
    // A text as it stands; the label stops following a text id.
    void set_text(std::string_view text) {
        text_.assign(text.data(), text.size());
        text_id_.clear();
    }
    // The catalogue's text of `id` in the world's language, read again whenever the language
    // changes. Resolved at once when the label is on a node, else when it is created.
    void set_text_id(std::string_view id);
    const std::string& text_id() const { return text_id_; }
    // Either of the two above, as `text` says.
    void show(const LabelText& text) {
        if (text.id.empty()) {
            set_text(std::string_view(text.text));
        } else {
            set_text_id(text.id);
        }
    }
    // Reads the text of the label's id again; nothing for a label that shows a text as it stands.
    void resolve_text();
    float font_size() const { return font_size_; }
    void set_font_size(float size) { font_size_ = size; }
    TextAlign alignment() const { return alignment_; }
    void set_alignment(TextAlign a) { alignment_ = a; }
    bool wrapping() const { return wrapping_; }
    void set_wrapping(bool on) { wrapping_ = on; }
    bool rich_text() const { return rich_text_; }
    void set_rich_text(bool on) { rich_text_ = on; }
    int style() const { return style_; }  // base style, TextStyle bits
    void set_style(int style) { style_ = style; }
    // A text cursor drawn after the last character (a text field sets it while it is edited).
    bool caret_shown() const { return caret_shown_; }
    void set_caret_shown(bool on) { caret_shown_ = on; }

    // Characters a reader sees, tags excluded.
    int visible_count() const { return visible_length(text_, rich_text_); }

protected:
    void on_created() override { resolve_text(); }

private:
    std::string text_;
    std::string text_id_;
    float font_size_ = 24.0f;
    TextAlign alignment_ = TextAlign::Center;
    bool wrapping_ = true;
    bool rich_text_ = true;
    int style_ = kTextRegular;
    bool caret_shown_ = false;
};

// A label laid out in screen pixels: runs of one style placed on lines.
struct PlacedRun {
    std::string text;
    Vec2 position{0.0f};  // top-left of the run's line box, pixels
    float width = 0.0f;
    float line_height = 0.0f;  // of the line the run sits on
    float pixel_size = 0.0f;
    int style = kTextRegular;
    Vec4 color{1.0f};
};

struct TextLayout {
    std::vector<PlacedRun> runs;
    int line_count = 0;
    Vec2 size{0.0f};    // of the text block, pixels
    RichText scratch;   // reused between layouts
    std::string probe;  // a line's last run with the next word, measured before it is placed
};

// Lays the label out in its screen rectangle. `out` keeps its storage between calls.
void layout_text(const TextLabel& label, const TextMeasurer& measurer, TextLayout& out);
void layout_text(const TextLabel& label, const Rect& screen, float pixels_per_unit, const TextMeasurer& measurer,
                 TextLayout& out);

}  // namespace vb
