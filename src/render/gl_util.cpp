/*
 * Builds GL programs from source and manages offscreen render targets. build_program() compiles
 * both stages through compile() and links them, reporting failures on stderr and returning 0.
 * Target::ensure() keeps a matching target as it is and otherwise replaces it through release(). A
 * Target has no destructor, so its owner calls release() while the context is current.
 */
#include "render/gl_util.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <vector>

namespace vb::render {
namespace {

GLuint compile(const char* name, GLenum kind, const char* src) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // One byte more than reported, so the buffer is never empty and the text ends in a zero
        // even without a log.
        std::vector<char> log(std::size_t(len) + 1);
        glGetShaderInfoLog(s, len, nullptr, log.data());
        std::fprintf(stderr, "voltbench: shader \"%s\" does not compile: %s\n", name, log.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

std::uint32_t build_program(const char* name, const char* vertex_src, const char* fragment_src) {
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertex_src);
    GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragment_src);
    if (!vs || !fs) return 0;
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // An attached shader is only marked for deletion here; GL frees it when the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        std::fprintf(stderr, "voltbench: shader \"%s\" does not link: %s\n", name, log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

bool Target::ensure(int w, int h, bool want_hdr, bool want_depth) {
    // Any difference in size, format or depth rebuilds everything, and the old pixels are lost.
    if (fbo && w == width && h == height && hdr == want_hdr && with_depth == want_depth) return true;
    release();
    width = w;
    height = h;
    hdr = want_hdr;
    with_depth = want_depth;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGenTextures(1, &colour);
    glBindTexture(GL_TEXTURE_2D, colour);
    // Null data reserves storage only: the contents are undefined until something is drawn or
    // cleared.
    glTexImage2D(GL_TEXTURE_2D, 0, hdr ? GL_RGBA16F : GL_RGBA8, w, h, 0, GL_RGBA,
                 hdr ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; with this single level the texture would be
    // incomplete when sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    if (with_depth) {
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Leaves the window's framebuffer bound, whatever was bound before, so callers bind their
    // target after ensure().
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

void Target::release() {
    if (depth) glDeleteRenderbuffers(1, &depth);
    if (colour) glDeleteTextures(1, &colour);
    if (fbo) glDeleteFramebuffers(1, &fbo);
    // Zeroed names make a second release() harmless and make the next ensure() build afresh.
    fbo = colour = depth = 0;
    width = height = 0;
    hdr = with_depth = false;
}

}  // namespace vb::render
