#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/core/app.h"
#include "app/core/scenario_runner.h"
#include "app/core/session.h"
#include "engine/core/world.h"

namespace vb::app {
namespace {

// The built-in scenario plays the real game from its first scene, as `voltbench --autoplay` does,
// with ads ready and with none.
TEST(Autoplay, PlaysTheRealGameAndNarratesEveryStep) {
    for (const char* ads : {"on", "off"}) {
        Options options;
        options.headless = true;
        options.fresh_data = true;
        options.seed = 7;
        options.ads = ads;
        options.assets_dir = std::filesystem::path(VB_SOURCE_DIR) / "assets";  // the mails the orders come from
        auto session = make_session(options);
        const std::string first = start_scene(*session);
        ASSERT_FALSE(first.empty());
        session->world->load_scene(first);

        std::ostringstream out;
        EXPECT_EQ(run_autoplay(*session->world, out), kScenarioPassed) << ads << "\n" << out.str();

        const std::string script = autoplay_script(options.ads == "on");
        std::size_t said = 0;
        for (std::size_t at = script.find("\nsay "); at != std::string::npos; at = script.find("\nsay ", at + 1))
            ++said;
        std::size_t narrated = 0;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) narrated += line.find(" passed, ") == std::string::npos;
        EXPECT_GE(said, 1u);
        EXPECT_EQ(narrated, said) << out.str();
    }
}

}  // namespace
}  // namespace vb::app
