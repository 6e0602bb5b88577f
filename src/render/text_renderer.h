#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vb::render {

enum FontStyle : std::uint8_t { kRegular = 0, kBold = 1, kItalic = 2 };

// One rendered run of text: a GL texture whose alpha is the glyph coverage.
struct TextImage {
    std::uint32_t texture = 0;
    int width = 0;
    int height = 0;
};

// DejaVu Sans through SDL2_ttf, opened at each pixel size it is asked for so text is crisp at any
// canvas scale. Runs are rendered once and kept while they are used; runs unused for a while are
// dropped at end_frame().
class TextRenderer {
public:
    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // False, with a message on stderr, when the font cannot be found or opened.
    bool open();
    bool is_open() const { return !paths_[0].empty(); }

    // Width in pixels of a run, and the height of one line, at a pixel size.
    float measure(std::string_view utf8, int pixel_size, int style = kRegular);
    float line_height(int pixel_size, int style = kRegular);
    float ascent(int pixel_size, int style = kRegular);

    // Needs a current GL context. Empty image for an empty run or when the font is missing.
    TextImage image(std::string_view utf8, int pixel_size, int style = kRegular);

    void end_frame();
    std::size_t cached_runs() const { return runs_.size(); }
    std::size_t renders() const { return renders_; }
    std::size_t open_fonts() const { return fonts_.size(); }

private:
    struct Font;
    struct Run {
        std::string text;
        int pixel_size;
        int style;
        TextImage image;
        std::uint64_t last_used;
    };
    Font* font(int pixel_size, int style);
    const char* terminated(std::string_view text);

    std::string paths_[4];  // by style bits
    std::unordered_map<std::uint32_t, std::unique_ptr<Font>> fonts_;
    std::uint64_t font_uses_ = 0;  // a clock for the least recently used face
    std::unordered_multimap<std::uint64_t, Run> runs_;
    std::string scratch_;
    std::vector<std::uint8_t> coverage_;  // a run's alpha, on its way up
    std::uint64_t frame_ = 0;
    std::size_t renders_ = 0;
    bool ttf_ready_ = false;
};

}  // namespace vb::render
