/*
 * Copies out the cue map's keys, whose iteration order already sorts them.
 */
#include "app/core/registry.h"

namespace vb::app {

std::vector<std::string> Registry::sound_cue_names() const {
    std::vector<std::string> out;
    for (const auto& [cue, fn] : cues_) out.push_back(cue);
    return out;
}

}  // namespace vb::app
