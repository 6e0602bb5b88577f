#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/sound_measure.h"

using namespace vb;

namespace {

std::vector<float> sine(float freq, float amplitude, float seconds) {
    std::vector<float> s(std::size_t(seconds * AudioClip::kSampleRate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * std::sin(6.2831853f * freq * float(i) / AudioClip::kSampleRate);
    return s;
}

struct LoudnessCase {
    float freq, amplitude, seconds;
    float lufs, tolerance;
};

class Loudness : public ::testing::TestWithParam<LoudnessCase> {};

// A full-scale 1 kHz sine reads -3.01 LUFS; the weighting lifts the highs by about 4 dB and
// cuts the deep lows; a clip shorter than a block is judged on its own length.
TEST_P(Loudness, ReadsAsTheWeightingSays) {
    const LoudnessCase c = GetParam();
    EXPECT_NEAR(loudness_lufs(sine(c.freq, c.amplitude, c.seconds)), c.lufs, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Table, Loudness,
                         ::testing::Values(LoudnessCase{1000, 1.0f, 2.0f, -3.01f, 0.1f},
                                           LoudnessCase{1000, 0.1f, 2.0f, -23.01f, 0.1f},
                                           LoudnessCase{1000, 0.5f, 0.05f, -9.03f, 0.2f},
                                           LoudnessCase{10000, 0.1f, 2.0f, -19.66f, 0.2f},
                                           LoudnessCase{20, 0.1f, 2.0f, -37.0f, 0.5f}));

TEST(Loudness, SilenceAroundASoundIsGatedOut) {
    std::vector<float> s(AudioClip::kSampleRate * 3, 0.0f);
    const auto tone = sine(1000, 0.1f, 2.0f);
    std::copy(tone.begin(), tone.end(), s.begin() + AudioClip::kSampleRate / 2);
    EXPECT_NEAR(loudness_lufs(s), -23.01f, 1.0f);
    EXPECT_EQ(loudness_lufs(std::vector<float>(1000, 0.0f)), -200.0f);
    EXPECT_EQ(loudness_lufs({}), -200.0f);
}

TEST(LevelFigures, PeakRmsAndLargestStep) {
    const std::vector<float> s = {0.0f, 0.5f, -0.25f, 0.1f};
    EXPECT_NEAR(peak_dbfs(s), -6.02f, 0.01f);
    EXPECT_FLOAT_EQ(largest_step(s), 0.75f);
    EXPECT_NEAR(rms_db(sine(440, 1.0f, 1.0f)), -3.01f, 0.01f);
    EXPECT_EQ(peak_dbfs(std::vector<float>(10, 0.0f)), -200.0f);
}

std::uint32_t u32_at(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | std::uint8_t(b[at + std::size_t(i)]);
    return v;
}

TEST(Wav, WritesMonoSixteenBitAtTheGamesRate) {
    const auto dir = std::filesystem::temp_directory_path() / ("vb_wav_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "clip.wav").string();
    const std::vector<float> s = {0.0f, 1.0f, -1.0f, 0.5f, 2.0f};
    std::string error;
    ASSERT_TRUE(write_wav(path, s, error)) << error;
    std::ifstream in(path, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(b.size(), 44u + 2 * s.size());
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(u32_at(b, 24), 44100u);
    EXPECT_EQ(u32_at(b, 22) & 0xFFFF, 1u) << "mono";
    EXPECT_EQ(u32_at(b, 34) & 0xFFFF, 16u) << "bits";
    EXPECT_EQ(b.substr(36, 4), "data");
    EXPECT_EQ(u32_at(b, 40), 2 * s.size());
    auto sample = [&b](std::size_t i) {
        return std::int16_t(std::uint16_t(std::uint8_t(b[44 + 2 * i]) | (std::uint8_t(b[45 + 2 * i]) << 8)));
    };
    EXPECT_EQ(sample(0), 0);
    EXPECT_EQ(sample(1), 32767);
    EXPECT_EQ(sample(2), -32767);
    EXPECT_EQ(sample(3), 16384);
    EXPECT_EQ(sample(4), 32767) << "over full scale is held at full scale";
    std::filesystem::remove_all(dir);

    EXPECT_FALSE(write_wav((dir / "no such folder" / "x.wav").string(), s, error));
    EXPECT_NE(error.find("x.wav"), std::string::npos) << error;
}

}  // namespace
