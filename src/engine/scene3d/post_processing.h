#pragma once
#include "engine/core/behaviour.h"

namespace vb {

// Screen effects of the camera on the same node; the renderer reads them each frame.
class PostProcessing : public Behaviour {
public:
    bool bloom_enabled() const { return bloom_enabled_; }
    void set_bloom_enabled(bool on) { bloom_enabled_ = on; }
    // Strength of the glow added back onto the image; 0 adds none.
    float bloom_intensity() const { return bloom_intensity_; }
    void set_bloom_intensity(float v) { bloom_intensity_ = v < 0.0f ? 0.0f : v; }
    // Brightness above which a pixel glows (emission usually exceeds it).
    float bloom_threshold() const { return bloom_threshold_; }
    void set_bloom_threshold(float v) { bloom_threshold_ = v; }

private:
    bool bloom_enabled_ = true;
    float bloom_intensity_ = 1.0f;
    float bloom_threshold_ = 0.8f;
};

}  // namespace vb
