#include <iostream>
#include <string>

#include "app/core/scenario_runner.h"

namespace vb::app {
namespace {

// One step of the built-in play: what the narrator says, then the script lines that do it.
// Each new stretch of the game adds its steps here, until a whole job plays from the first mail
// to the payment.
struct AutoplayStep {
    const char* narration;
    const char* lines;
};

constexpr AutoplayStep kSteps[] = {
    {"The loading scene hands over to the shop.",
     "wait 6\n"
     "expect-scene \"Game Scene\"\n"},
    {"Tapping to play.",
     "expect-active TapToPlayObj\n"
     "click TapToPlayObj\n"
     "expect-inactive TapToPlayObj\n"
     "expect-global isGamePlay true\n"},
    {"The instruction panel sends us to Table 'A'.",
     "wait 4\n"
     "expect-text InstructionTxt \"Go to Table 'A'. there u can take order from mails & Play Games.\"\n"},
};

}  // namespace

std::string autoplay_script() {
    std::string script = "# Voltbench autoplay: the built-in scenario\n";
    for (const AutoplayStep& step : kSteps) {
        std::string narration = step.narration;
        script += "say \"";
        for (char c : narration) script += c == '"' ? std::string("\\\"") : std::string(1, c);
        script += "\"\n";
        script += step.lines;
    }
    return script;
}

int run_autoplay(World& world, std::ostream& out) {
    return run_scenario_text(world, "<autoplay>", autoplay_script(), out, std::cerr);
}

}  // namespace vb::app
