#include "scenes/game_scene/sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/audio/sound_measure.h"

namespace vb::game {
namespace {

constexpr float kRate = float(AudioClip::kSampleRate);
constexpr float kTau = 6.2831853f;

using Samples = std::vector<float>;

std::size_t frames(float seconds) { return std::size_t(seconds * kRate); }

// Deterministic white noise, so every run sounds the same.
struct Noise {
    std::uint32_t state = 0x9E3779B9u;
    float next() {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1u << 23) - 1.0f;
    }
};

float env_exp(float t, float decay) { return std::exp(-t / decay); }

// Attack then exponential decay; short attacks keep clicks out.
float env_ad(float t, float attack, float decay) { return t < attack ? t / attack : env_exp(t - attack, decay); }

// A square wave built from its odd harmonics, only those the sample rate can carry: a naive
// square folds its upper harmonics back as tones off the note, which is what makes chiptune
// cues sound gritty. Harmonics fade out between 15 and 19 kHz, so a glide brings them in and
// out smoothly rather than switching them on.
float square(double phase, float freq) {
    constexpr float kFadeFrom = 15000.0f, kFadeTo = 19000.0f;
    const double angle = double(kTau) * (phase - std::floor(phase));
    const double c1 = std::cos(angle), s1 = std::sin(angle);
    const double c2 = c1 * c1 - s1 * s1, s2 = 2.0 * s1 * c1;  // two steps: odd harmonics only
    double re = c1, im = s1, sum = 0.0;
    for (int k = 1; float(k) * freq < kFadeTo; k += 2) {
        const float f = float(k) * freq;
        const double weight = f <= kFadeFrom ? 1.0 : double(kFadeTo - f) / double(kFadeTo - kFadeFrom);
        sum += weight * im / k;
        const double r = re * c2 - im * s2;
        im = re * s2 + im * c2;
        re = r;
    }
    return float(sum * 4.0 / 3.14159265358979);
}

// Every cue is brought to one loudness, a few LU above the music, so none is lost under it and
// none jumps out; no cue peaks above -6 dBFS, which leaves the mix room for several at once.
constexpr float kEffectLufs = -19.0f;
constexpr float kMusicLufs = -23.0f;
constexpr float kEffectPeakDbfs = -6.0f;

void level_to(Samples& s, float target_lufs, float peak_cap_dbfs) {
    const float lufs = loudness_lufs(s);
    if (lufs <= -100.0f) return;
    const float by_loudness = target_lufs - lufs;
    const float by_peak = peak_cap_dbfs - peak_dbfs(s);
    const float gain = std::pow(10.0f, std::min(by_loudness, by_peak) / 20.0f);
    for (float& v : s) v *= gain;
}

// A tone whose frequency glides from f0 to f1 over its length.
void add_sweep(Samples& s, float start, float length, float f0, float f1, float gain, float decay,
               bool is_square = false) {
    const std::size_t first = frames(start), n = frames(length);
    if (s.size() < first + n) s.resize(first + n, 0.0f);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = float(i) / kRate;
        const float f = f0 + (f1 - f0) * (t / length);
        phase += double(f) / kRate;
        const float wave = is_square ? square(phase, f) * 0.5f : float(std::sin(double(kTau) * phase));
        const float tail = std::min(1.0f, (length - t) * 200.0f);  // fade the last 5 ms
        s[first + i] += wave * gain * env_ad(t, 0.003f, decay) * tail;
    }
}

// Noise through a one-pole low-pass whose cutoff may glide.
void add_noise(Samples& s, float start, float length, float gain, float decay, float cut0, float cut1, Noise& noise) {
    const std::size_t first = frames(start), n = frames(length);
    if (s.size() < first + n) s.resize(first + n, 0.0f);
    float low = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = float(i) / kRate;
        const float cut = cut0 + (cut1 - cut0) * (t / length);
        const float a = 1.0f - std::exp(-kTau * cut / kRate);
        low += a * (noise.next() - low);
        const float tail = std::min(1.0f, (length - t) * 200.0f);
        s[first + i] += low * gain * env_ad(t, 0.002f, decay) * tail;
    }
}

Samples click() {
    Samples s;
    Noise n;
    add_noise(s, 0, 0.012f, 0.5f, 0.003f, 6000, 6000, n);
    add_sweep(s, 0, 0.04f, 2200, 1800, 0.45f, 0.012f);
    return s;
}

Samples pick() {
    Samples s;
    add_sweep(s, 0, 0.11f, 380, 820, 0.5f, 0.06f);
    return s;
}

Samples place() {
    Samples s;
    Noise n;
    add_sweep(s, 0, 0.14f, 520, 240, 0.55f, 0.05f);
    add_noise(s, 0, 0.06f, 0.35f, 0.015f, 900, 400, n);
    return s;
}

Samples tap() {
    Samples s;
    add_sweep(s, 0, 0.05f, 1250, 1150, 0.45f, 0.015f);
    return s;
}

Samples minigame_tap() {
    Samples s;
    add_sweep(s, 0, 0.09f, 320, 720, 0.35f, 0.05f, true);
    return s;
}

// A falling, wobbling buzz that dies away: the "you lost" of the mini-games.
Samples minigame_fail() {
    Samples s;
    const std::size_t n = frames(0.5f);
    s.resize(n);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = float(i) / kRate;
        const float f = 420.0f * std::pow(0.25f, t / 0.5f) * (1.0f + 0.04f * std::sin(kTau * 9.0f * t));
        phase += double(f) / kRate;
        const float tail = std::min(1.0f, (0.5f - t) * 40.0f);
        s[i] = square(phase, f) * 0.3f * env_ad(t, 0.004f, 0.16f) * tail;
    }
    return s;
}

Samples coin() {
    Samples s;
    add_sweep(s, 0, 0.075f, 988, 988, 0.35f, 0.2f, true);
    add_sweep(s, 0.07f, 0.28f, 1319, 1319, 0.35f, 0.09f, true);
    return s;
}

Samples text_type() {
    Samples s;
    Noise n;
    n.state = 77;
    add_noise(s, 0, 0.018f, 0.6f, 0.004f, 3500, 2500, n);
    add_sweep(s, 0, 0.02f, 3100, 2900, 0.2f, 0.004f);
    return s;
}

Samples stamp() {
    Samples s;
    Noise n;
    add_sweep(s, 0, 0.3f, 120, 60, 0.8f, 0.09f);
    add_noise(s, 0, 0.09f, 0.55f, 0.02f, 1800, 600, n);
    add_noise(s, 0.01f, 0.03f, 0.3f, 0.006f, 5000, 5000, n);
    return s;
}

Samples walk() {
    Samples s;
    Noise n;
    n.state = 4242;
    add_noise(s, 0, 0.12f, 0.7f, 0.03f, 420, 180, n);
    add_sweep(s, 0, 0.08f, 95, 70, 0.25f, 0.03f);
    return s;
}

Samples cover_open() {
    Samples s;
    Noise n;
    n.state = 99;
    add_noise(s, 0, 0.42f, 0.45f, 0.3f, 700, 2600, n);
    // A metal edge sliding: a faint resonance that rises with the slide.
    add_sweep(s, 0, 0.42f, 1500, 2100, 0.06f, 0.25f);
    return s;
}

Samples ball_pop() {
    Samples s;
    add_sweep(s, 0, 0.07f, 950, 420, 0.5f, 0.025f);
    return s;
}

Samples bubble_pop() {
    Samples s;
    Noise n;
    add_sweep(s, 0, 0.06f, 280, 1500, 0.5f, 0.03f);
    add_noise(s, 0.04f, 0.02f, 0.2f, 0.005f, 4000, 4000, n);
    return s;
}

Samples install_scan() {
    Samples s;
    // Three rising chirps: progress ticking on.
    for (int i = 0; i < 3; ++i) add_sweep(s, 0.2f * float(i), 0.12f, 600, 1400, 0.3f, 0.08f);
    return s;
}

Samples antivirus_scan() {
    Samples s;
    // A steady two-tone sonar: the scanner at work.
    for (int i = 0; i < 4; ++i) {
        const float f = (i % 2 == 0) ? 660.0f : 880.0f;
        add_sweep(s, 0.22f * float(i), 0.2f, f, f, 0.28f, 0.12f);
    }
    return s;
}

Samples panel_open() {
    Samples s;
    Noise n;
    n.state = 31337;
    add_noise(s, 0, 0.28f, 0.45f, 0.2f, 300, 3200, n);
    add_sweep(s, 0.0f, 0.2f, 400, 900, 0.12f, 0.12f);
    return s;
}

Samples level_complete() {
    Samples s;
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (int i = 0; i < 4; ++i) {
        const float length = i == 3 ? 0.45f : 0.1f;
        add_sweep(s, 0.09f * float(i), length, notes[i], notes[i], 0.3f, i == 3 ? 0.2f : 0.08f, true);
    }
    return s;
}

}  // namespace

// A calm loop at 96 beats a minute: soft pad chords, a bass line and a plucked arpeggio, one bar
// a chord. The pad and the bass hold on past each bar line and fade under the next chord, so the
// music does not dip between bars; what rings on past the loop's end is added back at its start,
// which keeps the seam exact. The four chords go round once: played as a loop that is the same
// music as any number of rounds, in half the memory and the time to make of two rounds.
std::vector<float> music_loop(bool bars_side_by_side) {
    constexpr float kBeat = 60.0f / 96.0f;
    constexpr int kBars = 4;
    constexpr float kPadCarry = 1.2f;  // seconds a chord rings on into the next bar
    constexpr float kBassCarry = 0.3f;
    const std::size_t loop_frames = frames(kBeat * 4 * kBars);
    const std::array<std::array<float, 3>, 4> chords = {{
        {261.63f, 329.63f, 392.00f},  // C
        {220.00f, 261.63f, 329.63f},  // Am
        {174.61f, 220.00f, 261.63f},  // F
        {196.00f, 246.94f, 293.66f},  // G
    }};
    // Each bar is made into a buffer of its own, from its first sample to the end of the notes
    // that ring on past it, so the bars can be made side by side and summed in one fixed order.
    struct Bar {
        std::size_t first = 0;
        Samples s;
    };
    std::array<Bar, kBars> bars;
    // The two partials turn as phasors, one complex product a sample, rather than two sines: the
    // loop is made at every start, and sines were most of the start of a headless run.
    auto add_note = [](Samples& s, float start, float length, float freq, float gain, float attack, float release) {
        const std::size_t first = frames(start), n = std::min(frames(length), s.size() - std::min(first, s.size()));
        const double step = double(kTau) * double(freq) / double(kRate);
        const double c1 = std::cos(step), s1 = std::sin(step), c2 = std::cos(2.0 * step), s2 = std::sin(2.0 * step);
        double re1 = 1.0, im1 = 0.0, re2 = 1.0, im2 = 0.0;
        const float per_sample = 1.0f / kRate, per_attack = 1.0f / attack, per_release = 1.0f / release;
        for (std::size_t i = 0; i < n; ++i) {
            const float t = float(i) * per_sample;
            const float env = std::min({1.0f, t * per_attack, (length - t) * per_release});
            const float wave = float(im1 + 0.25 * im2);
            s[first + i] += wave * gain * std::max(env, 0.0f);
            const double r1 = re1 * c1 - im1 * s1, r2 = re2 * c2 - im2 * s2;
            im1 = re1 * s1 + im1 * c1;
            im2 = re2 * s2 + im2 * c2;
            re1 = r1;
            re2 = r2;
        }
    };
    auto make_bar = [&](int bar) {
        const auto& chord = chords[std::size_t(bar % 4)];
        Bar& out = bars[std::size_t(bar)];
        out.first = frames(float(bar) * 4 * kBeat);
        out.s.assign(frames(4 * kBeat + kPadCarry) + 1, 0.0f);
        for (float f : chord) add_note(out.s, 0.0f, 4 * kBeat + kPadCarry, f, 0.05f, 0.4f, 1.4f);
        add_note(out.s, 0.0f, 2 * kBeat + kBassCarry, chord[0] / 2, 0.12f, 0.02f, 0.35f);
        add_note(out.s, 2 * kBeat, 2 * kBeat + kBassCarry, chord[2] / 2, 0.1f, 0.02f, 0.35f);
        for (int step = 0; step < 8; ++step) {
            const float f = chord[std::size_t(step % 3)] * 2.0f;
            add_note(out.s, float(step) * kBeat * 0.5f, kBeat * 0.45f, f, 0.035f, 0.005f, 0.2f);
        }
    };
    // The loop is the longest sound to make, and start-up waits for it: a thread a bar.
    std::vector<std::thread> workers;
    for (int bar = 0; bar < kBars; ++bar) {
        if (bars_side_by_side) {
            try {
                workers.emplace_back(make_bar, bar);
                continue;
            } catch (const std::system_error&) {
                // no thread to be had: made here
            }
        }
        make_bar(bar);
    }
    for (std::thread& w : workers) w.join();
    Samples s(loop_frames, 0.0f);
    for (const Bar& bar : bars) {
        for (std::size_t i = 0; i < bar.s.size(); ++i) s[(bar.first + i) % loop_frames] += bar.s[i];
    }
    level_to(s, kMusicLufs, kEffectPeakDbfs);
    return s;
}

namespace {

Samples music() { return music_loop(true); }

struct Entry {
    SynthSound names;
    Samples (*make)();
};

const Entry kEntries[] = {
    {{"click", "_clickBtn", "ClickBtnSound"}, click},
    {{"pick", "_Pick", "PickSound"}, pick},
    {{"place", "_Place", "PlaceSound"}, place},
    {{"tap", "_Tap", "TapSound"}, tap},
    {{"minigame_tap", "_MiniGameTap", "MiniGameTapSound"}, minigame_tap},
    {{"minigame_fail", "_MiniGameFail", "MiniGameFailSound"}, minigame_fail},
    {{"coin", "_CoinCollect", "CoinCollectSound"}, coin},
    {{"text_type", "_TextType", "TextTypeSound"}, text_type},
    {{"stamp", "_Stamp", "StampSound"}, stamp},
    {{"walk", "_Walk", "WalkSound"}, walk},
    {{"cover_open", "_CoverOpen", "CoverOpenSound"}, cover_open},
    {{"ball_pop", "_BallPop", "BallPop"}, ball_pop},
    {{"bubble_pop", "_BubblePop", "BubblePop"}, bubble_pop},
    {{"install_scan", "_Install_Remove_Scan", "_Install_Remove_ScanSound"}, install_scan},
    {{"antivirus_scan", "_antiVirusScan", "_AntivrousScanSound"}, antivirus_scan},
    {{"panel_open", "_panelOpen", "_PanelOpenSound"}, panel_open},
    {{"level_complete", "_LvlComplete", "_LvlCompleteSound"}, level_complete},
    {{"music", "Background_music", "Background_music"}, music},
};

const std::array<SynthSound, std::size(kEntries)> kNames = [] {
    std::array<SynthSound, std::size(kEntries)> a{};
    for (std::size_t i = 0; i < std::size(kEntries); ++i) a[i] = kEntries[i].names;
    return a;
}();

}  // namespace

std::span<const SynthSound> synth_sounds() { return kNames; }

AudioClipPtr synth_clip(std::string_view name) {
    static std::mutex mutex;
    static std::vector<AudioClipPtr> made;
    std::lock_guard lock(mutex);
    if (made.empty()) {
        // Whoever asks first asks for them all (the sound object takes every one): they are made
        // side by side, one thread each, so that start-up waits for the longest (the music) only.
        constexpr std::size_t n = std::size(kEntries);
        std::array<Samples, n> samples;
        auto make = [&samples](std::size_t i) {
            samples[i] = kEntries[i].make();
            if (kEntries[i].make != music) level_to(samples[i], kEffectLufs, kEffectPeakDbfs);
        };
        std::vector<std::thread> workers;
        workers.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            try {
                workers.emplace_back(make, i);
            } catch (const std::system_error&) {
                make(i);  // no thread to be had: made here
            }
        }
        for (std::thread& w : workers) w.join();
        made.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            made.push_back(make_clip(std::string(kEntries[i].names.clip_name), samples[i]));
            samples[i] = {};  // the clip holds its own 16-bit copy
        }
    }
    for (std::size_t i = 0; i < std::size(kEntries); ++i) {
        const SynthSound& e = kEntries[i].names;
        if (name == e.clip_name || name == e.source_name || name == e.cue_name) return made[i];
    }
    return nullptr;
}

bool export_sounds(const std::string& dir, std::string& report, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot make the folder " + dir + " (" + ec.message() + ")";
        return false;
    }
    for (const SynthSound& s : synth_sounds()) {
        const AudioClipPtr clip = synth_clip(s.clip_name);
        const std::string path = (std::filesystem::path(dir) / (std::string(s.clip_name) + ".wav")).string();
        const std::vector<float> samples = clip->samples();
        if (!write_wav(path, samples, error)) return false;
        char line[160];
        std::snprintf(line, sizeof line, "%s  %.2f s, peak %.1f dBFS, %.1f LUFS\n", path.c_str(),
                      clip->length_seconds(), double(peak_dbfs(samples)), double(loudness_lufs(samples)));
        report += line;
    }
    return true;
}

}  // namespace vb::game
