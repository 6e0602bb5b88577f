/*
 * Builds immutable clips that several sources can share without copying samples.
 */
#include "engine/audio/audio_clip.h"

namespace vb {

AudioClipPtr make_clip(std::string name, std::vector<float> samples) {
    return std::make_shared<const AudioClip>(AudioClip{std::move(name), std::move(samples)});
}

}  // namespace vb
