/*
 * Connects the mixer to the current backend and passes it the frame time.
 */
#include "engine/audio/audio.h"

namespace vb {

Audio::Audio() {
    // Reads backend_ at each call, so gain changes follow a later set_backend().
    mixer_.set_gain_listener([this](MixerGroup group, float gain) { backend_->set_group_gain(group, gain); });
}

void Audio::set_backend(AudioBackend* backend) {
    backend_ = backend ? backend : &null_;
    push_gains();
}

void Audio::push_gains() {
    for (MixerGroup g : {MixerGroup::Music, MixerGroup::Sound}) backend_->set_group_gain(g, mixer_.gain(g));
}

void Audio::on_frame_end(World& world) { backend_->update(world.time().real_delta); }

}  // namespace vb
