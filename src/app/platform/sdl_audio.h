#pragma once
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/audio/voice_mixer.h"

namespace vb::platform {

// Sound output through an SDL audio device: plays the samples of whatever clip a source holds,
// mixed (ramps, soft limit) by the engine's voice mixer.
// A clip known only by name has nothing to play and stays silent.
class SdlAudio final : public AudioBackend {
public:
    // Null, with one line on stderr, when there is no audio device: the game then runs silent.
    static std::unique_ptr<SdlAudio> open();
    ~SdlAudio() override;

    void start(const PlayRequest& request) override;
    void stop(AudioSourceId source) override;
    void set_volume(AudioSourceId source, float volume) override;
    void set_group_gain(MixerGroup group, float gain) override;
    bool is_playing(AudioSourceId source) const override;

    int voices_playing() const;
    // Fills `frames` mono samples with the next slice of the mix. The device calls it from its
    // own thread; a paused device leaves it to the caller (tests).
    void mix(float* out, int frames);
    void set_paused(bool paused) override;

private:
    SdlAudio() = default;
    static void callback(void* self, unsigned char* stream, int bytes);

    std::uint32_t device_ = 0;
    VoiceMixer mixer_;
};

}  // namespace vb::platform
