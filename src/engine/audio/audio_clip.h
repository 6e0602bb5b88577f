#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vb {

// A sound: mono 16-bit PCM at 44.1 kHz, or only a name (a stand-in for tests and headless runs;
// a device has nothing to play for it). Sixteen bits are what a sound is exported as and below
// what anyone hears, and hold the game's clips (the music loop most of it) in half the memory
// that floats would.
struct AudioClip {
    static constexpr int kSampleRate = 44100;
    static constexpr float kFullScale = 32767.0f;

    std::string name;
    std::vector<std::int16_t> pcm;  // empty when the backend resolves `name`

    std::size_t size() const { return pcm.size(); }
    bool empty() const { return pcm.empty(); }
    // Sample i, -1..1.
    float sample(std::size_t i) const { return float(pcm[i]) * (1.0f / kFullScale); }
    // Every sample, -1..1 (a copy: for measuring and writing, not for the mixer).
    std::vector<float> samples() const;
    // Seconds of audio, 0 when only the name is known.
    double length_seconds() const { return double(pcm.size()) / kSampleRate; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Samples -1..1 (beyond it clipped) as 16-bit PCM, each rounded to the nearest step.
std::vector<std::int16_t> to_pcm16(std::span<const float> samples);

AudioClipPtr make_clip(std::string name, const std::vector<float>& samples = {});

}  // namespace vb
