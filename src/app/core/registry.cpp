#include "app/core/registry.h"

namespace vb::app {

std::vector<std::string> Registry::operation_names() const {
    std::vector<std::string> out;
    for (const auto& [cls, c] : classes_) {
        for (const auto& [op, fn] : c.operations) out.push_back(cls + "." + op);
    }
    return out;
}

std::vector<std::string> Registry::field_names(std::string_view only) const {
    std::vector<std::string> out;
    for (const auto& [cls, c] : classes_) {
        if (!only.empty() && cls != only) continue;
        for (const auto& [name, fn] : c.fields) out.push_back(cls + "." + name);
    }
    return out;
}

std::vector<std::string> Registry::sound_cue_names() const {
    std::vector<std::string> out;
    for (const auto& [cue, fn] : cues_) out.push_back(cue);
    return out;
}

}  // namespace vb::app
