/*
 * Stores each group's volume in decibels, found by its exposed name, and reports changes to the
 * listener as linear gain.
 */
#include "engine/audio/audio_mixer.h"

#include <cmath>

namespace vb {
namespace {

int group_index(std::string_view name) {
    if (name == "music") return int(MixerGroup::Music);
    if (name == "sound") return int(MixerGroup::Sound);
    return -1;
}

}  // namespace

const char* mixer_group_name(MixerGroup group) { return group == MixerGroup::Music ? "music" : "sound"; }

float AudioMixer::db_to_gain(float db) {
    // The formula alone never reaches zero: -20 dB gives 0.1 and -80 dB would still give 0.0001.
    if (db <= kSilenceDb) return 0.0f;
    return std::pow(10.0f, db / 20.0f);
}

bool AudioMixer::set_float(std::string_view name, float db) {
    const int i = group_index(name);
    if (i < 0) return false;
    // Stored as given, so get_float() returns the same number even below the silence limit.
    db_[i] = db;
    if (listener_) listener_(MixerGroup(i), db_to_gain(db));
    return true;
}

bool AudioMixer::get_float(std::string_view name, float& out_db) const {
    const int i = group_index(name);
    if (i < 0) return false;
    out_db = db_[i];
    return true;
}

}  // namespace vb
