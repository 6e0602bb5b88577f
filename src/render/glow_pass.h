#pragma once
#include <cstdint>

#include "render/frame_pass.h"
#include "render/gl_util.h"

namespace vb::render {

// The glow (bloom) over the 3D scene: the frame shrunk to a quarter, its bright parts blurred in
// one pass, and the blur added back onto the frame only on the tiles that have any.
class GlowPass {
public:
    GlowPass() = default;
    ~GlowPass();
    GlowPass(const GlowPass&) = delete;
    GlowPass& operator=(const GlowPass&) = delete;

    void init();
    static constexpr int kPrograms = 2;
    void make_program(int index);
    bool built() const;
    void finish_start_up();

    // Its targets sized for a frame of width x height.
    void fit(int width, int height);
    // How far inside a panel's edge the scene must still be drawn for the glow that reaches
    // beyond the edge (fit() first).
    float reach(const FrameOutput& out) const;

    static constexpr int kSteps = 3;  // shrink, bright and blur, add
    void draw(const FrameOutput& out, float intensity, float threshold, PassClock& clock);
    // One step drawn on a few pixels of the window with nothing to add, so that the driver makes
    // its pixel code before a frame needs it (see the renderer's start-up).
    void warm(int step);

private:
    void step(int which, const FrameOutput& out, PassClock& clock);

    // Glow texels a side of the tiles the glow is added by.
    static constexpr int kTile = 8;

    std::uint32_t bright_program_ = 0, add_program_ = 0;
    std::int32_t bright_threshold_ = -1, add_strength_ = -1, add_tiles_ = -1, add_tile_ = -1, add_texel_pixels_ = -1,
                 add_viewport_ = -1, add_cutoff_ = -1;
    std::uint32_t empty_vao_ = 0;
    Target small_, glow_;
    float intensity_ = 1.0f, threshold_ = 0.8f;
};

}  // namespace vb::render
