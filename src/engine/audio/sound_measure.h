#pragma once
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace vb {

// Level figures for mono float PCM at AudioClip::kSampleRate, as a sound designer reads them.

// The largest |sample| in decibels of full scale; -inf dB for silence comes back as -200.
float peak_dbfs(std::span<const float> samples);

// Root mean square over the span, in dB of full scale (-200 for silence).
float rms_db(std::span<const float> samples);

// Loudness in LUFS: K-weighted, gated in 400 ms blocks with 75 % overlap, an absolute gate at
// -70 LUFS and a relative gate 10 LU under the ungated level. A clip shorter than a block is one
// block of its own length, so a short cue is judged on the time it sounds, not on silence after.
float loudness_lufs(std::span<const float> samples);

// The largest jump between neighbouring samples.
float largest_step(std::span<const float> samples);

// Writes 16-bit mono PCM WAV at AudioClip::kSampleRate. On failure returns false and says why
// in `error`, naming the file.
bool write_wav(const std::string& path, std::span<const float> samples, std::string& error);

}  // namespace vb
