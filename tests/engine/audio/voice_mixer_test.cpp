#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/sound_measure.h"
#include "engine/audio/voice_mixer.h"

using namespace vb;

namespace {

constexpr int kRamp = VoiceMixer::kRampFrames;

// A steady tone that starts at its own zero crossing, like every clip the game makes.
AudioClipPtr tone(float seconds, float freq = 440.0f, float amplitude = 0.6f) {
    std::vector<float> s(std::size_t(seconds * AudioClip::kSampleRate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * std::sin(6.2831853f * freq * float(i) / AudioClip::kSampleRate);
    return make_clip("tone", std::move(s));
}

PlayRequest request(AudioSourceId id, AudioClipPtr clip, MixerGroup group = MixerGroup::Sound, bool loop = false) {
    PlayRequest r;
    r.source = id;
    r.clip = std::move(clip);
    r.group = group;
    r.loop = loop;
    return r;
}

std::vector<float> mix(VoiceMixer& m, int frames) {
    std::vector<float> out(std::size_t(frames), 0.0f);
    m.mix(out.data(), frames);
    return out;
}

TEST(SoftLimit, PassesTheQuietUntouchedAndNeverReachesFullScale) {
    for (float x : {0.0f, 0.25f, -0.5f, 0.69f, -VoiceMixer::kLimitKnee}) EXPECT_EQ(VoiceMixer::soft_limit(x), x) << x;
    float last = VoiceMixer::kLimitKnee;
    for (float x : {0.71f, 0.8f, 1.0f, 1.5f, 3.0f, 10.0f, 1000.0f}) {
        SCOPED_TRACE(x);
        const float y = VoiceMixer::soft_limit(x);
        EXPECT_GE(y, last) << "a louder input never comes out quieter";
        if (x <= 3.0f) {
            EXPECT_GT(y, last) << "the bend flattens only far over full scale";
        }
        EXPECT_LT(y, 1.0f);
        EXPECT_LE(y, VoiceMixer::kLimitCeiling);
        EXPECT_FLOAT_EQ(VoiceMixer::soft_limit(-x), -y);
        last = y;
    }
    // The bend starts smoothly: just over the knee the curve still follows the input.
    EXPECT_NEAR(VoiceMixer::soft_limit(0.72f), 0.72f, 0.002f);
}

// Every change the game makes to a playing voice, done at a moment chosen to click the worst:
// the tone's peak (full level, no slope) and its zero crossing (steepest slope).
enum class Change { Stop, Restart, Mute, Unmute, VolumeDown, VolumeUp, GroupDown, GroupUp };

struct ChangeCase {
    const char* name;
    Change change;
    float after_gain;  // the level once the ramp is over, relative to the tone
};

class MixerChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(MixerChange, RampsWithoutAJumpAndSettles) {
    const ChangeCase c = GetParam();
    const AudioClipPtr clip = tone(0.5f);
    const float own_step = largest_step(clip->samples());
    // A quarter period of 440 Hz is about 25 frames: 2500 lands on a peak, 2525 near a crossing.
    for (int at : {2500, 2525}) {
        SCOPED_TRACE(at);
        VoiceMixer m;
        const bool starts_quiet = c.change == Change::Unmute || c.change == Change::VolumeUp;
        if (c.change == Change::Unmute) m.set_group_gain(MixerGroup::Sound, 0.0f);
        PlayRequest r = request(1, clip);
        if (c.change == Change::VolumeUp) r.volume = 0.0f;
        if (c.change == Change::GroupUp) m.set_group_gain(MixerGroup::Sound, 0.25f);
        m.start(r);
        std::vector<float> out = mix(m, at);
        switch (c.change) {
            case Change::Stop:
                m.stop(1);
                break;
            case Change::Restart:
                m.start(r);
                break;
            case Change::Mute:
                m.set_group_gain(MixerGroup::Sound, 0.0f);
                break;
            case Change::Unmute:
                m.set_group_gain(MixerGroup::Sound, 1.0f);
                break;
            case Change::VolumeDown:
                m.set_volume(1, 0.0f);
                break;
            case Change::VolumeUp:
                m.set_volume(1, 1.0f);
                break;
            case Change::GroupDown:
                m.set_group_gain(MixerGroup::Sound, 0.1f);
                break;
            case Change::GroupUp:
                m.set_group_gain(MixerGroup::Sound, 1.0f);
                break;
        }
        const std::vector<float> after = mix(m, 3 * kRamp);
        std::vector<float> joined(out.end() - 1, out.end());
        joined.insert(joined.end(), after.begin(), after.end());
        // The fade adds at most a ramp step of the level to the tone's own slope.
        EXPECT_LE(largest_step(joined), own_step * 1.01f) << "the change clicks";
        if (starts_quiet) {
            EXPECT_LT(largest_step(out), 1e-6f);
        }
        // Once the ramp is over the voice sits at its new level.
        for (std::size_t i = 2 * kRamp; i < after.size(); ++i) {
            const std::size_t clip_index = c.change == Change::Restart ? i - std::size_t(kRamp) : std::size_t(at) + i;
            ASSERT_NEAR(after[i], clip->sample(clip_index) * c.after_gain, 1e-5f) << "frame " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MixerChange,
    ::testing::Values(ChangeCase{"stop", Change::Stop, 0.0f}, ChangeCase{"restart", Change::Restart, 1.0f},
                      ChangeCase{"mute", Change::Mute, 0.0f}, ChangeCase{"unmute", Change::Unmute, 1.0f},
                      ChangeCase{"volume_down", Change::VolumeDown, 0.0f},
                      ChangeCase{"volume_up", Change::VolumeUp, 1.0f},
                      ChangeCase{"group_down", Change::GroupDown, 0.1f}, ChangeCase{"group_up", Change::GroupUp, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VoiceMixer, StopIsAtOnceForTheSourceAndItsFadeThenFallsSilent) {
    VoiceMixer m;
    m.start(request(1, tone(1.0f)));
    mix(m, 1000);
    m.stop(1);
    EXPECT_FALSE(m.is_playing(1));
    EXPECT_EQ(m.voices_playing(), 0);
    const auto fade = mix(m, kRamp);
    EXPECT_GT(rms_db(fade), -40.0f) << "the tail fades rather than cuts";
    const auto after = mix(m, 512);
    EXPECT_EQ(rms_db(after), -200.0f);
}

TEST(VoiceMixer, AGroupWithNothingSoundingTakesItsGainAtOnce) {
    VoiceMixer m;
    m.set_group_gain(MixerGroup::Music, 0.0f);
    m.start(request(1, tone(1.0f), MixerGroup::Music, true));
    EXPECT_EQ(rms_db(mix(m, 1024)), -200.0f) << "a muted group lets a fresh start through";
    // Started but not yet heard: the new gain applies from the first sample.
    VoiceMixer n;
    const AudioClipPtr clip = tone(1.0f);
    n.start(request(2, clip));
    n.set_group_gain(MixerGroup::Sound, 0.5f);
    const auto out = mix(n, 64);
    EXPECT_FLOAT_EQ(out[40], clip->sample(40) * 0.5f);
}

TEST(VoiceMixer, AClipThatDoesNotStartFromSilenceFadesIn) {
    VoiceMixer m;
    const AudioClipPtr loud = make_clip("dc", std::vector<float>(4000, 0.5f));
    m.start(request(1, loud, MixerGroup::Music, true));
    const auto out = mix(m, 2 * kRamp);
    EXPECT_LE(out.front(), 0.5f / float(kRamp) + 1e-6f);
    EXPECT_LE(largest_step(out), 0.5f / float(kRamp) + 1e-6f);
    EXPECT_FLOAT_EQ(out.back(), loud->sample(0));  // its full level, as kept
}

TEST(VoiceMixer, RestartOfAVoiceNotYetHeardStartsAtOnce) {
    VoiceMixer m;
    const AudioClipPtr clip = tone(0.2f);
    m.start(request(1, clip));
    m.start(request(1, clip));
    EXPECT_EQ(m.voices_playing(), 1);
    const auto out = mix(m, 16);
    EXPECT_FLOAT_EQ(out[10], clip->sample(10));
}

// With every voice busy the one nearest its end makes room: it fades, the loop is never taken.
TEST(VoiceMixer, AStolenVoiceFadesOutAndTheLoopIsKept) {
    VoiceMixer m;
    m.start(request(100, tone(2.0f, 220.0f, 0.02f), MixerGroup::Music, true));
    for (AudioSourceId id = 1; id < VoiceMixer::kVoices; ++id) {
        // The same length each, but started one after another: source 1 is nearest its end.
        m.start(request(id, tone(1.0f, 300.0f + 10.0f * float(id), 0.02f)));
        mix(m, 10);
    }
    ASSERT_EQ(m.voices_playing(), VoiceMixer::kVoices);
    const auto before = mix(m, 1);
    const AudioClipPtr newcomer = tone(0.5f, 1000.0f, 0.02f);
    m.start(request(50, newcomer));
    EXPECT_EQ(m.voices_playing(), VoiceMixer::kVoices);
    EXPECT_TRUE(m.is_playing(50));
    EXPECT_TRUE(m.is_playing(100)) << "the music was taken";
    EXPECT_FALSE(m.is_playing(1)) << "not the voice nearest its end";
    for (AudioSourceId id = 2; id < VoiceMixer::kVoices; ++id) EXPECT_TRUE(m.is_playing(id)) << id;
    std::vector<float> joined(before);
    const auto after = mix(m, 2 * kRamp);
    joined.insert(joined.end(), after.begin(), after.end());
    // Thirty-odd quiet tones: their summed slope is the yardstick, a cut would jump by 0.02.
    float slope = 0.0f;
    for (int id = 0; id <= VoiceMixer::kVoices; ++id)
        slope += 0.02f * 6.2831853f * (300.0f + 10.0f * float(id)) / AudioClip::kSampleRate;
    EXPECT_LT(largest_step(joined), slope + 0.02f * 6.2831853f * 1000.0f / AudioClip::kSampleRate);
}

// A voice stopped and started over and over (a button mashed) never piles up spare voices
// past what the mixer holds, and every source still plays.
TEST(VoiceMixer, RestartingAgainAndAgainKeepsEverySourcePlaying) {
    VoiceMixer m;
    const AudioClipPtr clip = tone(0.3f);
    for (int i = 0; i < 200; ++i) {
        m.start(request(AudioSourceId(1 + i % 40), clip));
        mix(m, 7);
    }
    EXPECT_EQ(m.voices_playing(), VoiceMixer::kVoices);
    const auto out = mix(m, 512);
    for (float v : out) ASSERT_LE(std::abs(v), VoiceMixer::kLimitCeiling);
}

}  // namespace
