#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/sound_measure.h"
#include "engine/audio/voice_mixer.h"
#include "scenes/game_scene/sounds.h"

namespace vb::game {
namespace {

constexpr int kRate = AudioClip::kSampleRate;

std::vector<std::string> effect_names() {
    std::vector<std::string> names;
    for (const SynthSound& s : synth_sounds()) {
        if (s.clip_name != "music") names.emplace_back(s.clip_name);
    }
    return names;
}

float median_effect_lufs() {
    std::vector<float> l;
    for (const std::string& n : effect_names()) l.push_back(loudness_lufs(synth_clip(n)->samples()));
    std::sort(l.begin(), l.end());
    return l[l.size() / 2];
}

float music_lufs() { return loudness_lufs(synth_clip("music")->samples()); }

// Every sound of the game, music included, as a case of its own.
class EachSound : public ::testing::TestWithParam<std::string> {};

std::vector<std::string> all_names() {
    std::vector<std::string> names;
    for (const SynthSound& s : synth_sounds()) names.emplace_back(s.clip_name);
    return names;
}

// The cues sit within 3 LU of one level, and that level is a few LU above the music; none
// peaks above -1 dBFS.
TEST_P(EachSound, PeaksUnderMinusOneAndSitsInItsLoudnessWindow) {
    const AudioClipPtr clip = synth_clip(GetParam());
    ASSERT_TRUE(clip);
    EXPECT_LE(peak_dbfs(clip->samples()), -1.0f);
    const float lufs = loudness_lufs(clip->samples());
    if (GetParam() == "music") {
        EXPECT_NEAR(lufs, -23.0f, 2.0f) << "the music's own level";
    } else {
        EXPECT_NEAR(lufs, median_effect_lufs(), 3.0f) << "far from the other cues";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, EachSound, ::testing::ValuesIn(all_names()),
                         [](const auto& info) { return info.param; });

TEST(SoundLevels, TheCuesSitAFewLuAboveTheMusic) {
    const float gap = median_effect_lufs() - music_lufs();
    EXPECT_GE(gap, 2.0f) << "cues get lost under the music";
    EXPECT_LE(gap, 6.0f) << "cues jump out of the music";
}

// Where the mix has to hold: the paid stamp lands with the coins flying, a part is placed and a
// button clicked, over the music; at different moments of the loop.
struct MixCase {
    float music_at;  // seconds into the loop
    std::vector<const char*> cues;
};

class Overlap : public ::testing::TestWithParam<MixCase> {};

TEST_P(Overlap, MixesWithNoSampleAtFullScale) {
    const MixCase c = GetParam();
    VoiceMixer m;
    PlayRequest music;
    music.source = 100;
    music.clip = synth_clip("music");
    music.group = MixerGroup::Music;
    music.loop = true;
    m.start(music);
    std::vector<float> out(std::size_t(c.music_at * kRate) + 1);
    m.mix(out.data(), int(out.size()));
    AudioSourceId id = 1;
    for (const char* cue : c.cues) {
        PlayRequest r;
        r.source = id++;
        r.clip = synth_clip(cue);
        m.start(r);
    }
    out.assign(std::size_t(kRate), 0.0f);
    m.mix(out.data(), int(out.size()));
    int bent = 0;
    for (float v : out) {
        ASSERT_LT(std::abs(v), 1.0f) << "a sample at full scale";
        if (std::abs(v) > VoiceMixer::kLimitKnee) ++bent;
    }
    // The headroom does the work; the limiter only catches the odd peak.
    EXPECT_LT(bent, int(out.size()) / 100) << "the limiter squashes the mix";
}

const std::vector<const char*> kPaidStampMoment = {"stamp", "place", "coin", "click"};

INSTANTIATE_TEST_SUITE_P(Table, Overlap,
                         ::testing::Values(MixCase{0.0f, kPaidStampMoment}, MixCase{1.0f, kPaidStampMoment},
                                           MixCase{2.45f, kPaidStampMoment}, MixCase{6.3f, kPaidStampMoment},
                                           MixCase{1.0f, {"stamp", "place"}},
                                           MixCase{3.0f, {"minigame_fail", "ball_pop", "coin", "bubble_pop"}}));

// Muting, stopping or restarting a sound mid-clip, at its loudest sample and at its steepest,
// jumps no more than the clip itself does from one sample to the next.
enum class Cut { Mute, Stop, Restart };

struct CutCase {
    const char* name;
    Cut cut;
};

class MidClip : public ::testing::TestWithParam<std::tuple<std::string, CutCase>> {};

TEST_P(MidClip, JumpsNoMoreThanTheClipsOwnLargestStep) {
    const auto& [name, c] = GetParam();
    const AudioClipPtr clip = synth_clip(name);
    const auto& s = clip->samples();
    const float own = largest_step(s);
    std::size_t loudest = 1, steepest = 1;
    for (std::size_t i = 1; i < s.size(); ++i) {
        if (std::abs(s[i]) > std::abs(s[loudest])) loudest = i;
        if (std::abs(s[i] - s[i - 1]) > std::abs(s[steepest] - s[steepest - 1])) steepest = i;
    }
    for (std::size_t at : {loudest, steepest, s.size() / 3}) {
        SCOPED_TRACE("at frame " + std::to_string(at));
        VoiceMixer m;
        PlayRequest r;
        r.source = 1;
        r.clip = clip;
        r.loop = name == "music";
        r.group = r.loop ? MixerGroup::Music : MixerGroup::Sound;
        m.start(r);
        std::vector<float> out(std::max<std::size_t>(at, 1));
        m.mix(out.data(), int(out.size()));
        const float last = out.back();
        switch (c.cut) {
            case Cut::Mute:
                m.set_group_gain(r.group, 0.0f);
                break;
            case Cut::Stop:
                m.stop(1);
                break;
            case Cut::Restart:
                m.start(r);
                break;
        }
        out.assign(std::size_t(4 * VoiceMixer::kRampFrames), 0.0f);
        m.mix(out.data(), int(out.size()));
        out.insert(out.begin(), last);
        EXPECT_LE(largest_step(out), own * 1.02f);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, MidClip,
                         ::testing::Combine(::testing::ValuesIn(all_names()),
                                            ::testing::Values(CutCase{"mute", Cut::Mute}, CutCase{"stop", Cut::Stop},
                                                              CutCase{"restart", Cut::Restart})),
                         [](const auto& info) { return std::get<0>(info.param) + "_" + std::get<1>(info.param).name; });

// The loop carries on across each bar line (and across its own seam): the 50 ms either side of
// a bar line are within 3 dB of the middle of the bar.
TEST(SoundLevels, TheMusicHoldsItsLevelAcrossEveryBarLine) {
    const auto& s = synth_clip("music")->samples();
    constexpr int kBars = 4;
    const long n = long(s.size()), bar = n / kBars, w = kRate / 20;
    auto level = [&](long from, long count) {
        std::vector<float> part;
        for (long i = 0; i < count; ++i) part.push_back(s[std::size_t(((from + i) % n + n) % n)]);
        return rms_db(part);
    };
    for (int b = 0; b < kBars; ++b) {
        SCOPED_TRACE("bar line " + std::to_string(b));
        const long line = long(b) * bar;
        const float mid = level(line + bar / 4, bar / 2);
        EXPECT_NEAR(level(line - w, w), mid, 3.0f) << "the end of the bar before dips";
        EXPECT_NEAR(level(line, w), mid, 3.0f) << "the start of the bar dips";
    }
    const float seam = std::abs(s.front() - s.back());
    std::vector<float> body(s.begin(), s.end());
    EXPECT_LE(seam, largest_step(body)) << "the loop's seam steps more than the music ever does";
}

// The segment under a Blackman-Harris window, whose side lobes lie far below anything we look for.
std::vector<double> windowed(const std::vector<float>& s, std::size_t from, std::size_t count) {
    std::vector<double> x(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double u = 6.283185307179586 * double(i) / double(count - 1);
        const double w = 0.35875 - 0.48829 * std::cos(u) + 0.14128 * std::cos(2 * u) - 0.01168 * std::cos(3 * u);
        x[i] = double(s[from + i]) * w;
    }
    return x;
}

// Energy at one frequency (one bin of a DFT), the sinusoid turned as a phasor.
double bin_energy(const std::vector<double>& x, double hz) {
    const double step = 6.283185307179586 * hz / kRate;
    const double c = std::cos(step), sn = std::sin(step);
    double re = 0.0, im = 0.0, pr = 1.0, pi = 0.0;
    for (double v : x) {
        re += v * pr;
        im += v * pi;
        const double r = pr * c - pi * sn;
        pi = pr * sn + pi * c;
        pr = r;
    }
    return re * re + im * im;
}

struct SquareCase {
    const char* clip;
    float from, to;  // seconds where one steady note sounds
    float note;      // Hz
};

class SquareNote : public ::testing::TestWithParam<SquareCase> {};

// A square that is not band-limited folds its upper harmonics back to tones that are no
// harmonic of the note; a band-limited one has none above the noise floor.
TEST_P(SquareNote, HasNoTonesOffItsHarmonics) {
    const SquareCase c = GetParam();
    const auto& s = synth_clip(c.clip)->samples();
    const std::size_t from = std::size_t(c.from * kRate), count = std::size_t((c.to - c.from) * kRate);
    ASSERT_LE(from + count, s.size());
    const std::vector<double> x = windowed(s, from, count);
    const double fundamental = bin_energy(x, c.note);
    ASSERT_GT(fundamental, 0.0);
    double worst = 0.0, worst_hz = 0.0;
    const double resolution = double(kRate) / double(count);
    for (double hz = 100.0; hz < 20000.0; hz += resolution) {
        const double h = hz / c.note;
        if (std::abs(h - std::round(h)) * c.note < 30.0) continue;  // on or beside a harmonic
        const double e = bin_energy(x, hz);
        if (e > worst) {
            worst = e;
            worst_hz = hz;
        }
    }
    EXPECT_LT(10.0 * std::log10(worst / fundamental), -40.0) << "a tone off the harmonics at " << worst_hz << " Hz";
}

INSTANTIATE_TEST_SUITE_P(Table, SquareNote,
                         ::testing::Values(SquareCase{"coin", 0.1f, 0.3f, 1318.5f},
                                           SquareCase{"level_complete", 0.3f, 0.6f, 1046.5f}),
                         [](const auto& info) { return std::string(info.param.clip); });

// The mini-game's fail sound dies away instead of holding on at full level to its end.
TEST(SoundLevels, TheFailSoundDiesAway) {
    const auto& s = synth_clip("minigame_fail")->samples();
    const std::size_t tenth = std::size_t(kRate / 10);
    ASSERT_GT(s.size(), 3 * tenth);
    const float head = rms_db(std::vector<float>(s.begin(), s.begin() + long(tenth)));
    const float tail = rms_db(std::vector<float>(s.end() - 2 * long(tenth), s.end() - long(tenth)));
    EXPECT_LT(tail, head - 12.0f);
}

}  // namespace
}  // namespace vb::game
