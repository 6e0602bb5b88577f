#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "scenes/game_scene/sounds.h"
#include "scenes/sound_manager_node.h"
#include "ui/SoundManager.h"

namespace vb::game {
namespace {

// The cue sources of the sound and settings object, one clip each.
const char* const kCueSources[] = {"_clickBtn",      "_Pick",
                                   "_Place",         "_Tap",
                                   "_MiniGameTap",   "_MiniGameFail",
                                   "_CoinCollect",   "_TextType",
                                   "_Stamp",         "_Walk",
                                   "_CoverOpen",     "_BallPop",
                                   "_BubblePop",     "_Install_Remove_Scan",
                                   "_antiVirusScan", "_panelOpen",
                                   "_LvlComplete"};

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
        EXPECT_TRUE(seen.insert(clip.get()).second) << "shares its clip with another cue";
        EXPECT_GT(clip->length_seconds(), 0.01);
        EXPECT_LT(clip->length_seconds(), 1.2) << "a cue should be short";
        EXPECT_GT(rms(clip->samples()), 0.02f) << "nearly silent";
        for (float v : clip->samples()) ASSERT_LE(std::abs(v), 1.0f);
        // Starts and ends quietly: no click at either edge.
        EXPECT_LT(std::abs(clip->sample(0)), 0.1f);
        EXPECT_LT(std::abs(clip->sample(clip->size() - 1)), 0.1f);
    }
}

TEST(SoundSynth, CuesSoundDifferentFromEachOther) {
    // Two clips of the same length with the same samples would be the same sound under two names.
    for (std::size_t i = 0; i < std::size(kCueSources); ++i) {
        for (std::size_t j = i + 1; j < std::size(kCueSources); ++j) {
            const auto a = synth_clip(kCueSources[i]), b = synth_clip(kCueSources[j]);
            if (a->size() != b->size()) continue;
            EXPECT_NE(a->samples(), b->samples()) << kCueSources[i] << " sounds like " << kCueSources[j];
        }
    }
}

TEST(SoundSynth, NamesResolveByClipOrSourceAndMusicLoops) {
    EXPECT_EQ(synth_clip("click"), synth_clip("_clickBtn"));
    EXPECT_EQ(synth_clip("music"), synth_clip("Background_music"));
    EXPECT_EQ(synth_clip("no such sound"), nullptr);
    const auto music = synth_clip("music");
    EXPECT_GT(music->length_seconds(), 8.0);
    EXPECT_LT(std::abs(music->sample(0) - music->sample(music->size() - 1)), 0.02f) << "the loop seam clicks";
    for (const SynthSound& s : synth_sounds()) {
        EXPECT_EQ(synth_clip(s.clip_name), synth_clip(s.source_name));
        EXPECT_EQ(synth_clip(s.clip_name), synth_clip(s.cue_name));
    }
    EXPECT_EQ(synth_clip("ClickBtnSound"), synth_clip("click"));
    EXPECT_EQ(synth_clip("_AntivrousScanSound"), synth_clip("_antiVirusScan"));
}

// Start-up makes the loop's bars side by side: the music is the same as made one after another.
TEST(SoundSynth, TheMusicIsTheSameMadeABarAtATimeOrSideBySide) {
    const std::vector<float> one_by_one = music_loop(false);
    ASSERT_FALSE(one_by_one.empty());
    EXPECT_EQ(music_loop(true), one_by_one);
    EXPECT_EQ(synth_clip("music")->pcm, to_pcm16(one_by_one));
}

// The sound and settings object carries the game's own clips, so any device can play them.
TEST(SoundSynth, SoundManagerSourcesHoldTheirCuesClips) {
    World world;
    Node& root = build_sound_manager(world);
    for (const char* source : kCueSources) {
        SCOPED_TRACE(source);
        Node* n = root.find(source);
        ASSERT_NE(n, nullptr);
        auto* a = n->get<AudioSource>();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->clip(), synth_clip(source).get());
    }
    Node* music = root.find("Background_music");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->get<AudioSource>()->clip(), synth_clip("music").get());
}

}  // namespace
}  // namespace vb::game
