#pragma once
#include <span>

// The built-in play of `voltbench --autoplay`, step by step: data for the scenario runner, which
// reads the game's nodes, fields and texts by the names written here.
namespace vb::game {

// One step of the built-in play: what the narrator says, then the script lines that do it.
// A step that meets an ad says how it goes when no ad is ready (`--ads off`): those lines
// instead, under their own narration. A new stretch of the game adds its steps here.
struct AutoplayStep {
    const char* narration;
    const char* lines;
    const char* narration_without_ads = nullptr;
    const char* lines_without_ads = nullptr;
};

std::span<const AutoplayStep> autoplay_steps();

}  // namespace vb::game
