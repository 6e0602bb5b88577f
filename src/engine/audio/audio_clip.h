#pragma once
#include <memory>
#include <string>
#include <vector>

namespace vb {

// A sound: mono float PCM at 44.1 kHz, or only a name (a stand-in for tests and headless runs;
// a device has nothing to play for it).
struct AudioClip {
    static constexpr int kSampleRate = 44100;

    std::string name;
    std::vector<float> samples;  // -1..1; empty when the backend resolves `name`

    // Seconds of audio, 0 when only the name is known.
    double length_seconds() const { return double(samples.size()) / kSampleRate; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

AudioClipPtr make_clip(std::string name, std::vector<float> samples = {});

}  // namespace vb
