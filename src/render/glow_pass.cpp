#include "render/glow_pass.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "render/shaders.h"

namespace vb::render {
namespace {

// The frame has eight bits a channel, so emission clips at 1; the gain makes up for it.
constexpr float kBloomGain = 1.6f;

GLint loc(GLuint p, const char* name) { return glGetUniformLocation(p, name); }

void bind_target(const Target& t) {
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glViewport(0, 0, t.width, t.height);
}

}  // namespace

GlowPass::~GlowPass() {
    for (GLuint p : {bright_program_, blur_program_, add_program_, tiles_program_}) {
        if (p) glDeleteProgram(p);
    }
    for (Target* t : {&small_, &a_, &b_, &tile_max_}) t->release();
    glDeleteVertexArrays(1, &empty_vao_);
}

void GlowPass::init() { glGenVertexArrays(1, &empty_vao_); }

void GlowPass::make_program(int index) {
    switch (index) {
        case 0:
            bright_program_ = build_program("bloom bright pass", shaders::fullscreen_vert, shaders::glow_bright_frag);
            break;
        case 1:
            blur_program_ = build_program("bloom blur", shaders::fullscreen_vert, shaders::glow_blur_frag);
            break;
        case 2:
            add_program_ = build_program("glow", shaders::glow_add_vert, shaders::glow_add_frag);
            break;
        default:
            tiles_program_ = build_program("glow tiles", shaders::fullscreen_vert, shaders::glow_tiles_frag);
            break;
    }
}

bool GlowPass::built() const { return bright_program_ && blur_program_ && add_program_ && tiles_program_; }

void GlowPass::finish_start_up() {
    bright_threshold_ = loc(bright_program_, "u_threshold");
    bright_step_ = loc(bright_program_, "u_step");
    blur_step_ = loc(blur_program_, "u_step");
    add_strength_ = loc(add_program_, "u_bloom_strength");
    add_tiles_ = loc(add_program_, "u_tiles");
    add_tile_uv_ = loc(add_program_, "u_tile_uv");
    add_cutoff_ = loc(add_program_, "u_cutoff");
    glUseProgram(add_program_);
    glUniform1i(loc(add_program_, "u_bloom"), 0);
    glUniform1i(loc(add_program_, "u_tile_max"), 1);
    glUseProgram(0);
}

void GlowPass::fit(int width, int height) {
    const int w = std::max(width / 4, 1), h = std::max(height / 4, 1);
    small_.ensure(w, h, false, false);
    a_.ensure(w, h, false, false);
    b_.ensure(w, h, false, false);
    tile_max_.ensure((w + 7) / 8, (h + 7) / 8, false, false);
}

float GlowPass::reach(const FrameOutput& out) const {
    // The blur's taps reach 8 glow texels, and the filtering one or two more.
    const float texel = std::max(float(out.width) / float(a_.width), float(out.height) / float(a_.height));
    return (8.0f + 2.0f) * texel + 4.0f;
}

void GlowPass::draw(const FrameOutput& out, float intensity, float threshold, PassClock& clock) {
    intensity_ = intensity;
    threshold_ = threshold;
    for (int s = 0; s < kSteps; ++s) step(s, out, clock);
}

void GlowPass::step(int which, const FrameOutput& out, PassClock& clock) {
    switch (which) {
        case 0:
            glDisable(GL_BLEND);
            glDisable(GL_DEPTH_TEST);
            glBindVertexArray(empty_vao_);
            glActiveTexture(GL_TEXTURE0);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, out.fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, small_.fbo);
            glBlitFramebuffer(0, 0, out.width, out.height, 0, 0, small_.width, small_.height, GL_COLOR_BUFFER_BIT,
                              GL_LINEAR);
            clock.done(RenderPass::GlowShrink);
            break;
        case 1:
            bind_target(b_);
            glUseProgram(bright_program_);
            glUniform1f(bright_threshold_, threshold_);
            glUniform2i(bright_step_, 1, 0);
            glBindTexture(GL_TEXTURE_2D, small_.colour);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            clock.done(RenderPass::GlowBright);
            break;
        case 2:
            bind_target(a_);
            glUseProgram(blur_program_);
            glUniform2i(blur_step_, 0, 1);
            glBindTexture(GL_TEXTURE_2D, b_.colour);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            clock.done(RenderPass::GlowBlur);
            break;
        case 3:
            bind_target(tile_max_);
            glUseProgram(tiles_program_);
            glBindTexture(GL_TEXTURE_2D, a_.colour);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            clock.done(RenderPass::GlowTiles);
            break;
        default: {
            // Added onto the frame; its alpha stays as it is. The blend clamps at 1 as the frame's
            // eight bits do. Below half a step of eight bits a tile would add nothing.
            const float strength = intensity_ * kBloomGain;
            glBindFramebuffer(GL_FRAMEBUFFER, out.fbo);
            glViewport(0, 0, out.width, out.height);
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
            glUseProgram(add_program_);
            glUniform1f(add_strength_, strength);
            glUniform2i(add_tiles_, tile_max_.width, tile_max_.height);
            glUniform2f(add_tile_uv_, 8.0f / float(a_.width), 8.0f / float(a_.height));
            glUniform1f(add_cutoff_, strength > 0.0f ? 0.5f / 255.0f / strength : 2.0f);
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, tile_max_.colour);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, a_.colour);
            glDrawArraysInstanced(GL_TRIANGLES, 0, 6, tile_max_.width * tile_max_.height);
            glDisable(GL_BLEND);
            clock.done(RenderPass::GlowAdd);
            break;
        }
    }
}

// The driver makes each step's pixel code when it is first drawn, tens of milliseconds apiece
// on a software rasteriser. The window's pixels are cleared by the frame that follows, and the
// glow adds nothing here.
void GlowPass::warm(int warm_step) {
    constexpr int kSide = 8;
    const FrameOutput window{0, kSide * 4, kSide * 4, true};
    intensity_ = 0.0f;
    threshold_ = 1.0f;
    if (warm_step == 0) {
        small_.ensure(kSide, kSide, false, false);
        a_.ensure(kSide, kSide, false, false);
        b_.ensure(kSide, kSide, false, false);
        tile_max_.ensure(1, 1, false, false);
    }
    // Each step drawn on its own, after frames of UI: what the first step binds for the others
    // is bound here for each.
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(empty_vao_);
    glActiveTexture(GL_TEXTURE0);
    PassClock untimed;
    step(warm_step, window, untimed);
    glBindVertexArray(0);
    glUseProgram(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace vb::render
