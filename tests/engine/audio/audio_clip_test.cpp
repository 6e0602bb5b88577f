// A clip keeps its sound as 16-bit PCM: what it plays and exports is the float sound given, to
// the nearest step.
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "engine/audio/sound_measure.h"

namespace vb {
namespace {

TEST(AudioClip, KeepsEachSampleToTheNearestStepClippedToFullScale) {
    struct Case {
        float given;
        std::int16_t kept;
    };
    const Case cases[] = {
        {0.0f, 0},
        {1.0f, 32767},
        {-1.0f, -32767},
        {1.5f, 32767},
        {-2.0f, -32767},
        {0.5f, 16384},
        {-0.5f, -16384},
        {1.0f / 32767.0f, 1},
        {0.4f / 32767.0f, 0},
        {0.6f / 32767.0f, 1},
        {-0.6f / 32767.0f, -1},
    };
    std::vector<float> given;
    for (const Case& c : cases) given.push_back(c.given);
    const AudioClipPtr clip = make_clip("table", given);
    ASSERT_EQ(clip->size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(clip->pcm[i], cases[i].kept) << "sample " << i << " given " << cases[i].given;
        EXPECT_FLOAT_EQ(clip->sample(i), float(cases[i].kept) / 32767.0f) << "sample " << i;
    }
    EXPECT_EQ(clip->samples().size(), clip->size());
    EXPECT_TRUE(make_clip("name only")->empty());
}

// Heard and measured the same: every sample within half a step of the float given, the loudness
// the same to a hundredth of a unit, and the exported file byte for byte the one the floats make.
TEST(AudioClip, SoundsAndExportsAsTheFloatsGiven) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> noise(-0.05f, 0.05f);
    std::vector<float> given(AudioClip::kSampleRate / 2);
    for (std::size_t i = 0; i < given.size(); ++i)
        given[i] = 0.6f * std::sin(float(i) * 0.031f) * std::exp(-float(i) / 9000.0f) + noise(random);
    const AudioClipPtr clip = make_clip("tone", given);
    const std::vector<float> heard = clip->samples();
    ASSERT_EQ(heard.size(), given.size());
    for (std::size_t i = 0; i < given.size(); ++i)
        ASSERT_NEAR(heard[i], given[i], 0.5f / 32767.0f + 1e-7f) << "sample " << i;
    EXPECT_NEAR(loudness_lufs(heard), loudness_lufs(given), 0.01f);
    EXPECT_NEAR(peak_dbfs(heard), peak_dbfs(given), 0.01f);

    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vb_audio_clip_test";
    std::filesystem::create_directories(dir);
    std::string error;
    ASSERT_TRUE(write_wav((dir / "given.wav").string(), given, error)) << error;
    ASSERT_TRUE(write_wav((dir / "kept.wav").string(), heard, error)) << error;
    auto bytes = [](const std::filesystem::path& p) {
        std::ifstream f(p, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(f), {});
    };
    EXPECT_EQ(bytes(dir / "kept.wav"), bytes(dir / "given.wav"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vb
