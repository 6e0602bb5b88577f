#include "app/core/scenario_run.h"

#include <algorithm>
#include <cmath>

#include "app/core/registry.h"
#include "app/core/scenario_probe.h"
#include "app/core/scenario_target.h"
#include "engine/ads/house_ad_service.h"
#include "engine/core/bindings.h"
#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/core/world.h"

namespace vb::app::scenario {

Run::Run(World& world, const Language& language, std::ostream& out)
    : world_(world), registry_(Registry::of(world)), bindings_(Bindings::of(world)), language_(language), out_(out) {}

ScriptedInput& Run::input() { return world_.scripted_input(); }

void Run::run_frame(double dt) {
    if (const Registry::FrameHook& hook = registry_.frame_hook()) {
        hook(world_, dt);
    } else {
        world_.step(dt);
    }
}

void Run::run_frames(int n) {
    for (int i = 0; i < n; ++i) run_frame(kFrame);
}

Outcome Run::target(const std::string& written, Node*& node) {
    const TargetLookup found = resolve_target(world_, bindings_, written);
    if (!found.node) return Outcome::fail(found.error);
    node = found.node;
    return Outcome::ok();
}

Outcome Run::point_of(const std::string& written, Node*& node, Vec2& at) {
    if (auto o = target(written, node); o.failure) return o;
    const probe::ScreenPoint p = probe::screen_point(world_, *node);
    if (!p.pixel) return Outcome::fail("cannot point at " + quote(written) + ": " + p.error);
    at = *p.pixel;
    return Outcome::ok();
}

// A full-screen ad takes every press until it is closed, so a click meant for the game under
// it would do nothing without a word. With time sped up the scene's timed ad comes early: at
// time-scale 80 its 150 game seconds pass in under two seconds of script.
std::optional<std::string> Run::covered_by_ad(const Node& node) {
    const auto* ads = world_.find_service<HouseAdService>();
    if (!ads || !ads->showing()) return std::nullopt;
    for (const Node* n = &node; n; n = n->parent()) {
        if (n->name() == "HouseAds") return std::nullopt;  // the ad's own card and button
    }
    return std::string("a full-screen house ad (AdCard) covers the screen; close it with click AdCloseBtn (") +
           (ads->can_close() ? "it may be closed now"
                             : "it may be closed in " + format_number(ads->seconds_until_close()) + " s: wait first") +
           "), or run with --ads off";
}

// The shortest end of its path, by names, then with child numbers, and as a last resort below
// a bound field.
std::string Run::unique_target(Node& node) {
    std::vector<Node*> chain;
    for (Node* n = &node; n; n = n->parent()) chain.push_back(n);
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a literal plus a temporary.
    auto step = [](const Node& n, bool by_index) {
        if (!by_index || !n.parent()) return n.name();
        std::string numbered = "#";
        numbered += std::to_string(n.sibling_index());
        return numbered;
    };
    // Names; the node's own step numbered; every step but the first numbered.
    auto resolves = [&](const std::string& written) {
        return resolve_target(world_, bindings_, written).node == &node;
    };
    for (std::size_t length = 1; length <= chain.size(); ++length) {
        for (int style = 0; style < 3; ++style) {
            std::string written;
            for (std::size_t i = length; i-- > 0;) {
                const bool by_index = (style == 1 && i == 0) || (style == 2 && i + 1 < length);
                if (!written.empty()) written += '/';
                written += step(*chain[i], by_index);
            }
            if (resolves(written)) return written;
        }
    }
    for (const std::string& field : bindings_.field_names()) {
        const TargetLookup held = resolve_target(world_, bindings_, field);
        if (!held.node || held.node == &node || !node.is_descendant_of(*held.node)) continue;
        std::string written = field;
        std::vector<const Node*> below;
        for (const Node* n = &node; n != held.node; n = n->parent()) below.push_back(n);
        for (std::size_t i = below.size(); i-- > 0;) written += "/#" + std::to_string(below[i]->sibling_index());
        if (resolves(written)) return written;
    }
    return node.path();
}

int Run::sound_baseline(const std::string& cue) const {
    auto it = sound_baselines_.find(cue);
    return it == sound_baselines_.end() ? 0 : it->second;
}

void Run::note_sound_baselines() {
    for (const std::string& cue : registry_.sound_cue_names()) {
        try {
            sound_baselines_[cue] = (*registry_.sound_cue(cue))(world_);
        } catch (const std::exception&) {
            sound_baselines_[cue] = 0;  // its source does not exist yet, so it has not played
        }
    }
}

std::optional<Vec2> Run::point_at(Node& node, std::string& error) {
    const probe::ScreenPoint p = probe::screen_point(world_, node);
    if (!p.pixel) error = p.error;
    return p.pixel;
}

void Run::click_at(Vec2 pixel) {
    input().press(pixel);
    run_frames(1);
    input().release();
    run_frames(1);
}

void Run::drag(Vec2 from, Vec2 to, int frames) {
    const int steps = std::max(1, frames);
    input().press(from);
    run_frames(1);
    for (int i = 1; i <= steps; ++i) {
        input().move(from + (to - from) * (float(i) / float(steps)));
        run_frames(1);
    }
    input().release();
    run_frames(1);
}

std::optional<Vec2> Run::drop_pixel(const Node& held, const Vec3& onto) {
    const auto eye = probe::camera_position(world_);
    if (!eye) return std::nullopt;
    const float distance = glm::distance(held.position(), *eye);
    Vec3 aim = onto;
    std::optional<Vec2> pixel;
    for (int round = 0; round < 6; ++round) {
        pixel = probe::project(world_, aim);
        if (!pixel) return std::nullopt;
        const auto ray = probe::pointer_ray(world_, *pixel);
        if (!ray) return std::nullopt;
        const Vec3 reached = ray->point_at(distance);
        aim += Vec3(onto.x - reached.x, onto.y - reached.y, 0.0f);
    }
    return pixel;
}

std::optional<int> frames_for(double seconds) {
    if (seconds < 0.0 || seconds > 86400.0) return std::nullopt;
    return static_cast<int>(std::lround(seconds * 60.0));
}

std::string format_vec(const Vec3& v) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a literal plus a temporary.
    std::string out = "(";
    out += format_number(v.x);
    out += ", ";
    out += format_number(v.y);
    out += ", ";
    out += format_number(v.z);
    out += ')';
    return out;
}

}  // namespace vb::app::scenario
