/*
 * Copies the keys of the registry's three maps into lists; they come out sorted because std::map
 * walks its keys in order, so no sort is needed.
 */
#include "app/core/registry.h"

namespace vb::app {
namespace {

template <class Map>
std::vector<std::string> names_of(const Map& map) {
    std::vector<std::string> out;
    for (const auto& [name, entry] : map) out.push_back(name);
    return out;
}

}  // namespace

std::vector<std::string> Registry::sound_cue_names() const { return names_of(cues_); }
std::vector<std::string> Registry::global_names() const { return names_of(globals_); }
std::vector<std::string> Registry::helper_names() const { return names_of(helpers_); }

}  // namespace vb::app
