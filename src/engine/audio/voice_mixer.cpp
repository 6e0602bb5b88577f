/*
 * Mixes clips into one mono float stream, using voices that are started, faded and reused. start()
 * and stop() only mark voices; mix() moves gains, positions and delays on frame by frame, and
 * frees a voice when its clip or its fade ends. Gain changes on sounding voices go in small steps
 * so that they do not click. No lock is taken here, so the caller must keep mix() from overlapping
 * the other calls.
 */
#include "engine/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vb {
namespace {

// The largest gain change per frame; a move from 0 to 1 takes kRampFrames frames.
constexpr float kRampStep = 1.0f / float(VoiceMixer::kRampFrames);

// The min and max stop at the target exactly, which lets mix() recognise a finished fade by a gain
// of zero.
float toward(float now, float target) {
    if (now < target) return std::min(target, now + kRampStep);
    return std::max(target, now - kRampStep);
}

// The position is capped first, since the unsigned subtraction would wrap if it passed the end.
std::size_t frames_left(const AudioClip& clip, std::size_t position) {
    return clip.size() - std::min(position, clip.size());
}

}  // namespace

// Samples up to the knee pass unchanged. Above it tanh bends the curve towards the ceiling,
// starting with slope 1 so there is no kink at the knee; the sign is put back last.
float VoiceMixer::soft_limit(float x) {
    const float a = std::abs(x);
    if (a <= kLimitKnee) return x;
    constexpr float room = kLimitCeiling - kLimitKnee;
    const float y = kLimitKnee + room * std::tanh((a - kLimitKnee) / room);
    return std::copysign(std::min(y, kLimitCeiling), x);
}

// Skips fading voices: after a restart the old voice may still fade under the same source id, and
// calls must reach the new one.
VoiceMixer::Voice* VoiceMixer::voice_of(AudioSourceId source) {
    for (Voice& v : voices_) {
        if (v.playing && !v.fading && v.source == source) return &v;
    }
    return nullptr;
}

const VoiceMixer::Voice* VoiceMixer::voice_of(AudioSourceId source) const {
    for (const Voice& v : voices_) {
        if (v.playing && !v.fading && v.source == source) return &v;
    }
    return nullptr;
}

// The voice keeps its slot until mix() has brought its gain down to zero.
void VoiceMixer::fade_out(Voice& v) {
    v.fading = true;
    // One that has not sounded yet has nothing to fade.
    if (v.position == 0) v.playing = false;
}

VoiceMixer::Voice* VoiceMixer::free_voice() {
    for (Voice& v : voices_) {
        if (!v.playing) return &v;
    }
    // Every spare voice is still fading: the quietest gives way.
    Voice* quietest = nullptr;
    for (Voice& v : voices_) {
        if (v.fading && (!quietest || v.gain < quietest->gain)) quietest = &v;
    }
    return quietest;
}

void VoiceMixer::start(const PlayRequest& request) {
    if (!request.clip || request.clip->empty()) return;  // nothing to hear
    int delay = 0;
    if (Voice* old = voice_of(request.source)) {
        fade_out(*old);
        // The frames the old voice needs to reach silence: at gain 0.5, half of kRampFrames. The
        // new voice waits that long so that the two do not sound together.
        if (old->playing) delay = int(std::ceil(old->gain * float(kRampFrames)));
    }
    // Fading voices are not counted, so a source that restarts has already given up its own place
    // and costs no other source a voice.
    if (voices_playing() >= kVoices) {
        Voice* victim = nullptr;
        std::size_t best_left = SIZE_MAX;
        for (Voice& v : voices_) {
            // Loops are spared because they would not end by themselves; among the rest, the voice
            // with the least left to play loses least.
            if (!v.playing || v.fading || v.loop) continue;
            const std::size_t left = frames_left(*v.clip, v.position);
            if (left < best_left) {
                best_left = left;
                victim = &v;
            }
        }
        if (!victim) return;  // every voice loops
        fade_out(*victim);
    }
    Voice* v = free_voice();
    if (!v) return;
    v->source = request.source;
    v->clip = request.clip;
    v->position = 0;
    v->group = request.group;
    v->volume = request.volume;
    // A clip that starts from its own silence starts at its full gain, keeping its attack.
    const bool silent_start = std::abs(request.clip->sample(0)) <= kRampStep;
    // Any other clip would jump from silence to its first sample and click, so it rises from zero.
    v->gain = silent_start ? request.volume : 0.0f;
    v->delay = delay;
    v->loop = request.loop;
    v->playing = true;
    v->fading = false;
}

void VoiceMixer::stop(AudioSourceId source) {
    if (Voice* v = voice_of(source)) fade_out(*v);
}

void VoiceMixer::set_volume(AudioSourceId source, float volume) {
    if (Voice* v = voice_of(source)) {
        // Reading sample 0 needs no check, since start() turns empty clips away.
        const bool silent_start = std::abs(v->clip->sample(0)) <= kRampStep;
        v->volume = volume;
        // A voice that has not sounded yet can take the new volume at once. Without this, a clip
        // with a silent start would ramp from the old volume through its attack.
        if (v->position == 0 && silent_start) v->gain = volume;
    }
}

void VoiceMixer::set_group_gain(MixerGroup group, float gain) {
    const std::size_t g = std::size_t(group);
    group_target_[g] = gain;
    // A position of 0 means that a voice has not sounded yet, so a jump in the group's gain cannot
    // be heard on it.
    const bool sounding = std::any_of(voices_.begin(), voices_.end(), [group](const Voice& v) {
        return v.playing && v.group == group && v.position > 0;
    });
    // With nothing sounding, the gain jumps, so the next clip does not begin in the middle of a
    // ramp. Otherwise mix() eases towards the target.
    if (!sounding) group_now_[g] = gain;
}

bool VoiceMixer::is_playing(AudioSourceId source) const { return voice_of(source) != nullptr; }

int VoiceMixer::voices_playing() const {
    return int(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.playing && !v.fading; }));
}

void VoiceMixer::mix(float* out, int frames) {
    for (int i = 0; i < frames; ++i) {
        // Moved once per frame, outside the voice loop; inside it, the ramp would run faster with
        // more voices.
        for (std::size_t g = 0; g < group_now_.size(); ++g) group_now_[g] = toward(group_now_[g], group_target_[g]);
        float sum = 0.0f;
        for (Voice& v : voices_) {
            if (!v.playing) continue;
            if (v.delay > 0) {
                --v.delay;
                continue;
            }
            const AudioClip& clip = *v.clip;
            // Checked before the read, so a loop goes on with its first sample in this same frame,
            // without a gap. A clip that does not loop gives up its voice one frame after its last
            // sample.
            if (v.position >= clip.size()) {
                if (!v.loop) {
                    v.playing = false;
                    continue;
                }
                v.position = 0;
            }
            v.gain = toward(v.gain, v.fading ? 0.0f : v.volume);
            sum += clip.sample(v.position++) * v.gain * group_now_[std::size_t(v.group)];
            if (v.fading && v.gain <= 0.0f) v.playing = false;
        }
        // Limited after summing, because voices that are each in range can exceed it together.
        out[i] = soft_limit(sum);
    }
}

}  // namespace vb
