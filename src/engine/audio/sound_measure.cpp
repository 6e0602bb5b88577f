/*
 * Computes level figures for float samples and writes them out as a WAV file. Silence and empty
 * input give -200 instead of minus infinity. Loudness is built in steps: both K-weighting filters
 * run over the whole clip, the squares are averaged in overlapping blocks, and two gating passes
 * choose the blocks that count.
 */
#include "engine/audio/sound_measure.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace vb {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Takes an amplitude, not a power, hence the factor 20: 0.5 gives about -6.02 dB.
float to_db(double linear) { return linear > 0.0 ? float(20.0 * std::log10(linear)) : -200.0f; }

// A second-order filter whose coefficients are already divided by a0. z1 and z2 carry the past
// from sample to sample, so each signal needs its own filter, fed in order.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0.0, z2 = 0.0;
    double run(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two stages of K-weighting, designed for our sample rate from their analog prototypes:
// a high shelf of about +4 dB above 1.5 kHz (the head) and a high pass near 38 Hz.
std::vector<double> k_weighted_squares(std::span<const float> samples) {
    const double fs = AudioClip::kSampleRate;
    Biquad shelf{}, high_pass{};
    {
        const double f0 = 1681.974450955533, gain_db = 3.999843853973347, q = 0.7071752369554196;
        // The tangent makes up for the frequency warping of the bilinear transform, so the corner
        // lands on f0.
        const double k = std::tan(kPi * f0 / fs);
        const double vh = std::pow(10.0, gain_db / 20.0), vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1.0 + k / q + k * k;
        // At zero frequency numerator and denominator both come to 4k²/a0, so lows pass unchanged;
        // at half the sample rate the gain is vh, about 1.58.
        shelf = {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    }
    {
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const double k = std::tan(kPi * f0 / fs);
        const double a0 = 1.0 + k / q + k * k;
        // The numerator 1, -2, 1 sums to zero, so a constant offset adds nothing to the loudness
        // once the filter settles.
        high_pass = {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    }
    std::vector<double> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double y = high_pass.run(shelf.run(samples[i]));
        out[i] = y * y;
    }
    return out;
}

// Takes a mean square, which is a power, hence the factor 10: 0.01 gives -20.691.
float block_lufs(double mean_square) {
    return mean_square > 0.0 ? float(-0.691 + 10.0 * std::log10(mean_square)) : -200.0f;
}

}  // namespace

float peak_dbfs(std::span<const float> samples) {
    float peak = 0.0f;
    for (float v : samples) peak = std::max(peak, std::abs(v));
    return to_db(peak);
}

float rms_db(std::span<const float> samples) {
    if (samples.empty()) return -200.0f;
    // Summed in double so that small squares are not lost against a large running total.
    double sum = 0.0;
    for (float v : samples) sum += double(v) * v;
    return to_db(std::sqrt(sum / double(samples.size())));
}

float loudness_lufs(std::span<const float> samples) {
    if (samples.empty()) return -200.0f;
    const std::vector<double> sq = k_weighted_squares(samples);
    // A full block is 17640 samples and the hop 4410, so 22050 samples give two blocks, starting
    // at 0 and 4410. A clip of 10000 samples gives one block of 10000.
    const std::size_t block = std::min<std::size_t>(sq.size(), AudioClip::kSampleRate * 4 / 10);
    // A clip under four samples would get a hop of 0 and the loop below would never end.
    const std::size_t hop = std::max<std::size_t>(1, block / 4);
    std::vector<double> blocks;
    for (std::size_t start = 0; start + block <= sq.size(); start += hop) {
        double sum = 0.0;
        for (std::size_t i = start; i < start + block; ++i) sum += sq[i];
        blocks.push_back(sum / double(block));
    }
    // Averages the mean squares, not their decibel values, over the blocks strictly above the
    // gate; 0 when none passes.
    auto gated_mean = [&blocks](float gate) {
        double sum = 0.0;
        int n = 0;
        for (double b : blocks) {
            if (block_lufs(b) > gate) {
                sum += b;
                ++n;
            }
        }
        return n ? sum / n : 0.0;
    };
    const double ungated = gated_mean(-70.0f);
    if (ungated <= 0.0) return -200.0f;
    // With as many blocks at -20 as at -50, the ungated level is about -23 and the gate about -33,
    // so the quiet half is dropped and the result is -20.
    return block_lufs(gated_mean(block_lufs(ungated) - 10.0f));
}

float largest_step(std::span<const float> samples) {
    float step = 0.0f;
    // Starts at 1 because each sample is compared with the one before; fewer than two samples give
    // 0.
    for (std::size_t i = 1; i < samples.size(); ++i) step = std::max(step, std::abs(samples[i] - samples[i - 1]));
    return step;
}

bool write_wav(const std::string& path, std::span<const float> samples, std::string& error) {
    // Lets the unique_ptr close the file on every return path.
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        error = "cannot write " + path + " (" + std::strerror(errno) + ")";
        return false;
    }
    std::vector<unsigned char> bytes;
    bytes.reserve(44 + samples.size() * 2);
    // Copies exactly four characters, without the terminator, as chunk tags need.
    auto text = [&bytes](const char* s) { bytes.insert(bytes.end(), s, s + 4); };
    // Writes the low byte first whatever the host's byte order: 44100 (0xAC44) becomes 44 AC 00
    // 00.
    auto u32 = [&bytes](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto u16 = [&bytes](std::uint32_t v) {
        bytes.push_back(static_cast<unsigned char>(v));
        bytes.push_back(static_cast<unsigned char>(v >> 8));
    };
    const std::uint32_t data_bytes = std::uint32_t(samples.size() * 2);
    text("RIFF");
    // The RIFF size leaves out its own 8-byte header: 100 samples make 200 data bytes and a size
    // of 236 in a file of 244.
    u32(36 + data_bytes);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(AudioClip::kSampleRate);
    // Bytes per second; the next two fields are bytes per frame and bits per sample.
    u32(AudioClip::kSampleRate * 2);
    u16(2);
    u16(16);
    text("data");
    u32(data_bytes);
    for (float v : samples) {
        const long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        // The casts keep the two's complement bits: -1 is written as 0xFFFF.
        u16(std::uint32_t(std::uint16_t(std::int16_t(q))));
    }
    // The flush pushes buffered bytes out now, so that a full disk is reported here and not lost
    // at the close.
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() || std::fflush(file.get()) != 0) {
        error = "cannot write " + path + " (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

}  // namespace vb
