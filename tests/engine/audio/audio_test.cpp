/*
 * Checks sound playback by asking the null backend what it was told to do. Sources play clips
 * through the world's audio service, which passes starts, stops, volumes and group gains to the
 * backend in use; stepping the world moves clip time on. The mixer is also tested alone, as a
 * conversion from decibels to linear gain.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"

using namespace vb;

namespace {

struct DbCase {
    float db;
    float gain;
    float tolerance;
};

class MixerGain : public ::testing::TestWithParam<DbCase> {};

TEST_P(MixerGain, ParameterInDecibelsGivesLinearGain) {
    AudioMixer mixer;
    const DbCase c = GetParam();
    ASSERT_TRUE(mixer.set_float("music", c.db));
    float read = 1234.0f;
    ASSERT_TRUE(mixer.get_float("music", read));
    EXPECT_FLOAT_EQ(read, c.db);
    EXPECT_NEAR(mixer.gain(MixerGroup::Music), c.gain, c.tolerance);
    EXPECT_FLOAT_EQ(mixer.gain(MixerGroup::Sound), 1.0f) << "the other group is untouched";
}

// The gain is 10 to the power dB/20, so -20 gives 0.1 and 6 gives about 1.995. At -80 that formula
// would still give 0.0001; the zero tolerance demands true silence there and below.
INSTANTIATE_TEST_SUITE_P(Table, MixerGain,
                         ::testing::Values(DbCase{0.0f, 1.0f, 1e-6f}, DbCase{-6.0f, 0.5f, 0.01f},
                                           DbCase{-20.0f, 0.1f, 1e-5f}, DbCase{6.0f, 1.995f, 0.001f},
                                           DbCase{-80.0f, 0.0f, 0.0f}, DbCase{-120.0f, 0.0f, 0.0f}));

TEST(Mixer, UnknownParameterIsReportedAndChangesNothing) {
    AudioMixer mixer;
    float out = 7.0f;
    // Names are matched with case: the known one is "music".
    EXPECT_FALSE(mixer.set_float("Music", -80.0f));
    EXPECT_FALSE(mixer.get_float("master", out));
    EXPECT_FLOAT_EQ(out, 7.0f);
    EXPECT_FLOAT_EQ(mixer.gain(MixerGroup::Music), 1.0f);
}

class AudioWorld : public ::testing::Test {
protected:
    // Without samples the clip has just a name and no length, and such a clip plays on until it is
    // stopped.
    AudioSource& make_source(const std::string& name, const std::string& clip, std::vector<float> samples = {}) {
        Node& n = world.create_node(name);
        AudioSource& s = n.add<AudioSource>();
        s.set_clip(make_clip(clip, std::move(samples)));
        return s;
    }
    NullAudioBackend& backend() { return audio.null_backend(); }

    World world;
    Audio& audio = world.service<Audio>();
};

TEST_F(AudioWorld, NullBackendCountsStartsPerSourceAndPerClip) {
    AudioSource& click = make_source("_clickBtn", "click");
    AudioSource& stamp = make_source("_Stamp", "stamp");
    click.play();
    click.play();
    stamp.play();
    EXPECT_EQ(backend().starts(), 3);
    EXPECT_EQ(backend().starts_of_source(click.id()), 2);
    EXPECT_EQ(backend().starts_of_source(stamp.id()), 1);
    EXPECT_EQ(backend().starts_of_source_named("_clickBtn"), 2);
    EXPECT_EQ(backend().starts_of_clip("stamp"), 1);
    EXPECT_EQ(backend().starts_of_clip("walk"), 0);
    backend().reset_counts();
    EXPECT_EQ(backend().starts_of_clip("click"), 0);
}

TEST_F(AudioWorld, PlayStopAndTheEndOfAShortClip) {
    // A tenth of a second of silence: 3 frames reach 0.05 s and 7 reach about 0.117 s, on either
    // side of its end.
    AudioSource& s = make_source("_Tap", "tap", std::vector<float>(AudioClip::kSampleRate / 10, 0.0f));
    EXPECT_FALSE(s.is_playing());
    s.play();
    EXPECT_TRUE(s.is_playing());
    world.step_frames(3);  // 0.05 s
    EXPECT_TRUE(s.is_playing());
    world.step_frames(4);  // past 0.1 s
    EXPECT_FALSE(s.is_playing());
    s.play();
    EXPECT_TRUE(s.is_playing()) << "play starts again from the beginning";
    s.stop();
    EXPECT_FALSE(s.is_playing());
}

TEST_F(AudioWorld, LoopingAndNameOnlyClipsPlayUntilStopped) {
    // 100 samples last far less than the second stepped here, so only the loop keeps it playing.
    AudioSource& music = make_source("Background_music", "theme", std::vector<float>(100, 0.0f));
    music.set_loop(true);
    music.play();
    world.step_frames(60);
    EXPECT_TRUE(music.is_playing());
    AudioSource& named = make_source("_Walk", "walk");
    named.play();
    world.step_frames(60);
    EXPECT_TRUE(named.is_playing());
}

TEST_F(AudioWorld, InactiveSourceOrMissingClipDoesNotPlay) {
    AudioSource& s = make_source("_Pick", "pick");
    s.node().set_active(false);
    s.play();
    EXPECT_EQ(backend().starts(), 0);
    Node& n = world.create_node("_Place");
    n.add<AudioSource>().play();
    EXPECT_EQ(backend().starts(), 0);
}

TEST_F(AudioWorld, DisablingOrDestroyingStopsAndPlayOnEnableStarts) {
    AudioSource& music = make_source("Background_music", "theme");
    music.set_play_on_enable(true);
    music.set_loop(true);
    // The source was enabled before the flag was set, so it takes a switch off and on to start it.
    music.node().set_active(false);
    music.node().set_active(true);
    EXPECT_EQ(backend().starts_of_source(music.id()), 1);
    EXPECT_TRUE(music.is_playing());
    // Copied because the source itself is gone after the destroy below.
    const AudioSourceId id = music.id();
    music.node().set_active(false);
    EXPECT_FALSE(backend().is_playing(id));
    music.node().set_active(true);
    world.destroy(music.node());
    EXPECT_FALSE(backend().is_playing(id));
}

TEST_F(AudioWorld, MixerChangesReachTheBackend) {
    ASSERT_TRUE(audio.mixer().set_float("sound", -80.0f));
    EXPECT_FLOAT_EQ(backend().group_gain(MixerGroup::Sound), 0.0f);
    EXPECT_FLOAT_EQ(backend().group_gain(MixerGroup::Music), 1.0f);

    NullAudioBackend other;
    audio.set_backend(&other);
    EXPECT_FLOAT_EQ(other.group_gain(MixerGroup::Sound), 0.0f) << "a new backend gets the current gains";
    AudioSource& s = make_source("_Tap", "tap");
    s.set_group(MixerGroup::Music);
    s.set_volume(0.25f);
    s.play();
    EXPECT_EQ(other.starts(), 1);
    EXPECT_EQ(backend().starts(), 0);
    // Above full volume the backend gets 1, and the change reaches a sound already playing.
    s.set_volume(2.0f);
    EXPECT_FLOAT_EQ(other.volume_of(s.id()), 1.0f);
    // Detaches the local backend before it goes out of scope, since the audio service belongs to
    // the fixture's world and lives longer.
    audio.set_backend(nullptr);
}

}  // namespace
