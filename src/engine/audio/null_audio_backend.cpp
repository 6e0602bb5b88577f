/*
 * Simulates playback without sound. start() records a voice and raises the counters, update() runs
 * down the voices' remaining time, and the queries read both.
 */
#include "engine/audio/audio_backend.h"

namespace vb {

void NullAudioBackend::start(const PlayRequest& request) {
    // Creates the voice or reuses the source's old one; every field is rewritten, so a restart
    // begins afresh.
    Voice& v = voices_[request.source];
    v.playing = true;
    v.volume = request.volume;
    const double length = request.clip ? request.clip->length_seconds() : 0.0;
    // -1 marks a voice that only stop() ends. A one-shot clip of 22050 samples gets 0.5 s.
    v.remaining = (request.loop || length <= 0.0) ? -1.0 : length;

    ++total_starts_;
    ++by_source_[request.source];
    // The map's transparent comparison looks up a string_view directly; a std::string is made only
    // for a new name, which must outlive the request.
    if (auto it = by_source_name_.find(request.source_name); it != by_source_name_.end()) {
        ++it->second;
    } else {
        by_source_name_.emplace(std::string(request.source_name), 1);
    }
    if (request.clip) ++by_clip_[request.clip->name];
}

void NullAudioBackend::stop(AudioSourceId source) {
    // The voice stays in the map, so volume_of() still answers after a stop.
    if (auto it = voices_.find(source); it != voices_.end()) it->second.playing = false;
}

void NullAudioBackend::set_volume(AudioSourceId source, float volume) {
    if (auto it = voices_.find(source); it != voices_.end()) it->second.volume = volume;
}

void NullAudioBackend::set_group_gain(MixerGroup group, float gain) { gains_[int(group)] = gain; }

bool NullAudioBackend::is_playing(AudioSourceId source) const {
    auto it = voices_.find(source);
    return it != voices_.end() && it->second.playing;
}

void NullAudioBackend::update(double real_dt) {
    for (auto& [id, v] : voices_) {
        // Skips endless voices, whose negative time must not be taken for a finished clip.
        if (!v.playing || v.remaining < 0.0) continue;
        v.remaining -= real_dt;
        // A 0.5 s clip after two updates of 0.3 s stands at -0.1 and stops.
        if (v.remaining <= 0.0) v.playing = false;
    }
}

int NullAudioBackend::starts_of_source(AudioSourceId source) const {
    auto it = by_source_.find(source);
    return it == by_source_.end() ? 0 : it->second;
}

int NullAudioBackend::starts_of_source_named(std::string_view name) const {
    auto it = by_source_name_.find(name);
    return it == by_source_name_.end() ? 0 : it->second;
}

int NullAudioBackend::starts_of_clip(std::string_view clip_name) const {
    auto it = by_clip_.find(clip_name);
    return it == by_clip_.end() ? 0 : it->second;
}

float NullAudioBackend::volume_of(AudioSourceId source) const {
    auto it = voices_.find(source);
    return it == voices_.end() ? 0.0f : it->second.volume;
}

// Clears the counters only: voices keep playing and gains stay.
void NullAudioBackend::reset_counts() {
    by_source_.clear();
    by_source_name_.clear();
    by_clip_.clear();
    total_starts_ = 0;
}

}  // namespace vb
