#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"

namespace vb {

using AudioSourceId = std::uint32_t;

// Everything a backend needs to play one source: it mixes the clip itself.
struct PlayRequest {
    AudioSourceId source = 0;
    std::string_view source_name;  // the source node's name; valid during the call only
    AudioClipPtr clip;
    MixerGroup group = MixerGroup::Sound;
    bool loop = false;
    float volume = 1.0f;  // the source's own volume, before the group gain
};

// Sound output. All calls come from the main loop; a backend that mixes on another thread
// guards its own state.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts the clip from its beginning; a source already playing restarts.
    virtual void start(const PlayRequest& request) = 0;
    virtual void stop(AudioSourceId source) = 0;
    virtual void set_volume(AudioSourceId source, float volume) = 0;
    virtual void set_group_gain(MixerGroup group, float gain) = 0;
    // False once a non-looping clip has played to its end.
    virtual bool is_playing(AudioSourceId source) const = 0;
    // Holds every voice where it is (the game paused) or lets them go on.
    virtual void set_paused(bool /*paused*/) {}
    // Called once per frame with the real seconds that passed.
    virtual void update(double /*real_dt*/) {}
};

// Plays nothing and counts what it was asked: for tests and the headless scenario runner.
// A clip with samples ends after its length; a name-only clip plays until stopped.
class NullAudioBackend final : public AudioBackend {
public:
    void start(const PlayRequest& request) override;
    void stop(AudioSourceId source) override;
    void set_volume(AudioSourceId source, float volume) override;
    void set_group_gain(MixerGroup group, float gain) override;
    bool is_playing(AudioSourceId source) const override;
    void update(double real_dt) override;

    int starts() const { return total_starts_; }
    int starts_of_source(AudioSourceId source) const;
    // By the source node's name (a cue's source, "_clickBtn") or by the clip's name.
    int starts_of_source_named(std::string_view name) const;
    int starts_of_clip(std::string_view clip_name) const;
    float group_gain(MixerGroup group) const { return gains_[int(group)]; }
    float volume_of(AudioSourceId source) const;
    void reset_counts();

private:
    struct Voice {
        double remaining = 0.0;  // seconds left; < 0 plays until stopped
        bool playing = false;
        float volume = 1.0f;
    };
    std::map<AudioSourceId, Voice> voices_;
    std::map<AudioSourceId, int> by_source_;
    std::map<std::string, int, std::less<>> by_source_name_;
    std::map<std::string, int, std::less<>> by_clip_;
    int total_starts_ = 0;
    float gains_[kMixerGroupCount] = {1.0f, 1.0f};
};

}  // namespace vb
