#pragma once
#include <array>
#include <cstddef>

#include "engine/audio/audio_backend.h"

namespace vb {

// The mix a sound device plays: up to kVoices sources at once, summed through their group gains
// into one mono stream, with a soft limit instead of a hard cut at full scale.
//
// Nothing here jumps: a change of a source's volume or of a group's gain, a stop, a restart and
// a stolen voice all move the gain along a ramp of kRampFrames, so none of them clicks. A
// stopped or stolen voice fades out on a spare voice of its own; a restarted source fades out
// first and then starts again from the clip's beginning, so the two never pile up. A clip that
// does not start from silence (a loop's start carries its end) fades in. The volume path the settings use (the mixer's
// "music" and "sound" in decibels, through set_group_gain) gets the same ramps, so a slider can move it freely.
//
// Not locked: a device that mixes on another thread holds its own lock around every call.
// No call allocates.
class VoiceMixer {
public:
    static constexpr int kVoices = 32;
    // Voices on their way out after a stop, restart or steal.
    static constexpr int kFadingVoices = 16;
    // 5 ms: short enough to feel instant, long enough that no gain change is heard as a click.
    static constexpr int kRampFrames = AudioClip::kSampleRate / 200;
    // The limiter passes everything below the knee untouched and bends the rest smoothly
    // toward the ceiling, which it never reaches.
    static constexpr float kLimitKnee = 0.7f;
    static constexpr float kLimitCeiling = 0.98f;
    static float soft_limit(float x);

    // Starts the clip from its beginning; a source already playing fades out and starts again.
    // A clip without samples is not played. With every voice taken, the one nearest its end
    // (a looping voice never) fades out to make room.
    void start(const PlayRequest& request);
    void stop(AudioSourceId source);
    void set_volume(AudioSourceId source, float volume);
    // Ramps to the new gain; a group with nothing sounding takes it at once.
    void set_group_gain(MixerGroup group, float gain);
    float group_gain(MixerGroup group) const { return group_target_[std::size_t(group)]; }
    bool is_playing(AudioSourceId source) const;
    // Voices that belong to a source (the ones fading out do not count).
    int voices_playing() const;

    // Writes the next `frames` samples of the mix.
    void mix(float* out, int frames);

private:
    struct Voice {
        AudioSourceId source = 0;
        AudioClipPtr clip;
        std::size_t position = 0;
        MixerGroup group = MixerGroup::Sound;
        float volume = 1.0f;  // where the gain is heading while the voice is not fading
        float gain = 1.0f;    // the gain this sample
        bool loop = false;
        bool playing = false;
        bool fading = false;  // let go by its source: heading for silence, then free
        int delay = 0;        // frames to wait before the first sample (a restart waits for its fade)
    };
    Voice* voice_of(AudioSourceId source);
    const Voice* voice_of(AudioSourceId source) const;
    void fade_out(Voice& v);
    Voice* free_voice();

    std::array<Voice, kVoices + kFadingVoices> voices_{};
    std::array<float, kMixerGroupCount> group_target_{1.0f, 1.0f};
    std::array<float, kMixerGroupCount> group_now_{1.0f, 1.0f};
};

}  // namespace vb
