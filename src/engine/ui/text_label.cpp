#include "engine/ui/text_label.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/ui/text_catalogue.h"

namespace vb {

namespace {

struct LineState {
    std::size_t first_run = 0;
    float width = 0.0f;
    float height = 0.0f;
    float trailing_space = 0.0f;  // width of spaces at the end of the line, not counted for alignment
    bool wrapped = false;         // begun by a wrap rather than by a line break
};

float align_x(TextAlign a) {
    switch (a) {
        case TextAlign::TopLeft:
        case TextAlign::Left:
        case TextAlign::BottomLeft:
            return 0.0f;
        case TextAlign::Top:
        case TextAlign::Center:
        case TextAlign::Bottom:
            return 0.5f;
        default:
            return 1.0f;
    }
}

float align_y(TextAlign a) {
    switch (a) {
        case TextAlign::TopLeft:
        case TextAlign::Top:
        case TextAlign::TopRight:
            return 0.0f;
        case TextAlign::Left:
        case TextAlign::Center:
        case TextAlign::Right:
            return 0.5f;
        default:
            return 1.0f;
    }
}

// Testing single bytes works on UTF-8 because no byte of a multi-byte character equals a space or
// tab.
bool is_space(char c) { return c == ' ' || c == '\t'; }

}  // namespace

void TextLabel::set_text_id(std::string_view id) {
    text_id_.assign(id.data(), id.size());
    resolve_text();
}

void TextLabel::resolve_text() {
    if (text_id_.empty() || !attached()) return;
    text_ = tr(world(), text_id_);
}

void layout_text(const TextLabel& label, const TextMeasurer& measurer, TextLayout& out) {
    const UiFrame frame = ui_frame(label.node());
    layout_text(label, frame.unturned_screen(), frame.pixels_per_unit * frame.scale().y, measurer, out);
}

void layout_text(const TextLabel& label, const Rect& screen, float pixels_per_unit, const TextMeasurer& measurer,
                 TextLayout& out) {
    parse_rich_text(label.text(), label.rich_text(), out.scratch);
    std::size_t used = 0;

    const float max_width = screen.w;
    const float base_px = label.font_size() * pixels_per_unit;
    float y = 0.0f;
    float block_width = 0.0f;
    int lines = 0;
    LineState line;
    line.height = measurer.line_height(base_px);

    // The run a piece of this look joins: the line's last one, when it looks the same.
    auto joined_run = [&](float px, int style, const Vec4& color) -> PlacedRun* {
        if (used <= line.first_run) return nullptr;
        PlacedRun& last = out.runs[used - 1];
        return last.style == style && last.pixel_size == px && last.color == color ? &last : nullptr;
    };
    // The width a piece adds to the line where it would go now. A run is drawn as one image, and
    // the sum of its pieces' widths can fall short of the whole (kerning, tabs), which would let a
    // long line run past its edge: a piece that joins a run is measured with it.
    auto width_added = [&](std::string_view piece, float px, int style, const Vec4& color) -> float {
        const PlacedRun* last = joined_run(px, style, color);
        if (!last) return measurer.advance(piece, px, style);
        out.probe.assign(last->text);
        out.probe.append(piece.data(), piece.size());
        return measurer.advance(out.probe, px, style) - last->width;
    };
    auto place_piece = [&](std::string_view piece, float px, int style, const Vec4& color, float added) {
        if (PlacedRun* last = joined_run(px, style, color)) {
            last->text.append(piece.data(), piece.size());
            last->width += added;
            return;
        }
        if (used == out.runs.size()) out.runs.emplace_back();
        PlacedRun& r = out.runs[used++];
        r.text.assign(piece.data(), piece.size());
        r.position = Vec2(line.width, y);
        r.width = added;
        r.pixel_size = px;
        r.style = style;
        r.color = color;
    };
    // Closes the current line: aligns its runs horizontally and moves down.
    auto finish_line = [&]() {
        const float w = line.width - line.trailing_space;
        const float shift = (max_width - w) * align_x(label.alignment());
        for (std::size_t k = line.first_run; k < used; ++k) {
            out.runs[k].position.x += shift;
            out.runs[k].line_height = line.height;
        }
        block_width = std::max(block_width, w);
        y += line.height;
        ++lines;
        line = LineState{used, 0.0f, measurer.line_height(base_px), 0.0f};
    };

    for (const TextRun& run : out.scratch.runs) {
        const float px = run.has_size ? run.size * pixels_per_unit : base_px;
        const int style = run.style | label.style();
        const Vec4 color = run.has_color ? run.color * Vec4(1, 1, 1, label.color().a) : label.color();
        const std::string_view text = run.text;
        std::size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '\n') {
                finish_line();
                ++i;
                continue;
            }
            std::size_t end = i;
            const bool space = is_space(text[i]);
            while (end < text.size() && text[end] != '\n' && is_space(text[end]) == space) ++end;
            const std::string_view piece = text.substr(i, end - i);
            i = end;
            if (space) {
                if (line.width == 0.0f && line.wrapped) continue;  // no leading blanks after a wrap; an indent stays
                const float added = width_added(piece, px, style, color);
                place_piece(piece, px, style, color, added);
                line.width += added;
                line.trailing_space += added;
                line.height = std::max(line.height, measurer.line_height(px));
                continue;
            }
            float added = width_added(piece, px, style, color);
            // The blanks before the word stay between the words if it fits, so they count.
            if (label.wrapping() && line.width > 0.0f && line.width + added > max_width + 0.01f &&
                line.width - line.trailing_space > 0.0f) {
                // Drop the blanks that ended the line, then wrap.
                while (used > line.first_run && line.trailing_space > 0.0f) {
                    PlacedRun& last = out.runs[used - 1];
                    std::size_t keep = last.text.size();
                    while (keep > 0 && is_space(last.text[keep - 1])) --keep;
                    last.text.resize(keep);
                    const float trimmed = measurer.advance(last.text, last.pixel_size, last.style);
                    const float cut = last.width - trimmed;
                    last.width = trimmed;
                    line.width -= cut;
                    line.trailing_space = std::max(0.0f, line.trailing_space - cut);
                    if (last.text.empty())
                        --used;
                    else
                        break;
                }
                line.trailing_space = 0.0f;
                finish_line();
                line.wrapped = true;
                added = width_added(piece, px, style, color);  // the first on its line now
            }
            place_piece(piece, px, style, color, added);
            line.width += added;
            line.trailing_space = 0.0f;
            line.height = std::max(line.height, measurer.line_height(px));
        }
    }
    finish_line();
    out.runs.resize(used);
    out.line_count = lines;
    out.size = Vec2(block_width, y);

    const float top = screen.y + (screen.h - y) * align_y(label.alignment());
    for (PlacedRun& r : out.runs) {
        r.position.x += screen.x;
        r.position.y += top;
    }
}

}  // namespace vb
