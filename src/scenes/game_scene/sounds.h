#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace vb::game {

// The game's sounds, made in code: one short clip per sound cue and a music loop. The scene
// attaches them to the audio sources of the sound and settings object; the device plays them.
struct SynthSound {
    std::string_view clip_name;    // e.g. "click"
    std::string_view source_name;  // the cue's audio source, e.g. "_clickBtn"
    std::string_view cue_name;     // the cue operation, e.g. "ClickBtnSound"
};

// Every sound the synthesiser knows, music last.
std::span<const SynthSound> synth_sounds();

// The clip for a clip name, a cue's source name or its operation's name ("click", "_clickBtn"
// or "ClickBtnSound"; "music" or "Background_music"); null for a name it does not know. Clips
// are made once and shared.
AudioClipPtr synth_clip(std::string_view name);

// The music loop's samples, its bars made one after another or side by side (as the game makes
// them); the two are the same.
std::vector<float> music_loop(bool bars_side_by_side);

// Writes every sound as <clip name>.wav (16-bit mono, 44.1 kHz) into `dir`, made if missing, so
// that they can be listened to and measured. Appends a line per file to `report`; on failure
// returns false with what went wrong in `error`.
bool export_sounds(const std::string& dir, std::string& report, std::string& error);

}  // namespace vb::game
