#include "render/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>

namespace vb::render {
namespace {

constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 512;
constexpr std::uint64_t kKeepFrames = 120;
// Faces open at once. Each holds its own copy of the font's tables and a glyph cache (about a
// fifth of a megabyte), and text that grows in a tween asks for a new size every frame: the
// least recently used face is closed to make room. A face is needed only to lay out or render
// text that changed, so eight cover what any screen of the game changes at once (playing the
// way to the shop floor, the desktop and the bench opens one face a second time), at half the
// memory of sixteen.
constexpr std::size_t kMaxFonts = 8;

const char* const kFontFiles[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                                   "DejaVuSans-BoldOblique.ttf"};

std::vector<std::filesystem::path> font_folders() {
    std::vector<std::filesystem::path> dirs;
    if (const char* env = std::getenv("VOLTBENCH_FONT_DIR")) dirs.emplace_back(env);
#ifdef VB_SOURCE_DIR
    dirs.emplace_back(std::filesystem::path(VB_SOURCE_DIR) / "assets" / "fonts");
#endif
    dirs.emplace_back("assets/fonts");
    dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
    return dirs;
}

std::uint64_t run_key(std::string_view text, int pixel_size, int style) {
    const std::uint64_t h = std::hash<std::string_view>{}(text);
    return h ^ (std::uint64_t(pixel_size) << 40) ^ (std::uint64_t(style) << 58);
}

}  // namespace

struct TextRenderer::Font {
    TTF_Font* ttf = nullptr;
    std::uint64_t last_used = 0;
    ~Font() {
        if (ttf) TTF_CloseFont(ttf);
    }
};

TextRenderer::TextRenderer() = default;

TextRenderer::~TextRenderer() {
    for (auto& [key, run] : runs_) {
        if (run.image.texture) glDeleteTextures(1, &run.image.texture);
    }
    runs_.clear();
    fonts_.clear();
    if (ttf_ready_) TTF_Quit();
}

bool TextRenderer::open() {
    if (is_open()) return true;
    if (!ttf_ready_) {
        if (TTF_Init() != 0) {
            std::fprintf(stderr, "voltbench: text cannot be drawn (SDL_ttf: %s)\n", TTF_GetError());
            return false;
        }
        ttf_ready_ = true;
    }
    for (const auto& dir : font_folders()) {
        std::error_code ec;
        if (!std::filesystem::exists(dir / kFontFiles[0], ec)) continue;
        for (int s = 0; s < 4; ++s) {
            const auto p = dir / kFontFiles[s];
            // A missing styled face falls back to the regular one, styled by SDL_ttf.
            paths_[s] = std::filesystem::exists(p, ec) ? p.string() : (dir / kFontFiles[0]).string();
        }
        return true;
    }
    std::fprintf(stderr,
                 "voltbench: the DejaVu Sans font is missing, so no text is drawn; install fonts-dejavu-core or "
                 "set VOLTBENCH_FONT_DIR to a folder holding DejaVuSans.ttf\n");
    return false;
}

TextRenderer::Font* TextRenderer::font(int pixel_size, int style) {
    if (!is_open()) return nullptr;
    pixel_size = std::clamp(pixel_size, kMinPixels, kMaxPixels);
    style &= 3;
    const std::uint32_t key = std::uint32_t(pixel_size) << 2 | std::uint32_t(style);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) {
        it->second->last_used = ++font_uses_;
        return it->second.get();
    }
    if (fonts_.size() >= kMaxFonts) {
        auto oldest = fonts_.begin();
        for (auto f = fonts_.begin(); f != fonts_.end(); ++f) {
            if (f->second->last_used < oldest->second->last_used) oldest = f;
        }
        fonts_.erase(oldest);
    }
    auto f = std::make_unique<Font>();
    f->last_used = ++font_uses_;
    f->ttf = TTF_OpenFont(paths_[style].c_str(), pixel_size);
    if (!f->ttf) {
        std::fprintf(stderr, "voltbench: cannot open the font %s (%s)\n", paths_[style].c_str(), TTF_GetError());
        return nullptr;
    }
    if (paths_[style] == paths_[0] && style != 0) {
        TTF_SetFontStyle(f->ttf, ((style & kBold) ? TTF_STYLE_BOLD : 0) | ((style & kItalic) ? TTF_STYLE_ITALIC : 0));
    }
    TTF_SetFontHinting(f->ttf, TTF_HINTING_LIGHT);
    return fonts_.emplace(key, std::move(f)).first->second.get();
}

const char* TextRenderer::terminated(std::string_view text) {
    scratch_.assign(text.data(), text.size());
    return scratch_.c_str();
}

float TextRenderer::measure(std::string_view utf8, int pixel_size, int style) {
    Font* f = font(pixel_size, style);
    if (!f || utf8.empty()) return 0.0f;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f->ttf, terminated(utf8), &w, &h) != 0) return 0.0f;
    return float(w);
}

float TextRenderer::line_height(int pixel_size, int style) {
    Font* f = font(pixel_size, style);
    return f ? float(TTF_FontLineSkip(f->ttf)) : float(pixel_size);
}

float TextRenderer::ascent(int pixel_size, int style) {
    Font* f = font(pixel_size, style);
    return f ? float(TTF_FontAscent(f->ttf)) : float(pixel_size);
}

TextImage TextRenderer::image(std::string_view utf8, int pixel_size, int style) {
    if (utf8.empty()) return {};
    const std::uint64_t key = run_key(utf8, pixel_size, style);
    auto [first, last] = runs_.equal_range(key);
    for (auto it = first; it != last; ++it) {
        Run& r = it->second;
        if (r.pixel_size == pixel_size && r.style == style && r.text == utf8) {
            r.last_used = frame_;
            return r.image;
        }
    }
    Font* f = font(pixel_size, style);
    if (!f) return {};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(f->ttf, terminated(utf8), SDL_Color{255, 255, 255, 255});
    if (!rendered) return {};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return {};
    TextImage img;
    img.width = rgba->w;
    img.height = rgba->h;
    // The run is white, its alpha the glyphs' coverage, and drawn by its alpha alone: one byte a
    // texel holds it exactly, read back as white with that alpha.
    coverage_.resize(std::size_t(img.width) * std::size_t(img.height));
    for (int y = 0; y < img.height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * std::size_t(rgba->pitch);
        std::uint8_t* out = &coverage_[std::size_t(y) * std::size_t(img.width)];
        for (int x = 0; x < img.width; ++x) out[x] = row[std::size_t(x) * 4 + 3];
    }
    SDL_FreeSurface(rgba);
    glGenTextures(1, &img.texture);
    glBindTexture(GL_TEXTURE_2D, img.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, img.width, img.height, 0, GL_RED, GL_UNSIGNED_BYTE, coverage_.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const GLint white_with_coverage[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, white_with_coverage);
    // Drawn at exactly its pixel size on whole pixels, so sampling never blurs the glyph edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    ++renders_;
    runs_.emplace(key, Run{std::string(utf8), pixel_size, style, img, frame_});
    return img;
}

void TextRenderer::end_frame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = runs_.begin(); it != runs_.end();) {
        if (frame_ - it->second.last_used > kKeepFrames) {
            glDeleteTextures(1, &it->second.image.texture);
            it = runs_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace vb::render
