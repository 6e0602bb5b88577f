/*
 * Drives the SDL audio device without hardware and checks the samples it would play. Tests start
 * clips by source number, or through a World's Audio service, then pull frames with mix() and
 * compare them with the clip. Each mix() moves the playing voices on, so the expected index is the
 * sum of all frames pulled before. Gain changes, stops and restarts take VoiceMixer::kRampFrames
 * to ramp, so exact comparisons wait until that many frames have passed.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/platform/sdl_audio.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"

namespace vb::platform {
namespace {

// A clip of a few tones, loud enough to hear; the device plays whatever samples it is handed.
AudioClipPtr tone(const char* name, float seconds, float freq) {
    // The length in samples is seconds times the rate, with the fraction cut off. The sine peaks
    // at 0.5, which gives an rms of about 0.35.
    std::vector<float> s(std::size_t(seconds * AudioClip::kSampleRate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = 0.5f * std::sin(6.2831853f * freq * float(i) / AudioClip::kSampleRate);
    return make_clip(name, std::move(s));
}

float rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    return s.empty() ? 0.0f : float(std::sqrt(sum / double(s.size())));
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio_ = SdlAudio::open();
        if (!audio_) GTEST_SKIP() << "SDL has no dummy audio driver here";
        // The tests count samples from one mix() to the next, which holds only while the device
        // itself pulls none.
        audio_->set_paused(true);
    }
    std::vector<float> mix(int frames) {
        std::vector<float> out(static_cast<std::size_t>(frames));
        audio_->mix(out.data(), frames);
        return out;
    }
    std::unique_ptr<SdlAudio> audio_;
};

TEST_F(SdlAudioTest, ClipPlaysItsSamplesThroughItsGroupGain) {
    PlayRequest r;
    r.source = 1;
    r.source_name = "_Stamp";
    r.clip = tone("stamp", 0.2f, 330.0f);
    audio_->start(r);
    ASSERT_TRUE(audio_->is_playing(1));
    const auto full = mix(2048);
    const auto& expected = r.clip->samples();
    for (int i = 0; i < 2048; ++i) ASSERT_FLOAT_EQ(full[std::size_t(i)], expected[std::size_t(i)]);

    // A gain change ramps in, and then holds.
    audio_->set_group_gain(MixerGroup::Sound, 0.5f);
    // The clip belongs to the sound group, so silencing music must not change it.
    audio_->set_group_gain(MixerGroup::Music, 0.0f);
    mix(VoiceMixer::kRampFrames);
    const auto half = mix(16);
    // The two earlier mixes used up 2048 and kRampFrames samples, so half[3] is the clip's sample
    // 2048 + kRampFrames + 3.
    EXPECT_FLOAT_EQ(half[3], expected[2048 + VoiceMixer::kRampFrames + 3] * 0.5f);
}

// The device knows no sound by name: a source without samples stays silent and takes no voice.
TEST_F(SdlAudioTest, ClipWithoutSamplesIsNotPlayed) {
    PlayRequest r;
    r.source = 2;
    r.source_name = "_clickBtn";
    r.clip = make_clip("ClickBtnSound");
    audio_->start(r);
    EXPECT_FALSE(audio_->is_playing(2));
    EXPECT_EQ(audio_->voices_playing(), 0);
    // A null clip has to be turned away just like one without samples.
    r.clip = nullptr;
    audio_->start(r);
    EXPECT_EQ(audio_->voices_playing(), 0);
    EXPECT_EQ(rms(mix(256)), 0.0f);
}

TEST_F(SdlAudioTest, NonLoopingClipEndsLoopingOneWrapsAndStopSilences) {
    PlayRequest click;
    click.source = 7;
    click.clip = tone("click", 0.05f, 2000.0f);
    audio_->start(click);
    PlayRequest music;
    music.source = 8;
    music.clip = tone("music", 0.5f, 220.0f);
    music.group = MixerGroup::Music;
    music.loop = true;
    audio_->start(music);
    EXPECT_EQ(audio_->voices_playing(), 2);
    const int music_frames = int(music.clip->size());
    // Ten times the click's length, and 100 frames past the end of the music, which by then is in
    // its second pass.
    mix(music_frames + 100);
    EXPECT_FALSE(audio_->is_playing(7));
    EXPECT_TRUE(audio_->is_playing(8));
    audio_->stop(8);
    // A stopped source counts as not playing at once, though its sound still takes the ramp to
    // fade.
    EXPECT_FALSE(audio_->is_playing(8));
    mix(VoiceMixer::kRampFrames);  // the fade out
    EXPECT_EQ(rms(mix(512)), 0.0f);
}

TEST_F(SdlAudioTest, RestartingASourceStartsItFromTheBeginning) {
    PlayRequest r;
    r.source = 3;
    r.clip = tone("coin", 0.3f, 990.0f);
    audio_->start(r);
    mix(1000);
    audio_->start(r);
    // The old one fades out first, then the clip plays again from its first sample.
    const auto again = mix(VoiceMixer::kRampFrames + 8);
    // The fade fills the first kRampFrames frames, so five frames later the clip is at its sample
    // 5.
    EXPECT_FLOAT_EQ(again[VoiceMixer::kRampFrames + 5], r.clip->sample(5));
    EXPECT_EQ(audio_->voices_playing(), 1);
}

// The settings' switches go through the mixer's decibel parameters to the device's groups.
TEST_F(SdlAudioTest, MixerParametersSilenceAndRestoreTheirGroup) {
    World world;
    auto& audio = world.service<Audio>();
    audio.set_backend(audio_.get());
    Node& n = world.create_node("_clickBtn");
    auto& click = n.add<AudioSource>();
    click.set_clip(tone("ClickBtnSound", 0.05f, 2000.0f));
    Node& m = world.create_node("Background_music");
    auto& music = m.add<AudioSource>();
    const AudioClipPtr loop = tone("Background_music", 0.5f, 220.0f);
    music.set_clip(loop);
    music.set_group(MixerGroup::Music);
    music.set_loop(true);

    ASSERT_TRUE(audio.mixer().set_float("sound", -80.0f));
    click.play();
    // The silence must be exact: a plain conversion of -80 dB gives a gain of 0.0001, which would
    // leave a faint tone and an rms above zero.
    EXPECT_EQ(rms(mix(1024)), 0.0f) << "sound at -80 dB is still heard";
    ASSERT_TRUE(audio.mixer().set_float("sound", 0.0f));
    click.play();
    EXPECT_GT(rms(mix(1024)), 0.01f);

    music.play();
    ASSERT_TRUE(audio.mixer().set_float("sound", -80.0f));
    ASSERT_TRUE(audio.mixer().set_float("music", -6.0f));
    const auto half = mix(VoiceMixer::kRampFrames + 64);  // the click fades out meanwhile
    const auto& samples = loop->samples();
    // The music starts at frame 0 of this mix, so output and clip share one index. Forty frames
    // past the ramp the gain has settled near 0.501 and the click is gone, leaving the music
    // alone.
    const std::size_t at = VoiceMixer::kRampFrames + 40;
    EXPECT_NEAR(half[at], samples[at] * AudioMixer::db_to_gain(-6.0f), 1e-6f);
    // The fixture owns the device and Audio holds a plain pointer to it, so the pointer is taken
    // back before the world goes.
    audio.set_backend(nullptr);
}

}  // namespace
}  // namespace vb::platform
