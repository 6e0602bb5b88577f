#pragma once
#include <cstdint>

#include "engine/audio/audio_backend.h"
#include "engine/core/behaviour.h"

namespace vb {

// Plays one clip through a mixer group. play() always starts from the beginning.
class AudioSource : public Behaviour {
public:
    void set_clip(AudioClipPtr clip) { clip_ = std::move(clip); }
    const AudioClip* clip() const { return clip_.get(); }
    void set_group(MixerGroup group) { group_ = group; }
    MixerGroup group() const { return group_; }
    void set_loop(bool loop) { loop_ = loop; }
    bool loop() const { return loop_; }
    void set_volume(float volume);  // 0..1
    float volume() const { return volume_; }
    // Starts playing each time the source becomes enabled (background music).
    void set_play_on_enable(bool on) { play_on_enable_ = on; }
    bool play_on_enable() const { return play_on_enable_; }

    // Does nothing without a clip or while the source is disabled or its node inactive.
    void play();
    void stop();
    bool is_playing() const;
    AudioSourceId id() const { return id_; }
    // How many times play() has started the clip (muted or not): what captions follow.
    std::uint32_t start_count() const { return start_count_; }

protected:
    void on_enabled() override;
    void on_disabled() override;
    void on_destroyed() override;

private:
    AudioBackend* backend() const;

    AudioClipPtr clip_;
    MixerGroup group_ = MixerGroup::Sound;
    bool loop_ = false;
    bool play_on_enable_ = false;
    float volume_ = 1.0f;
    AudioSourceId id_ = 0;
    bool started_ = false;
    std::uint32_t start_count_ = 0;
};

}  // namespace vb
