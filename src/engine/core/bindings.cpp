/*
 * Builds the name lists by walking the binding maps, whose key order gives sorted output without a
 * sort step.
 */
#include "engine/core/bindings.h"

namespace vb {

std::vector<std::string> Bindings::class_names() const {
    std::vector<std::string> out;
    for (const auto& [cls, c] : classes_) out.push_back(cls);
    return out;
}

std::vector<std::string> Bindings::operation_names(std::string_view only) const {
    std::vector<std::string> out;
    for (const auto& [cls, c] : classes_) {
        // An empty filter lets all classes through; a name that was never bound matches none and
        // yields an empty list.
        if (!only.empty() && cls != only) continue;
        for (const auto& [op, fn] : c.operations) out.push_back(cls + "." + op);
    }
    return out;
}

std::vector<std::string> Bindings::field_names(std::string_view only) const {
    std::vector<std::string> out;
    for (const auto& [cls, c] : classes_) {
        if (!only.empty() && cls != only) continue;
        for (const auto& [name, fn] : c.fields) out.push_back(cls + "." + name);
    }
    return out;
}

}  // namespace vb
