/*
 * Turns one source's settings into calls on the world's audio backend. The backend is looked up
 * for each call instead of being stored, so a replaced one is picked up. started_ notes that a
 * start was sent, and volume changes, stops and queries reach the backend only after that.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"

namespace vb {

AudioBackend* AudioSource::backend() const {
    Audio* audio = world().find_service<Audio>();
    return audio ? &audio->backend() : nullptr;
}

void AudioSource::set_volume(float volume) {
    volume_ = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    // Before the first start the volume is only stored; play() sends it with the request.
    if (started_) {
        if (AudioBackend* b = backend()) b->set_volume(id_, volume_);
    }
}

void AudioSource::play() {
    if (!clip_) {
        log::diag("audio source \"" + node().name() + "\" has no clip to play");
        return;
    }
    if (!is_active_and_enabled()) return;
    ++start_count_;
    Audio& audio = world().service<Audio>();
    // Zero means no id yet, as the service counts from 1. The id is then kept, so playing again
    // restarts this source's voice.
    if (id_ == 0) id_ = audio.next_source_id();
    PlayRequest request;
    request.source = id_;
    request.source_name = node().name();
    request.clip = clip_;
    request.group = group_;
    request.loop = loop_;
    request.volume = volume_;
    audio.backend().start(request);
    started_ = true;
}

void AudioSource::stop() {
    if (!started_) return;
    if (AudioBackend* b = backend()) b->stop(id_);
    started_ = false;
}

bool AudioSource::is_playing() const {
    // started_ stays true when a clip runs out by itself, so the backend has the final word.
    if (!started_) return false;
    AudioBackend* b = backend();
    return b && b->is_playing(id_);
}

void AudioSource::on_enabled() {
    if (play_on_enable_) play();
}

void AudioSource::on_disabled() { stop(); }

void AudioSource::on_destroyed() { stop(); }

}  // namespace vb
