/*
 * Turns the built-in autoplay steps into one scenario script and runs it like any other, with
 * errors going to stderr.
 */
#include <iostream>
#include <string>

#include "app/core/scenario_runner.h"
#include "engine/ads/house_ad_service.h"
#include "scenes/autoplay_steps.h"

namespace vb::app {

std::string autoplay_script(bool ads_ready) {
    std::string script = "# Voltbench autoplay: the built-in scenario\n";
    for (const game::AutoplayStep& step : game::autoplay_steps()) {
        // A step with no lines for the ad-free case keeps its usual ones even when no ad is ready.
        const bool other = !ads_ready && step.lines_without_ads;
        const std::string narration = other ? step.narration_without_ads : step.narration;
        script += "say \"";
        // Escaped so that a quote in the narration does not end the say text.
        for (char c : narration) script += c == '"' ? std::string("\\\"") : std::string(1, c);
        script += "\"\n";
        script += other ? step.lines_without_ads : step.lines;
    }
    return script;
}

int run_autoplay(World& world, std::ostream& out) {
    const auto* ads = world.find_service<HouseAdService>();
    // A world without the ad service counts as ready and plays the usual lines.
    const bool ads_ready = !ads || ads->available(AdKind::Interstitial);
    return run_scenario_text(world, "<autoplay>", autoplay_script(ads_ready), out, std::cerr);
}

}  // namespace vb::app
