#pragma once
#include <functional>
#include <string_view>

namespace vb {

// The two groups every audio source plays through.
enum class MixerGroup { Music, Sound };
inline constexpr int kMixerGroupCount = 2;
const char* mixer_group_name(MixerGroup group);  // "music", "sound"

// Exposed volume parameters in decibels, one per group, named "music" and "sound".
// Gain is 10^(dB/20); -80 dB or lower is silence. The device eases each group to its new gain
// over a few milliseconds (VoiceMixer), so a switch or a slider may set it at any moment.
class AudioMixer {
public:
    static constexpr float kSilenceDb = -80.0f;
    static float db_to_gain(float db);

    // False (and nothing changes) for a name the mixer does not expose.
    bool set_float(std::string_view name, float db);
    bool get_float(std::string_view name, float& out_db) const;

    float db(MixerGroup group) const { return db_[int(group)]; }
    float gain(MixerGroup group) const { return db_to_gain(db_[int(group)]); }

    // Called with the new linear gain whenever a group's volume changes.
    void set_gain_listener(std::function<void(MixerGroup, float)> listener) { listener_ = std::move(listener); }

private:
    float db_[kMixerGroupCount] = {0.0f, 0.0f};
    std::function<void(MixerGroup, float)> listener_;
};

}  // namespace vb
