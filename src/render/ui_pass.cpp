#include "render/ui_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "render/gl_util.h"
#include "render/shaders.h"

namespace vb::render {
namespace {

using Shader = UiPass::Shader;

bool inside(const Vec4& clip, const Vec2& p) {
    return p.x >= clip.x && p.y >= clip.y && p.x <= clip.x + clip.z && p.y <= clip.y + clip.w;
}

// An unturned rectangle cut down to its clip, its picture and fill coordinates with it, so that
// neither the pixels outside nor a clip test for each pixel cost anything. False when nothing
// is left.
bool crop_to_clip(UiDraw& d) {
    // The clip holds the pixel centres on its edges, which the rasteriser may leave out of a
    // rectangle with those edges: the cut goes a hair beyond them.
    constexpr float kHair = 1.0f / 64.0f;
    const float x0 = std::max(d.rect.x, d.clip.x - kHair), y0 = std::max(d.rect.y, d.clip.y - kHair);
    const float x1 = std::min(d.rect.x + d.rect.z, d.clip.x + d.clip.z + kHair);
    const float y1 = std::min(d.rect.y + d.rect.w, d.clip.y + d.clip.w + kHair);
    if (x1 <= x0 || y1 <= y0) return false;
    if (x0 == d.rect.x && y0 == d.rect.y && x1 == d.rect.x + d.rect.z && y1 == d.rect.y + d.rect.w) return true;
    const float fx0 = (x0 - d.rect.x) / d.rect.z, fx1 = (x1 - d.rect.x) / d.rect.z;
    const float fy0 = (y0 - d.rect.y) / d.rect.w, fy1 = (y1 - d.rect.y) / d.rect.w;
    auto part = [&](const Vec4& v) {
        return Vec4(v.x + (v.z - v.x) * fx0, v.y + (v.w - v.y) * fy0, v.x + (v.z - v.x) * fx1, v.y + (v.w - v.y) * fy1);
    };
    d.uv = part(d.uv);
    d.local = part(d.local);
    d.rect = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// Whether solid rectangles hide enough of what is drawn before them to pay for a depth clear and
// a depth test on every rectangle: a tenth of the screen or more.
template <typename Batch, typename Vertex>
bool worth_hiding_covered(const std::vector<Batch>& batches, const std::vector<Vertex>& vertices, float screen) {
    auto bounds = [&](int quad) {
        const Vertex* v = &vertices[std::size_t(quad) * 4];
        Vec4 b{v[0].position.x, v[0].position.y, v[0].position.x, v[0].position.y};
        for (int k = 1; k < 4; ++k) {
            b = {std::min(b.x, v[k].position.x), std::min(b.y, v[k].position.y), std::max(b.z, v[k].position.x),
                 std::max(b.w, v[k].position.y)};
        }
        return b;
    };
    float hidden = 0.0f;
    for (const Batch& solid : batches) {
        if (solid.blend) continue;
        for (int j = solid.first_quad; j < solid.first_quad + solid.quads; ++j) {
            const Vec4 cover = bounds(j);
            // Small rectangles hide little; skipping them keeps this cheap.
            if ((cover.z - cover.x) * (cover.w - cover.y) < screen * 0.01f) continue;
            for (int i = 0; i < j; ++i) {
                const Vec4 under = bounds(i);
                const float w = std::min(cover.z, under.z) - std::max(cover.x, under.x);
                const float h = std::min(cover.w, under.w) - std::max(cover.y, under.y);
                if (w > 0.0f && h > 0.0f) hidden += w * h;
            }
        }
    }
    return hidden >= screen * 0.1f;
}

// The cheapest shader that draws the rectangle exactly as the full one would.
Shader shader_for(const UiDraw& d, const Vec2 (&corners)[4]) {
    for (const Vec2& p : corners) {
        if (!inside(d.clip, p)) return Shader::Full;
    }
    if (d.fill != UiFill::None && d.fill_amount < 1.0f) return Shader::Full;
    return d.texture == 0 && !d.alpha_texture ? Shader::Plain : Shader::Picture;
}

}  // namespace

UiPass::~UiPass() {
    for (GLuint p : programs_) {
        if (p) glDeleteProgram(p);
    }
    GLuint buffers[] = {vbo_, ibo_};
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &vao_);
    glDeleteTextures(1, &white_);
    if (full_size_sampler_) glDeleteSamplers(1, &full_size_sampler_);
}

bool UiPass::init() {
    programs_[int(Shader::Full)] = build_program("ui", shaders::ui_vert, shaders::ui_frag);
    programs_[int(Shader::Plain)] = build_program("ui plain", shaders::ui_simple_vert, shaders::ui_plain_frag);
    programs_[int(Shader::Picture)] = build_program("ui picture", shaders::ui_simple_vert, shaders::ui_picture_frag);
    for (int i = 0; i < 3; ++i) {
        if (!programs_[i]) return false;
        viewports_[i] = glGetUniformLocation(programs_[i], "u_viewport");
    }

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const struct {
        int size;
        std::size_t offset;
    } attrs[] = {{2, offsetof(Vertex, position)},      {2, offsetof(Vertex, uv)},   {2, offsetof(Vertex, local)},
                 {4, offsetof(Vertex, colour)},        {4, offsetof(Vertex, fill)}, {4, offsetof(Vertex, clip)},
                 {1, offsetof(Vertex, alpha_texture)}, {1, offsetof(Vertex, depth)}};
    for (GLuint i = 0; i < 8; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, attrs[i].size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(attrs[i].offset));
    }
    glBindVertexArray(0);

    // Untextured draws sample this, so one shader serves both.
    const std::uint8_t px[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenSamplers(1, &full_size_sampler_);
    glSamplerParameteri(full_size_sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(full_size_sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(full_size_sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(full_size_sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

void UiPass::batch(std::span<const UiDraw> ui) {
    vertices_.clear();
    batches_.clear();
    for (const UiDraw& whole : ui) {
        if (whole.rect.z <= 0.0f || whole.rect.w <= 0.0f || whole.colour.a <= 0.0f) continue;
        if (whole.fill != UiFill::None && whole.fill_amount <= 0.0f) continue;
        UiDraw d = whole;
        if (d.angle == 0.0f && !crop_to_clip(d)) continue;
        const Vec4 fill{float(int(d.fill)), d.fill_amount, float(d.fill_origin), d.fill_clockwise ? 1.0f : 0.0f};
        const float alpha_tex = d.alpha_texture ? 1.0f : 0.0f;
        const float x0 = d.rect.x, y0 = d.rect.y, x1 = d.rect.x + d.rect.z, y1 = d.rect.y + d.rect.w;
        Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        if (d.angle != 0.0f) {
            // Screen y grows downwards, so a counter-clockwise turn is (x, y) -> (x c + y s, -x s + y c).
            const Vec2 centre(x0 + 0.5f * d.rect.z, y0 + 0.5f * d.rect.w);
            const float c = std::cos(d.angle), s = std::sin(d.angle);
            for (Vec2& p : corners) {
                const Vec2 r = p - centre;
                p = centre + Vec2(r.x * c + r.y * s, -r.x * s + r.y * c);
            }
        }
        const GLuint tex = d.texture ? d.texture : white_;
        const Shader shader = shader_for(d, corners);
        // At its own size or larger, allowing for rounding; text has no mipmaps and keeps its own
        // sampling.
        const bool unshrunk = d.texture && !d.alpha_texture && d.texels.x > 0.0f &&
                              std::abs(d.uv.z - d.uv.x) * d.texels.x <= d.rect.z * 1.001f &&
                              std::abs(d.uv.w - d.uv.y) * d.texels.y <= d.rect.w * 1.001f;
        // A solid rectangle blended over what is under it comes out as itself: the blend only
        // costs a read of every pixel under it.
        const bool blend = !d.covers;
        const int quad = int(vertices_.size() / 4);
        if (batches_.empty() || batches_.back().texture != tex || batches_.back().shader != shader ||
            batches_.back().unshrunk != unshrunk || batches_.back().blend != blend) {
            batches_.push_back({tex, shader, unshrunk, blend, quad, 0});
        }
        ++batches_.back().quads;
        const Vec4& l = d.local;
        vertices_.push_back({corners[0], {d.uv.x, d.uv.y}, {l.x, l.y}, d.colour, fill, d.clip, alpha_tex, 0.0f});
        vertices_.push_back({corners[1], {d.uv.z, d.uv.y}, {l.z, l.y}, d.colour, fill, d.clip, alpha_tex, 0.0f});
        vertices_.push_back({corners[2], {d.uv.z, d.uv.w}, {l.z, l.w}, d.colour, fill, d.clip, alpha_tex, 0.0f});
        vertices_.push_back({corners[3], {d.uv.x, d.uv.w}, {l.x, l.w}, d.colour, fill, d.clip, alpha_tex, 0.0f});
    }
}

void UiPass::upload() {
    const std::size_t quads = vertices_.size() / 4;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    if (quads > capacity_) {
        capacity_ = std::max<std::size_t>(quads * 2, 256);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_ * 4 * sizeof(Vertex)), nullptr, GL_DYNAMIC_DRAW);
        std::vector<std::uint32_t> indices;
        indices.reserve(capacity_ * 6);
        for (std::uint32_t q = 0; q < capacity_; ++q) {
            const std::uint32_t b = q * 4;
            indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
                     GL_STATIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data());
}

void UiPass::draw(std::span<const UiDraw> ui, const FrameOutput& out) {
    if (ui.empty()) return;
    batch(ui);
    const std::size_t quads = vertices_.size() / 4;
    if (quads == 0) return;
    const bool hide_covered =
        out.has_depth && worth_hiding_covered(batches_, vertices_, float(out.width) * float(out.height));
    if (hide_covered) {
        // Nearer as they come, all inside the clip volume (NDC -1..1).
        for (std::size_t q = 0; q < quads; ++q) {
            const float depth = 1.0f - 2.0f * float(q + 1) / float(quads + 1);
            for (std::size_t k = 0; k < 4; ++k) vertices_[q * 4 + k].depth = depth;
        }
    }
    upload();

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (int i = 0; i < 3; ++i) {
        glUseProgram(programs_[i]);
        glUniform2f(viewports_[i], float(out.width), float(out.height));
    }
    glActiveTexture(GL_TEXTURE0);
    draw_batches(hide_covered);
    glDisable(GL_BLEND);
}

void UiPass::draw_batches(bool hide_covered) {
    GLuint bound = 0;
    bool sampler_bound = false;
    bool blending = true;
    auto draw_batch = [&](const Batch& b) {
        const GLuint program = programs_[int(b.shader)];
        if (program != bound) glUseProgram(bound = program);
        if (b.blend != blending) {
            if (b.blend)
                glEnable(GL_BLEND);
            else
                glDisable(GL_BLEND);
            blending = b.blend;
        }
        if (b.unshrunk != sampler_bound) {
            glBindSampler(0, b.unshrunk ? full_size_sampler_ : 0);
            sampler_bound = b.unshrunk;
        }
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawElements(GL_TRIANGLES, b.quads * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(std::size_t(b.first_quad) * 6 * sizeof(std::uint32_t)));
    };
    if (hide_covered) {
        // Solid rectangles first, the last drawn first, each writing its depth; then the others in
        // their order, each tested against those depths. A pixel under a later solid rectangle is
        // then never shaded, and every pixel still comes out as painting them in order would: a
        // solid rectangle replaces whatever was under it.
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        for (auto b = batches_.rbegin(); b != batches_.rend(); ++b) {
            if (!b->blend) draw_batch(*b);
        }
        glDepthMask(GL_FALSE);
        for (const Batch& b : batches_) {
            if (b.blend) draw_batch(b);
        }
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_DEPTH_TEST);
    } else {
        for (const Batch& b : batches_) draw_batch(b);
    }
    if (sampler_bound) glBindSampler(0, 0);
}

}  // namespace vb::render
