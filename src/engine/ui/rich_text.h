#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace vb {

enum TextStyle : int { kTextRegular = 0, kTextBold = 1, kTextItalic = 2 };

// A piece of text with one style. Colour and size are absent (has_* false) where the label's
// own colour and size apply.
struct TextRun {
    std::string text;  // UTF-8, tags removed; may hold '\n'
    int style = kTextRegular;
    bool has_color = false;
    Vec4 color{1.0f};
    bool has_size = false;
    float size = 0.0f;  // canvas units
};

struct RichText {
    std::vector<TextRun> runs;
    int visible_count = 0;  // characters (code points) without tags, line breaks included
};

// Tags: <b> </b>, <i> </i>, <color=#RRGGBB> <color=#RRGGBBAA> <color=name> </color>,
// <size=N> </size>. Tags nest. Anything that is not a well-formed known tag is plain text.
// With rich text off the whole string is one plain run.
void parse_rich_text(std::string_view source, bool rich, RichText& out);
RichText parse_rich_text(std::string_view source, bool rich = true);
// Characters a reader sees, tags excluded.
int visible_length(std::string_view source, bool rich = true);
// The longest leading part of `source` that shows `visible` characters; tags are never cut and
// tags right after the last shown character are kept, so closing tags stay balanced.
std::string_view visible_prefix(std::string_view source, int visible, bool rich = true);

int utf8_length(std::string_view s);
// Byte offset of the code point `index` (s.size() when past the end).
std::size_t utf8_offset(std::string_view s, int index);
// Whether `s` is well-formed UTF-8 (no stray, overlong, surrogate or out-of-range sequences).
bool utf8_valid(std::string_view s);
// `s` with every ill-formed sequence replaced by U+FFFD, so it can be shown and stored safely.
std::string utf8_repaired(std::string_view s);

// Measures text for layout. The renderer plugs in the real font; the default gives every
// character the same advance so layout and wrapping also work headless.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Width in pixels of `utf8` at `pixel_size` in `style`.
    virtual float advance(std::string_view utf8, float pixel_size, int style) const = 0;
    virtual float line_height(float pixel_size) const = 0;
};

class FixedAdvanceMeasurer final : public TextMeasurer {
public:
    // Advance and line height as fractions of the pixel size.
    explicit FixedAdvanceMeasurer(float advance = 0.5f, float line = 1.2f) : advance_(advance), line_(line) {}
    float advance(std::string_view utf8, float pixel_size, int style) const override;
    float line_height(float pixel_size) const override { return pixel_size * line_; }

private:
    float advance_;
    float line_;
};

const TextMeasurer& default_text_measurer();

}  // namespace vb
