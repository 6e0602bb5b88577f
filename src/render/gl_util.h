#pragma once
#include <cstdint>
#include <string>

namespace vb::render {

// A linked GL program; 0 when compiling or linking failed (the log goes to stderr).
std::uint32_t build_program(const char* name, const char* vertex_src, const char* fragment_src);

// A render target: colour texture (RGBA8 or RGBA16F) with an optional depth buffer.
struct Target {
    std::uint32_t fbo = 0;
    std::uint32_t colour = 0;
    std::uint32_t depth = 0;
    int width = 0;
    int height = 0;
    bool hdr = false;
    bool with_depth = false;

    // (Re)creates the target when the size changed; true when it is complete.
    bool ensure(int w, int h, bool want_hdr, bool want_depth);
    void release();
};

}  // namespace vb::render
