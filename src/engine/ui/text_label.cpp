#include "engine/ui/text_label.h"

#include <algorithm>

#include "engine/core/node.h"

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

bool is_space(char c) { return c == ' ' || c == '\t'; }

}  // namespace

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

    // Returns the width the piece adds to the line. A piece joined to the run before it is
    // measured with it: a run is drawn as one image, and the sum of its pieces' widths can fall
    // short of the whole (kerning, tabs), which would let a long line run past its edge.
    auto place_piece = [&](std::string_view piece, const TextRun& run, float px, float width) -> float {
        const Vec4 color = run.has_color ? run.color * Vec4(1, 1, 1, label.color().a) : label.color();
        const int style = run.style | label.style();
        if (used > line.first_run) {
            PlacedRun& last = out.runs[used - 1];
            if (last.style == style && last.pixel_size == px && last.color == color) {
                last.text.append(piece.data(), piece.size());
                const float whole = measurer.advance(last.text, px, style);
                const float added = whole - last.width;
                last.width = whole;
                return added;
            }
        }
        if (used == out.runs.size()) out.runs.emplace_back();
        PlacedRun& r = out.runs[used++];
        r.text.assign(piece.data(), piece.size());
        r.position = Vec2(line.width, y);
        r.width = width;
        r.pixel_size = px;
        r.style = style;
        r.color = color;
        return width;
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
            const float width = measurer.advance(piece, px, style);
            i = end;
            if (space) {
                if (line.width == 0.0f && line.wrapped) continue;  // no leading blanks after a wrap; an indent stays
                const float added = place_piece(piece, run, px, width);
                line.width += added;
                line.trailing_space += added;
                line.height = std::max(line.height, measurer.line_height(px));
                continue;
            }
            // What the word adds where it joins the run before it, measured as it will be drawn.
            float adds = width;
            if (used > line.first_run) {
                const PlacedRun& last = out.runs[used - 1];
                const int piece_style = run.style | label.style();
                if (last.style == piece_style && last.pixel_size == px) {
                    out.probe.assign(last.text);
                    out.probe.append(piece.data(), piece.size());
                    adds = measurer.advance(out.probe, px, piece_style) - last.width;
                }
            }
            // The blanks before the word stay between the words if it fits, so they count.
            if (label.wrapping() && line.width > 0.0f && line.width + adds > max_width + 0.01f &&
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
            }
            line.width += place_piece(piece, run, px, width);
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
