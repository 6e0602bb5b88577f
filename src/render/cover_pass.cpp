/*
 * Turns the UI rectangles marked as covering into triangles and draws them with colour writes off,
 * so that only depth changes. init() must have succeeded before draw(), and both, like the
 * destructor, need the GL context current. draw() binds no framebuffer and sets no viewport: the
 * caller does so first.
 */
#include "render/cover_pass.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "render/gl_util.h"
#include "render/shaders.h"

namespace vb::render {

CoverPass::~CoverPass() {
    if (program_) glDeleteProgram(program_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

bool CoverPass::init() {
    program_ = build_program("ui cover", shaders::ui_cover_vert, shaders::ui_cover_frag);
    if (!program_) return false;
    viewport_ = glGetUniformLocation(program_, "u_viewport");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vec2), nullptr);
    glBindVertexArray(0);
    return true;
}

void CoverPass::draw(std::span<const UiDraw> ui, const FrameOutput& out, float inset) {
    vertices_.clear();
    for (const UiDraw& d : ui) {
        if (!d.covers) continue;
        // Rectangle cut to its clip, then shrunk by the inset: x 10, width 100, clip 0 to 60 and
        // inset 4 give x0 = 14, x1 = 56.
        const float x0 = std::max(d.rect.x, d.clip.x) + inset, y0 = std::max(d.rect.y, d.clip.y) + inset;
        const float x1 = std::min(d.rect.x + d.rect.z, d.clip.x + d.clip.z) - inset;
        const float y1 = std::min(d.rect.y + d.rect.w, d.clip.y + d.clip.w) - inset;
        // Too small for the inset or wholly clipped away, the edges meet or cross.
        if (x1 <= x0 || y1 <= y0) continue;
        vertices_.insert(vertices_.end(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}});
    }
    if (vertices_.empty()) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    if (vertices_.size() > capacity_) {
        // Sized by the vector's capacity, not its size, so a slowly growing UI seldom reallocates
        // the buffer.
        capacity_ = vertices_.capacity();
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_ * sizeof(Vec2)), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices_.size() * sizeof(Vec2)), vertices_.data());
    glEnable(GL_DEPTH_TEST);
    // Depth is written only while the depth test is on, so the test stays enabled but passes
    // everything.
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glUseProgram(program_);
    glUniform2f(viewport_, float(out.width), float(out.height));
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Colour writes must come back or later passes draw nothing; depth test and depth writes stay
    // on.
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(0);
}

}  // namespace vb::render
