#pragma once
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/core/scenario_language.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "scenes/script_helpers.h"

namespace vb {
class Bindings;
class Node;
class ScriptedInput;
class World;
}  // namespace vb

namespace vb::app {
class Registry;
}

namespace vb::app::scenario {

// One script run: the world it plays, where its words go, and what the commands share (frames,
// the pointer, finding targets, the marks). Each kind of command is a set of functions on it
// (scenario_input.cpp, scenario_expect.cpp, scenario_runner.cpp); the game's helpers drive it
// as a ScriptDriver.
class Run final : public game::ScriptDriver {
public:
    Run(World& world, const Language& language, std::ostream& out);

    World& world() override { return world_; }
    Registry& registry() { return registry_; }
    Bindings& bindings() { return bindings_; }
    const Language& language() const { return language_; }
    std::ostream& out() { return out_; }
    ScriptedInput& input();

    // Frames: one of `dt`, or `n` of 1/60 s, through the front-end's frame hook when it has one.
    void run_frame(double dt);
    void run_frames(int n);
    // An input line runs one frame so that the game sees it, unless `input` holds it.
    void input_frame() {
        if (!holding_) run_frames(1);
    }
    void hold_input(bool hold) { holding_ = hold; }

    // The one node a TARGET names, and the pixel a press on it lands on.
    Outcome target(const std::string& written, Node*& node);
    Outcome point_of(const std::string& written, Node*& node, Vec2& at);
    // Why a press on `node` would not reach it: a full-screen ad over it.
    std::optional<std::string> covered_by_ad(const Node& node);
    // A target that resolves to exactly `node`, as print-global writes list entries.
    std::string unique_target(Node& node);

    static Outcome expected(const std::string& what, const std::string& found) {
        return Outcome::fail("expected " + what + ", found " + found);
    }

    // What `mark` remembered, for expect-moved.
    struct Mark {
        Ref<Node> node;
        Vec3 position{0.0f};
    };
    std::map<const Node*, Mark>& marks() { return marks_; }
    // How often each sound cue had played before the first line.
    int sound_baseline(const std::string& cue) const;
    void note_sound_baselines();

    // For the game's helpers.
    std::optional<Vec2> point_at(Node& node, std::string& error) override;
    void click_at(Vec2 pixel) override;
    void drag(Vec2 from, Vec2 to, int frames) override;
    std::optional<Vec2> drop_pixel(const Node& held, const Vec3& onto) override;

private:
    World& world_;
    Registry& registry_;
    Bindings& bindings_;
    const Language& language_;
    std::ostream& out_;
    bool holding_ = false;
    std::map<const Node*, Mark> marks_;
    std::map<std::string, int> sound_baselines_;
};

inline constexpr double kFrame = 1.0 / 60.0;

// round(seconds x 60), for 0 up to a day.
std::optional<int> frames_for(double seconds);
// "(x, y, z)" as the runner writes positions.
std::string format_vec(const Vec3& v);

// Each kind of command adds its lines to the language.
void add_input_commands(Language& language);
void add_expectations(Language& language);

}  // namespace vb::app::scenario
