#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace vb {
class Node;
class World;
}  // namespace vb

// What the game adds to the scenario language: the named values a script may check and the
// helpers that play a stretch of the game a player would do by hand. The runner knows them only
// through these lists, so it reads no game state itself.
namespace vb::game {

// What a helper may do with the run it is part of, as a script line would.
class ScriptDriver {
public:
    virtual ~ScriptDriver() = default;
    virtual World& world() = 0;
    // The pixel a press on `node` lands on; none (and why in `error`) when it is off screen.
    virtual std::optional<Vec2> point_at(Node& node, std::string& error) = 0;
    // Presses the primary pointer at `pixel` for one frame and lets go in the next.
    virtual void click_at(Vec2 pixel) = 0;
    // Presses at `from`, moves in even steps to `to` over `frames` frames, lets go.
    virtual void drag(Vec2 from, Vec2 to, int frames) = 0;
    // The pixel where the pointer, at `held`'s distance from the camera, lies on `onto`'s x and
    // y: a dragged thing that keeps its depth then rests on it. None without a camera.
    virtual std::optional<Vec2> drop_pixel(const Node& held, const Vec3& onto) = 0;
};

// A value a script checks with expect-global and prints with print-global.
struct ScriptGlobal {
    enum Kind { Flag, Number, ListSize };
    Kind kind = Number;
    std::function<double()> read;
    // For a ListSize: the nodes of the list, which print-global names one a line.
    std::function<std::vector<Ref<Node>>()> entries;
};

// A command of the game's own: returns what went wrong, or nothing when it took.
struct ScriptHelper {
    std::function<std::optional<std::string>(ScriptDriver&)> run;
};

struct NamedGlobal {
    const char* name;
    ScriptGlobal global;
};
struct NamedHelper {
    const char* name;
    ScriptHelper helper;
};

// The statics of GlobalValues a script reads.
std::vector<NamedGlobal> script_globals();
// fit-parts: every damaged part of the bench PC replaced from stock.
std::vector<NamedHelper> script_helpers();

}  // namespace vb::game
