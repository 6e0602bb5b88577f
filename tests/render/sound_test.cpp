/*
 * Checks the synthesised sounds and the SDL device that mixes them. The first tests look at the
 * clips that synth_clip() returns for a name: their length, level, edges and distinctness. The
 * SdlAudioTest ones start voices by source id and pull samples through mix(), comparing them with
 * the clip's own. Each mix() call moves the playing voices on, so the order and size of the calls
 * decide which samples come next.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "render/sdl_audio.h"
#include "render/sound_synth.h"

namespace vb::render {
namespace {

// The cue sources of the sound and settings object, one clip each.
const char* const kCueSources[] = {"_clickBtn",    "_Pick",           "_Place",       "_Tap",
                                   "_MiniGameTap", "_MiniGameFail",   "_CoinCollect", "_TextType",
                                   "_Stamp",       "_Walk",           "_CoverOpen",   "_BallPop",
                                   "_BubblePop",   "_Install_Remove_Scan", "_antiVirusScan", "_panelOpen",
                                   "_LvlComplete"};

// Root mean square level, summed in double so that long clips lose little precision. An empty
// buffer counts as silent instead of dividing by zero.
float rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    return s.empty() ? 0.0f : float(std::sqrt(sum / double(s.size())));
}

TEST(SoundSynth, EveryCueHasItsOwnShortAudibleClip) {
    std::set<const AudioClip*> seen;
    for (const char* source : kCueSources) {
        SCOPED_TRACE(source);
        AudioClipPtr clip = synth_clip(source);
        ASSERT_TRUE(clip);
        // The set holds clip addresses, so two cues resolving to one clip object fail here.
        EXPECT_TRUE(seen.insert(clip.get()).second) << "shares its clip with another cue";
        EXPECT_GT(clip->length_seconds(), 0.01);
        EXPECT_LT(clip->length_seconds(), 1.2) << "a cue should be short";
        EXPECT_GT(rms(clip->samples), 0.02f) << "nearly silent";
        // An assert, so a bad clip stops at its first sample out of range instead of reporting
        // thousands.
        for (float v : clip->samples) ASSERT_LE(std::abs(v), 1.0f);
        // Starts and ends quietly: no click at either edge.
        EXPECT_LT(std::abs(clip->samples.front()), 0.1f);
        EXPECT_LT(std::abs(clip->samples.back()), 0.1f);
    }
}

TEST(SoundSynth, CuesSoundDifferentFromEachOther) {
    // Two clips of the same length with the same samples would be the same sound under two names.
    for (std::size_t i = 0; i < std::size(kCueSources); ++i) {
        // Starting at i + 1 compares each pair once: 17 cues make 136 pairs.
        for (std::size_t j = i + 1; j < std::size(kCueSources); ++j) {
            const auto a = synth_clip(kCueSources[i]), b = synth_clip(kCueSources[j]);
            // Clips of different lengths already differ, so their samples need no comparison.
            if (a->samples.size() != b->samples.size()) continue;
            EXPECT_NE(a->samples, b->samples) << kCueSources[i] << " sounds like " << kCueSources[j];
        }
    }
}

TEST(SoundSynth, NamesResolveByClipOrSourceAndMusicLoops) {
    EXPECT_EQ(synth_clip("click"), synth_clip("_clickBtn"));
    EXPECT_EQ(synth_clip("music"), synth_clip("Background_music"));
    EXPECT_EQ(synth_clip("no such sound"), nullptr);
    const auto music = synth_clip("music");
    EXPECT_GT(music->length_seconds(), 8.0);
    // In a loop the last sample is followed by the first, so a jump between them would be heard on
    // every pass.
    EXPECT_LT(std::abs(music->samples.front() - music->samples.back()), 0.02f) << "the loop seam clicks";
    // Every entry of the table has three names, and they must lead to one clip.
    for (const SynthSound& s : synth_sounds()) {
        EXPECT_EQ(synth_clip(s.clip_name), synth_clip(s.source_name));
        EXPECT_EQ(synth_clip(s.clip_name), synth_clip(s.cue_name));
    }
    EXPECT_EQ(synth_clip("ClickBtnSound"), synth_clip("click"));
    EXPECT_EQ(synth_clip("_AntivrousScanSound"), synth_clip("_antiVirusScan"));
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when its audio starts, so it has to be set before open(). The
        // dummy driver needs no sound hardware.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio_ = SdlAudio::open();
        if (!audio_) GTEST_SKIP() << "SDL has no dummy audio driver here";
        // Paused so that the voices advance through the test's own mix() calls, not the device's
        // playback.
        audio_->set_paused(true);
    }
    std::vector<float> mix(int frames) {
        std::vector<float> out(static_cast<std::size_t>(frames));
        audio_->mix(out.data(), frames);
        return out;
    }
    std::unique_ptr<SdlAudio> audio_;
};

TEST_F(SdlAudioTest, NameOnlyClipPlaysItsSynthesisedSoundThroughItsGroupGain) {
    PlayRequest r;
    r.source = 1;
    r.source_name = "_Stamp";
    // This clip is made from a name alone; the device has to find the samples under that name.
    r.clip = make_clip("stamp");
    audio_->start(r);
    ASSERT_TRUE(audio_->is_playing(1));
    const auto full = mix(2048);
    const auto& expected = synth_clip("stamp")->samples;
    for (int i = 0; i < 2048; ++i) ASSERT_FLOAT_EQ(full[std::size_t(i)], expected[std::size_t(i)]);

    // The voice is already playing, so the new gain must reach it midway. Muting Music as well
    // shows that a request without a group does not play there.
    audio_->set_group_gain(MixerGroup::Sound, 0.5f);
    audio_->set_group_gain(MixerGroup::Music, 0.0f);
    const auto half = mix(16);
    // The first mix took samples 0 to 2047, so index 3 of this one is sample 2051 of the clip, at
    // half strength.
    EXPECT_FLOAT_EQ(half[3], expected[2048 + 3] * 0.5f);
}

TEST_F(SdlAudioTest, NonLoopingClipEndsLoopingOneWrapsAndStopSilences) {
    PlayRequest click;
    click.source = 7;
    click.clip = synth_clip("click");
    audio_->start(click);
    PlayRequest music;
    music.source = 8;
    music.clip = make_clip("music");
    music.group = MixerGroup::Music;
    music.loop = true;
    audio_->start(music);
    EXPECT_EQ(audio_->voices_playing(), 2);
    const int music_frames = int(synth_clip("music")->samples.size());
    // A hundred frames past the end of the music: the much shorter click has ended, while the
    // music has wrapped and is in its second pass.
    mix(music_frames + 100);
    EXPECT_FALSE(audio_->is_playing(7));
    EXPECT_TRUE(audio_->is_playing(8));
    audio_->stop(8);
    EXPECT_EQ(rms(mix(512)), 0.0f);
}

TEST_F(SdlAudioTest, RestartingASourceStartsItFromTheBeginning) {
    PlayRequest r;
    r.source = 3;
    r.clip = synth_clip("coin");
    audio_->start(r);
    mix(1000);
    // The same source id replaces its voice. Had the old one gone on, index 5 would be sample
    // 1005; had both played, the count would be 2.
    audio_->start(r);
    const auto again = mix(8);
    EXPECT_FLOAT_EQ(again[5], r.clip->samples[5]);
    EXPECT_EQ(audio_->voices_playing(), 1);
}

// The settings' switches go through the mixer's decibel parameters to the device's groups.
TEST_F(SdlAudioTest, MixerParametersSilenceAndRestoreTheirGroup) {
    World world;
    auto& audio = world.service<Audio>();
    audio.set_backend(audio_.get());
    Node& n = world.create_node("_clickBtn");
    auto& click = n.add<AudioSource>();
    click.set_clip(make_clip("ClickBtnSound"));
    Node& m = world.create_node("Background_music");
    auto& music = m.add<AudioSource>();
    music.set_clip(make_clip("Background_music"));
    music.set_group(MixerGroup::Music);
    music.set_loop(true);

    ASSERT_TRUE(audio.mixer().set_float("sound", -80.0f));
    click.play();
    // Exact zero is required, while plain conversion of -80 dB would leave a gain of 0.0001.
    EXPECT_EQ(rms(mix(1024)), 0.0f) << "sound at -80 dB is still heard";
    ASSERT_TRUE(audio.mixer().set_float("sound", 0.0f));
    // Played again because the silent mix has already used up the first 1024 samples.
    click.play();
    EXPECT_GT(rms(mix(1024)), 0.01f);

    music.play();
    // The click may still be sounding, so its group is muted to leave the music alone in the mix.
    ASSERT_TRUE(audio.mixer().set_float("sound", -80.0f));
    ASSERT_TRUE(audio.mixer().set_float("music", -6.0f));
    const auto half = mix(64);
    const auto& samples = synth_clip("music")->samples;
    EXPECT_NEAR(half[40], samples[40] * AudioMixer::db_to_gain(-6.0f), 1e-6f);
    // The service was given a raw pointer to a device that the fixture owns, so it is detached
    // before the world goes.
    audio.set_backend(nullptr);
}

}  // namespace
}  // namespace vb::render
