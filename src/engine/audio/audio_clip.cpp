/*
 * Converts sounds between float samples and stored 16-bit PCM, using the same full scale both
 * ways.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

namespace vb {

std::vector<float> AudioClip::samples() const {
    std::vector<float> out(pcm.size());
    for (std::size_t i = 0; i < pcm.size(); ++i) out[i] = sample(i);
    return out;
}

// Clamping comes before scaling, so 1.5 becomes 32767 instead of overflowing; 0.5 becomes 16384,
// and -1 becomes -32767, so -32768 is never produced.
std::vector<std::int16_t> to_pcm16(std::span<const float> samples) {
    std::vector<std::int16_t> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        out[i] = std::int16_t(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * AudioClip::kFullScale));
    return out;
}

AudioClipPtr make_clip(std::string name, const std::vector<float>& samples) {
    return std::make_shared<const AudioClip>(AudioClip{std::move(name), to_pcm16(samples)});
}

}  // namespace vb
