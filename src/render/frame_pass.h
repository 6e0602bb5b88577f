#pragma once
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>

namespace vb::render {

// The passes of a frame, in the order they run.
enum class RenderPass : std::uint8_t {
    Clear,        // colour and depth cleared
    Cover,        // opaque UI into the depth buffer
    Opaque,       // opaque 3D
    Transparent,  // see-through 3D
    Particles,
    GlowShrink,  // the frame shrunk to a quarter
    GlowBlur,    // bright pass and blur
    GlowAdd,     // the glow added onto the frame
    Reused,      // the 3D kept, or copied back while nothing in it changes
    Ui,
    Count,
};

// Where the passes of a frame draw: a framebuffer (0: the window's) of width x height pixels.
struct FrameOutput {
    std::uint32_t fbo = 0;
    int width = 1, height = 1;
    bool has_depth = true;  // false for a window without one: covered UI cannot be hidden by depth
};

// When on, every pass waits for the GPU and is timed: the frame is slower as a whole, but each
// pass's figure is its own.
class PassClock {
public:
    bool on() const { return on_; }
    void set_on(bool on) { on_ = on; }
    // A frame begins: its figures start from nothing.
    void start();
    void done(RenderPass pass);
    std::span<const double> times() const { return ms_; }

private:
    bool on_ = false;
    std::array<double, std::size_t(RenderPass::Count)> ms_{};
    std::chrono::steady_clock::time_point mark_;
};

}  // namespace vb::render
