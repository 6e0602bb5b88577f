/*
 * Times passes between glFinish() calls, start() setting the mark that done() moves on.
 */
#include "render/frame_pass.h"

#include <epoxy/gl.h>

namespace vb::render {

void PassClock::start() {
    if (!on_) return;
    glFinish();
    ms_.fill(0.0);
    mark_ = std::chrono::steady_clock::now();
}

void PassClock::done(RenderPass pass) {
    if (!on_) return;
    glFinish();
    const auto now = std::chrono::steady_clock::now();
    // Summed, so a pass ended twice keeps both times.
    ms_[std::size_t(pass)] += std::chrono::duration<double, std::milli>(now - mark_).count();
    mark_ = now;
}

}  // namespace vb::render
