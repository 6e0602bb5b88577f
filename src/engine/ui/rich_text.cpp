/*
 * Splits tagged UTF-8 label text into styled runs, and counts or cuts that text by the characters
 * a reader sees. The run parser, visible_length and visible_prefix all recognise tags through
 * read_tag, so they agree on what is a tag and what is plain text. Characters are code points,
 * counted by skipping continuation bytes. A separate pair of functions checks or repairs UTF-8
 * through utf8_sequence; the parser itself does not call them. The fixed-advance measurer gets its
 * widths from the same character count.
 */
#include "engine/ui/rich_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>

namespace vb {

namespace {

enum class TagKind { None, Bold, BoldEnd, Italic, ItalicEnd, Color, ColorEnd, Size, SizeEnd };

// With kind None the length stays 0, so callers must test the kind before skipping ahead. The
// colour and size mean something only for Color and Size.
struct Tag {
    TagKind kind = TagKind::None;
    std::size_t length = 0;  // bytes, brackets included
    Vec4 color{1.0f};
    float size = 0.0f;
};

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The accepted sizes, 7 and 9, count the leading '#', which the caller has already checked. `out`
// is written only on success.
bool parse_hex_color(std::string_view v, Vec4& out) {
    if (v.size() != 7 && v.size() != 9) return false;
    // Alpha starts at 1 and stays there for the six-digit form.
    float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < (v.size() - 1) / 2; ++i) {
        const int hi = hex_digit(v[1 + 2 * i]);
        const int lo = hex_digit(v[2 + 2 * i]);
        if (hi < 0 || lo < 0) return false;
        // Two digits make one byte: "80" gives 8 * 16 + 0 = 128, so about 0.502.
        c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = Vec4(c[0], c[1], c[2], c[3]);
    return true;
}

bool named_color(std::string_view name, Vec4& out) {
    struct Named {
        std::string_view name;
        Vec4 color;
    };
    static const std::array<Named, 12> kNames{{
        {"black", {0, 0, 0, 1}},
        {"white", {1, 1, 1, 1}},
        {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},
        {"lime", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
    }};
    for (const Named& n : kNames) {
        if (n.name == name) {
            out = n.color;
            return true;
        }
    }
    return false;
}

// Strips one pair of matching quotes. A lone or mismatched quote stays in the value, which then
// fails to parse and leaves the tag as plain text.
std::string_view unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// The tag starting at source[pos] ('<'), or a tag of kind None when the text there is no tag.
Tag read_tag(std::string_view source, std::size_t pos) {
    Tag tag;
    // The body runs to the first '>', even across another '<'. In "1 < 2 <b>" the first body is "
    // 2 <b", which matches nothing; the caller then tries the later "<b>" on its own.
    const std::size_t close = source.find('>', pos + 1);
    if (close == std::string_view::npos) return tag;
    const std::string_view body = source.substr(pos + 1, close - pos - 1);
    const std::size_t length = close - pos + 1;
    auto simple = [&](TagKind k) {
        tag.kind = k;
        tag.length = length;
        return tag;
    };
    // Bodies are compared exactly, so "<B>" and "< b>" are plain text.
    if (body == "b") return simple(TagKind::Bold);
    if (body == "/b") return simple(TagKind::BoldEnd);
    if (body == "i") return simple(TagKind::Italic);
    if (body == "/i") return simple(TagKind::ItalicEnd);
    if (body == "/color") return simple(TagKind::ColorEnd);
    if (body == "/size") return simple(TagKind::SizeEnd);
    if (body.starts_with("color=")) {
        const std::string_view v = unquote(body.substr(6));
        Vec4 c;
        if ((v.starts_with('#') && parse_hex_color(v, c)) || named_color(v, c)) {
            tag.color = c;
            return simple(TagKind::Color);
        }
        return tag;
    }
    if (body.starts_with("size=")) {
        const std::string_view v = unquote(body.substr(5));
        float size = 0.0f;
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
        // The number must use up the whole value and be positive: "12" is accepted, while "12px",
        // "0" and "-3" leave the tag as plain text.
        if (ec == std::errc() && end == v.data() + v.size() && size > 0.0f) {
            tag.size = size;
            return simple(TagKind::Size);
        }
        return tag;
    }
    return tag;
}

// Continuation bytes have the bit form 10xxxxxx; any other byte starts a character.
bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Limits how many nested colours and sizes are stored, not how deep the tags may nest.
constexpr int kMaxDepth = 16;

}  // namespace

// Counts the bytes that start a character: "é" is the two bytes C3 A9 and counts as 1. Nothing is
// validated, so stray continuation bytes add nothing.
int utf8_length(std::string_view s) {
    int n = 0;
    for (char c : s) n += is_continuation(c) ? 0 : 1;
    return n;
}

namespace {

// Length of the well-formed sequence starting at s[i], or 0 when it is ill-formed.
std::size_t utf8_sequence(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) return 1;
    std::size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    // C0 and C1 are left out because they could only begin overlong forms.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3;
        if (b0 == 0xE0) lo = 0xA0;  // overlong
        if (b0 == 0xED) hi = 0x9F;  // surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
        if (b0 == 0xF0) lo = 0x90;  // overlong
        if (b0 == 0xF4) hi = 0x8F;  // past U+10FFFF
    } else {
        return 0;
    }
    // Must come before the reads below, which would run past the end on a sequence cut short.
    if (i + n > s.size()) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    // Only the second byte has a narrowed range; later ones may be any continuation byte.
    for (std::size_t k = 2; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    }
    return n;
}

}  // namespace

bool utf8_valid(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = utf8_sequence(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// After a bad byte the scan moves on by just one, so a good character right behind it survives.
// The bytes E2 82 41 give two replacement characters and then "A".
std::string utf8_repaired(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = utf8_sequence(s, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";  // U+FFFD, one per bad byte
            ++i;
        } else {
            out.append(s.data() + i, n);
            i += n;
        }
    }
    return out;
}

// Finds the byte where the character with this zero-based index starts: in "éa" index 1 gives 2. A
// negative index matches nothing and gives s.size().
std::size_t utf8_offset(std::string_view s, int index) {
    int n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (is_continuation(s[i])) continue;
        if (n == index) return i;
        ++n;
    }
    return s.size();
}

void parse_rich_text(std::string_view source, bool rich, RichText& out) {
    // Runs filled by this call. `out` may come in with runs from an earlier parse; their slots are
    // overwritten in order, which saves allocations when the same object is parsed into again.
    std::size_t used = 0;
    int bold = 0;
    int italic = 0;
    std::array<Vec4, kMaxDepth> colors{};
    // The depth can exceed kMaxDepth, so indexing with it needs a bound.
    int color_depth = 0;
    std::array<float, kMaxDepth> sizes{};
    int size_depth = 0;
    out.visible_count = 0;

    // Starts a new run when the style changed since the last one.
    auto current_run = [&]() -> TextRun& {
        // Bold and italic are counters, so in "<b><b>x</b>y</b>" the y is still bold.
        const int style = (bold > 0 ? kTextBold : 0) | (italic > 0 ? kTextItalic : 0);
        const bool has_color = color_depth > 0;
        // Past the depth limit the deepest stored colour applies. The white used without a colour
        // is a filler, which has_color marks as absent.
        const Vec4 color = has_color ? colors[std::min(color_depth, kMaxDepth) - 1] : Vec4(1.0f);
        const bool has_size = size_depth > 0;
        const float size = has_size ? sizes[std::min(size_depth, kMaxDepth) - 1] : 0.0f;
        // Styles are compared when text arrives, not when a tag is read, so "a<b></b>b" yields the
        // single run "ab". It also joins the pieces around a '<' that was no tag.
        if (used > 0) {
            TextRun& last = out.runs[used - 1];
            if (last.style == style && last.has_color == has_color && (!has_color || last.color == color) &&
                last.has_size == has_size && (!has_size || last.size == size)) {
                return last;
            }
        }
        if (used == out.runs.size()) out.runs.emplace_back();
        TextRun& run = out.runs[used++];
        // A reused slot still holds its old text and style, so every field is set again.
        run.text.clear();
        run.style = style;
        run.has_color = has_color;
        run.color = color;
        run.has_size = has_size;
        run.size = size;
        return run;
    };

    std::size_t i = 0;
    while (i < source.size()) {
        if (rich && source[i] == '<') {
            const Tag tag = read_tag(source, i);
            if (tag.kind != TagKind::None) {
                switch (tag.kind) {
                    case TagKind::Bold:
                        ++bold;
                        break;
                    case TagKind::BoldEnd:
                        // An end tag without a start is swallowed and changes nothing; a negative
                        // count would cancel a later start tag.
                        bold = std::max(0, bold - 1);
                        break;
                    case TagKind::Italic:
                        ++italic;
                        break;
                    case TagKind::ItalicEnd:
                        italic = std::max(0, italic - 1);
                        break;
                    case TagKind::Color:
                        // A colour nested too deep is not stored but still counted, so its end tag
                        // closes it and not an outer colour.
                        if (color_depth < kMaxDepth) colors[color_depth] = tag.color;
                        ++color_depth;
                        break;
                    case TagKind::ColorEnd:
                        color_depth = std::max(0, color_depth - 1);
                        break;
                    case TagKind::Size:
                        if (size_depth < kMaxDepth) sizes[size_depth] = tag.size;
                        ++size_depth;
                        break;
                    case TagKind::SizeEnd:
                        size_depth = std::max(0, size_depth - 1);
                        break;
                    case TagKind::None:
                        break;
                }
                i += tag.length;
                continue;
            }
        }
        // Plain text up to the next possible tag.
        std::size_t end = rich ? source.find('<', i + 1) : std::string_view::npos;
        // The search starts one byte after i, so a '<' that opened no tag is taken as text and the
        // loop moves forward.
        if (end == std::string_view::npos) end = source.size();
        const std::string_view piece = source.substr(i, end - i);
        current_run().text.append(piece.data(), piece.size());
        // Pieces end only at a '<' or at the end of the source, so a cut never falls inside a
        // well-formed character.
        out.visible_count += utf8_length(piece);
        i = end;
    }
    // Drops runs left over from an earlier parse. A source that is empty or holds only tags ends
    // with no runs.
    out.runs.resize(used);
}

RichText parse_rich_text(std::string_view source, bool rich) {
    RichText out;
    parse_rich_text(source, rich, out);
    return out;
}

// Gives the same number as visible_count without building runs.
int visible_length(std::string_view source, bool rich) {
    if (!rich) return utf8_length(source);
    int n = 0;
    std::size_t i = 0;
    while (i < source.size()) {
        if (source[i] == '<') {
            const Tag tag = read_tag(source, i);
            if (tag.kind != TagKind::None) {
                i += tag.length;
                continue;
            }
        }
        if (!is_continuation(source[i])) ++n;
        ++i;
    }
    return n;
}

// For "<b>ab</b>c" and 2 visible characters the result is "<b>ab</b>": the walk passes the end tag
// and stops at c. The result is a view into `source` and lives only as long as its text.
std::string_view visible_prefix(std::string_view source, int visible, bool rich) {
    if (visible <= 0 && !rich) return source.substr(0, 0);
    int n = 0;
    std::size_t i = 0;
    while (i < source.size()) {
        if (rich && source[i] == '<') {
            const Tag tag = read_tag(source, i);
            if (tag.kind != TagKind::None) {
                i += tag.length;
                continue;
            }
        }
        if (!is_continuation(source[i])) {
            // The stop is tested at the start of the next character, so all bytes of the last
            // shown one are already included.
            if (n == visible) break;
            ++n;
        }
        ++i;
    }
    return source.substr(0, i);
}

// Four characters at pixel size 20 with an advance of 0.5 measure 40. Style does not change the
// width.
float FixedAdvanceMeasurer::advance(std::string_view utf8, float pixel_size, int /*style*/) const {
    return static_cast<float>(utf8_length(utf8)) * pixel_size * advance_;
}

// One shared instance, built on first use; the reference stays good until the program exits.
const TextMeasurer& default_text_measurer() {
    static const FixedAdvanceMeasurer measurer;
    return measurer;
}

}  // namespace vb
