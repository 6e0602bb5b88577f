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
    for (GLuint p : {bright_program_, add_program_}) {
        if (p) glDeleteProgram(p);
    }
    for (Target* t : {&small_, &glow_}) t->release();
    glDeleteVertexArrays(1, &empty_vao_);
}

void GlowPass::init() { glGenVertexArrays(1, &empty_vao_); }

void GlowPass::make_program(int index) {
    switch (index) {
        case 0:
            bright_program_ = build_program("bloom bright pass", shaders::fullscreen_vert, shaders::glow_bright_frag);
            break;
        default:
            add_program_ = build_program("glow", shaders::glow_add_vert, shaders::glow_add_frag);
            break;
    }
}

bool GlowPass::built() const { return bright_program_ && add_program_; }

void GlowPass::finish_start_up() {
    bright_threshold_ = loc(bright_program_, "u_threshold");
    add_strength_ = loc(add_program_, "u_bloom_strength");
    add_tiles_ = loc(add_program_, "u_tiles");
    add_tile_ = loc(add_program_, "u_tile");
    add_texel_pixels_ = loc(add_program_, "u_texel_pixels");
    add_viewport_ = loc(add_program_, "u_viewport");
    add_cutoff_ = loc(add_program_, "u_cutoff");
    glUseProgram(add_program_);
    glUniform1i(loc(add_program_, "u_bloom"), 0);
    glUseProgram(0);
}

void GlowPass::fit(int width, int height) {
    const int w = std::max(width / 4, 1), h = std::max(height / 4, 1);
    small_.ensure(w, h, false, false);
    glow_.ensure(w, h, false, false);
}

float GlowPass::reach(const FrameOutput& out) const {
    // The blur's taps reach 6 glow texels, and the filtering one or two more.
    const float texel = std::max(float(out.width) / float(glow_.width), float(out.height) / float(glow_.height));
    return (6.0f + 2.0f) * texel + 4.0f;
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
            bind_target(glow_);
            glUseProgram(bright_program_);
            glUniform1f(bright_threshold_, threshold_);
            glBindTexture(GL_TEXTURE_2D, small_.colour);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            clock.done(RenderPass::GlowBlur);
            break;
        default: {
            // Added onto the frame; its alpha stays as it is. The blend clamps at 1 as the frame's
            // eight bits do. Below half a step of eight bits a tile would add nothing.
            const float strength = intensity_ * kBloomGain;
            const int tiles_x = (glow_.width + kTile - 1) / kTile, tiles_y = (glow_.height + kTile - 1) / kTile;
            glBindFramebuffer(GL_FRAMEBUFFER, out.fbo);
            glViewport(0, 0, out.width, out.height);
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
            glEnable(GL_PROGRAM_POINT_SIZE);
            glUseProgram(add_program_);
            glUniform1f(add_strength_, strength);
            glUniform2i(add_tiles_, tiles_x, tiles_y);
            glUniform1i(add_tile_, kTile);
            glUniform2f(add_texel_pixels_, float(out.width) / float(glow_.width),
                        float(out.height) / float(glow_.height));
            glUniform2f(add_viewport_, float(out.width), float(out.height));
            glUniform1f(add_cutoff_, strength > 0.0f ? 0.5f / 255.0f / strength : 2.0f);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, glow_.colour);
            glDrawArrays(GL_POINTS, 0, tiles_x * tiles_y);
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
    // Not a power of two, as a frame's sides are not: the driver's code for a picture depends on it.
    constexpr int kSide = 12;
    const FrameOutput window{0, kSide * 4, kSide * 4, true};
    intensity_ = 0.0f;
    threshold_ = 1.0f;
    if (warm_step == 0) {
        small_.ensure(kSide, kSide, false, false);
        glow_.ensure(kSide, kSide, false, false);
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
