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

bool is_space(char c) { return c == ' ' || c == '\t'; }

void lay_out(const TextLabel& label, float max_width, float pixels_per_unit, const TextMeasurer& measurer,
             TextLayout& out);

}  // namespace

void TextLabel::set_text_id(std::string_view id) {
    text_id_.assign(id.data(), id.size());
    text_args_.clear();
    resolve_text();
}

void TextLabel::set_text_format(std::string_view id, std::initializer_list<std::string_view> args) {
    text_id_.assign(id.data(), id.size());
    text_args_.assign(args.begin(), args.end());
    resolve_text();
}

void TextLabel::resolve_text() {
    if (text_id_.empty() || !attached()) return;
    const std::string& pattern = tr(world(), text_id_);
    if (text_args_.empty()) {
        text_ = pattern;
        return;
    }
    // At most ten places; more arguments than places are left over.
    std::string_view args[10];
    const std::size_t n = std::min<std::size_t>(text_args_.size(), 10);
    for (std::size_t i = 0; i < n; ++i) args[i] = text_args_[i];
    text_.clear();
    append_format(text_, pattern, std::span<const std::string_view>(args, n));
}

void layout_text(const TextLabel& label, const TextMeasurer& measurer, TextLayout& out) {
    const UiFrame frame = ui_frame(label.node());
    layout_text(label, frame.unturned_screen(), frame.pixels_per_unit * frame.scale().y, measurer, out);
}

namespace {

// Lays the text out on lines `max_width` wide from the block's top-left, each line aligned.
void lay_out(const TextLabel& label, float max_width, float pixels_per_unit, const TextMeasurer& measurer,
             TextLayout& out) {
    parse_rich_text(label.text(), label.rich_text(), out.scratch);
    std::size_t used = 0;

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
}

// What the block's lines need of the rectangle's height: the last line's gap below its letters
// may hang out.
float needed_height(const TextLayout& out, float base_px, const TextMeasurer& measurer) {
    return out.size.y - std::max(0.0f, measurer.line_height(base_px) - base_px);
}

bool fits(const TextLayout& out, const Rect& screen, float base_px, const TextMeasurer& measurer) {
    constexpr float kSlack = 0.5f;  // a rounding's worth
    return out.size.x <= screen.w + kSlack && needed_height(out, base_px, measurer) <= screen.h + kSlack;
}

// Re-aligns the runs of one line after it was trimmed.
void realign_line(TextLayout& out, std::size_t first, std::size_t end, float max_width, TextAlign align) {
    if (first >= end) return;
    float width = 0.0f;
    for (std::size_t k = first; k < end; ++k) width += out.runs[k].width;
    float x = (max_width - width) * align_x(align);
    for (std::size_t k = first; k < end; ++k) {
        out.runs[k].position.x = x;
        x += out.runs[k].width;
    }
}

// Shortens the line of runs [first, end) until it and an ellipsis fit `max_width`, and ends it in
// the ellipsis. Returns the new end.
std::size_t end_in_ellipsis(TextLayout& out, std::size_t first, std::size_t end, float max_width,
                            const TextMeasurer& measurer) {
    static constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
    const auto line_width = [&] {
        float w = 0.0f;
        for (std::size_t k = first; k < end; ++k) w += out.runs[k].width;
        return w;
    };
    while (end > first) {
        PlacedRun& last = out.runs[end - 1];
        const float room = max_width - (line_width() - last.width);
        const float dots = measurer.advance(kEllipsis, last.pixel_size, last.style);
        // Letters off the end, one at a time, then the blanks before the cut.
        while (!last.text.empty() && last.width + dots > room) {
            std::size_t cut = last.text.size() - 1;
            while (cut > 0 && (static_cast<unsigned char>(last.text[cut]) & 0xC0) == 0x80) --cut;
            last.text.resize(cut);
            while (!last.text.empty() && is_space(last.text.back())) last.text.pop_back();
            last.width = measurer.advance(last.text, last.pixel_size, last.style);
        }
        if (!last.text.empty() || end - 1 == first) {
            last.text.append(kEllipsis);
            last.width = measurer.advance(last.text, last.pixel_size, last.style);
            return end;
        }
        --end;  // nothing of this run is left: the ellipsis goes on the one before
    }
    return end;
}

// The text at its smallest size still does not fit: keep the lines the height has room for and
// end the last one kept, and any too wide, in an ellipsis.
void cut_to_fit(const TextLabel& label, const Rect& screen, float base_px, const TextMeasurer& measurer,
                TextLayout& out) {
    const float gap = std::max(0.0f, measurer.line_height(base_px) - base_px);
    std::size_t kept = 0;
    std::size_t first = 0;
    int lines = 0;
    float height = 0.0f;
    float block_width = 0.0f;
    const std::size_t count = out.runs.size();
    while (first < count) {
        std::size_t end = first;
        const float top = out.runs[first].position.y;
        while (end < count && out.runs[end].position.y == top) ++end;
        const float line_height = out.runs[first].line_height;
        const bool room_below = top + line_height - gap <= screen.h + 0.5f;
        const bool last_line =
            end == count || !room_below || top + line_height + out.runs[end].line_height - gap > screen.h + 0.5f;
        if (!room_below && lines > 0) break;
        // Runs move down over the ones dropped before them: lines stay in their places.
        for (std::size_t k = first; k < end; ++k) out.runs[kept + k - first] = out.runs[k];
        std::size_t line_end = kept + (end - first);
        float width = 0.0f;
        for (std::size_t k = kept; k < line_end; ++k) width += out.runs[k].width;
        if (width > screen.w + 0.5f || (last_line && end < count)) {
            line_end = end_in_ellipsis(out, kept, line_end, screen.w, measurer);
            realign_line(out, kept, line_end, screen.w, label.alignment());
            width = 0.0f;
            for (std::size_t k = kept; k < line_end; ++k) width += out.runs[k].width;
        }
        block_width = std::max(block_width, std::min(width, screen.w));
        height = top + line_height;
        ++lines;
        kept = line_end;
        first = end;
        if (last_line) break;
    }
    out.runs.resize(kept);
    out.line_count = lines;
    out.size = Vec2(block_width, height);
    out.cut = true;
}

}  // namespace

void layout_text(const TextLabel& label, const Rect& screen, float pixels_per_unit, const TextMeasurer& measurer,
                 TextLayout& out) {
    const float base_px = label.font_size() * pixels_per_unit;
    out.fit_scale = 1.0f;
    out.cut = false;
    lay_out(label, screen.w, pixels_per_unit, measurer, out);
    // A rectangle with no room at all (a panel growing from nothing) draws nothing worth fitting.
    const bool fitted = screen.w <= 1.0f || screen.h <= 1.0f || fits(out, screen, base_px, measurer);
    if (!fitted) {
        const float smallest = std::min(1.0f, label.min_font_size() / std::max(label.font_size(), 1e-3f));
        lay_out(label, screen.w, pixels_per_unit * smallest, measurer, out);
        if (!fits(out, screen, base_px * smallest, measurer)) {
            out.fit_scale = smallest;
            cut_to_fit(label, screen, base_px * smallest, measurer, out);
        } else {
            // The largest size that fits, to a few percent: a handful of layouts, once per change.
            float lo = smallest, hi = 1.0f;
            for (int step = 0; step < 5; ++step) {
                const float mid = 0.5f * (lo + hi);
                lay_out(label, screen.w, pixels_per_unit * mid, measurer, out);
                (fits(out, screen, base_px * mid, measurer) ? lo : hi) = mid;
            }
            out.fit_scale = lo;
            lay_out(label, screen.w, pixels_per_unit * lo, measurer, out);
        }
    }
    const float top = screen.y + (screen.h - out.size.y) * align_y(label.alignment());
    for (PlacedRun& r : out.runs) {
        r.position.x += screen.x;
        r.position.y += top;
    }
}

}  // namespace vb
