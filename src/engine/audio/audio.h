#pragma once
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/world.h"

namespace vb {

// The world's audio: the mixer and the backend that sources play through. Until a front-end
// hands in its own backend, a NullAudioBackend counts the starts.
class Audio : public Service {
public:
    Audio();

    AudioMixer& mixer() { return mixer_; }
    const AudioMixer& mixer() const { return mixer_; }

    // Not owned; it must outlive the world or be replaced first. Null returns to the null backend.
    // The new backend receives the mixer's current group gains at once.
    void set_backend(AudioBackend* backend);
    AudioBackend& backend() { return *backend_; }
    NullAudioBackend& null_backend() { return null_; }

    AudioSourceId next_source_id() { return ++last_id_; }

    void on_frame_end(World& world) override;

private:
    void push_gains();

    AudioMixer mixer_;
    NullAudioBackend null_;
    AudioBackend* backend_ = &null_;
    AudioSourceId last_id_ = 0;
    bool paused_ = false;
};

}  // namespace vb
