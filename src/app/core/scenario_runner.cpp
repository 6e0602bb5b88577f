#include "app/core/scenario_runner.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <vector>

#include "app/core/registry.h"
#include "app/core/scenario_commands.h"
#include "app/core/scenario_probe.h"
#include "app/core/scenario_script.h"
#include "app/core/scenario_target.h"
#include "core/GlobalValues.h"
#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/store/pref_store.h"

namespace vb::app {
namespace {

using scenario::Command;
using scenario::Compare;
using scenario::GlobalKind;
using scenario::key_names;
using scenario::format_number;
using scenario::quote;
using scenario::Word;

constexpr double kFrame = 1.0 / 60.0;
// A script is a page of text; anything this large is some other file.
constexpr std::size_t kMaxScriptBytes = 4u << 20;

// ---- globals --------------------------------------------------------------------------------

// How each global a script may expect is read; the names and kinds are the checker's.
const std::map<std::string_view, std::function<double()>>& global_readers() {
    static const std::map<std::string_view, std::function<double()>> table = {
        {"joyStick", [] { return double(GlobalValues::joyStick); }},
        {"isGamePlay", [] { return double(GlobalValues::isGamePlay); }},
        {"useRay", [] { return double(GlobalValues::useRay); }},
        {"AllowSpeedUpdate", [] { return double(GlobalValues::AllowSpeedUpdate); }},
        {"isProfileClose", [] { return double(GlobalValues::isProfileClose); }},
        {"CompListForRepir111", [] { return double(GlobalValues::CompListForRepir111.size()); }},
        {"DamageItems222", [] { return double(GlobalValues::DamageItems222.size()); }},
        {"PcPick", [] { return double(GlobalValues::PcPick); }},
        {"Dollar", [] { return double(GlobalValues::Dollar()); }},
    };
    return table;
}


std::string format_vec(const Vec3& v) {
    return "(" + format_number(v.x) + ", " + format_number(v.y) + ", " + format_number(v.z) + ")";
}

// ---- the runner -----------------------------------------------------------------------------

// A command's outcome: empty when it went as expected.
struct Outcome {
    std::optional<std::string> failure;
    static Outcome ok() { return {}; }
    static Outcome fail(std::string why) { return {std::move(why)}; }
};

class Runner;
using Handler = Outcome (Runner::*)(const Command&);

const std::map<std::string_view, Handler>& handlers();

class Runner {
public:
    Runner(World& world, std::string file, std::ostream& out, std::ostream& err)
        : world_(world), registry_(Registry::of(world)), file_(std::move(file)), out_(out), err_(err) {}

    int run(std::string_view text) {
        std::vector<Command> script;
        if (!read(text, script)) return finish(kScenarioUnreadable);
        note_sound_baselines();
        for (const Command& c : script) {
            const Handler run = handlers().at(c.name);
            Outcome outcome;
            try {
                outcome = (this->*run)(c);
            } catch (const std::exception& e) {
                outcome = Outcome::fail(c.name + ": " + e.what());
            }
            if (outcome.failure) {
                ++failed_;
                report(c.line, *outcome.failure);
                return finish(kScenarioFailed);
            }
            if (scenario::command_specs().at(c.name).expectation) ++passed_;
        }
        return finish(kScenarioPassed);
    }

    // ---- frames and time ----

    Outcome wait(const Command& c) {
        const auto n = frames_for(c.number(0));
        if (!n) return Outcome::fail("wait: the time must be between 0 and a day of game frames");
        run_frames(*n);
        return Outcome::ok();
    }

    Outcome frames(const Command& c) {
        if (c.integer(0) < 0) return Outcome::fail("frames: the count cannot be negative");
        run_frames(c.integer(0));
        return Outcome::ok();
    }

    Outcome time_scale(const Command& c) {
        world_.time().scale = static_cast<float>(c.number(0));
        return Outcome::ok();
    }

    // ---- pointer, touches, keys ----

    Outcome click(const Command& c) {
        Node* node = nullptr;
        Vec2 at{0.0f};
        if (auto o = point_of(c.arg(0), node, at); o.failure) return o;
        input().press(at);
        run_frames(1);
        input().release();
        run_frames(1);
        return Outcome::ok();
    }

    Outcome drag(const Command& c) {
        Node* from_node = nullptr;
        Node* to_node = nullptr;
        Vec2 from{0.0f}, to{0.0f};
        if (auto o = point_of(c.arg(0), from_node, from); o.failure) return o;
        if (auto o = point_of(c.arg(1), to_node, to); o.failure) return o;
        const auto n = frames_for(c.args.size() > 2 ? c.number(2) : 0.5);
        if (!n) return Outcome::fail("drag: the time must be between 0 and a day of game frames");
        const int steps = std::max(1, *n);
        input().press(from);
        run_frames(1);
        for (int i = 1; i <= steps; ++i) {
            input().move(from + (to - from) * (float(i) / float(steps)));
            run_frames(1);
        }
        input().release();
        run_frames(1);
        return Outcome::ok();
    }

    Outcome press(const Command& c) {
        input().press(pixel(c, 0));
        run_frames(1);
        return Outcome::ok();
    }

    Outcome move(const Command& c) {
        input().move(pixel(c, 0));
        run_frames(1);
        return Outcome::ok();
    }

    Outcome release(const Command&) {
        input().release();
        run_frames(1);
        return Outcome::ok();
    }

    Outcome touch(const Command& c) {
        input().touch_down(c.integer(0), pixel(c, 1));
        run_frames(1);
        return Outcome::ok();
    }

    Outcome touch_move(const Command& c) {
        input().touch_move(c.integer(0), pixel(c, 1));
        run_frames(1);
        return Outcome::ok();
    }

    Outcome touch_up(const Command& c) {
        input().touch_up(c.integer(0));
        run_frames(1);
        return Outcome::ok();
    }

    Outcome key(const Command& c) {
        input().key(key_names().at(c.arg(0)), c.arg(1) == "down");
        run_frames(1);
        return Outcome::ok();
    }

    Outcome type(const Command& c) {
        input().type(c.arg(0));
        run_frames(1);
        return Outcome::ok();
    }

    Outcome aim(const Command& c) {
        Node* node = nullptr;
        if (auto o = target(c.arg(0), node); o.failure) return o;
        const auto centre = probe::collider_centre(*node);
        if (!centre) return Outcome::fail(quote(c.arg(0)) + " has no collider to aim at");
        const probe::Aim aimed = probe::aim_camera(world_, *centre, 1.0f);
        if (!aimed.eye) return Outcome::fail("aim: " + aimed.error);
        if (registry_.aim_hook()) registry_.aim_hook()(world_, *aimed.eye, *centre);
        input().press(world_.input().screen_size() * 0.5f);
        run_frames(1);
        input().release();
        run_frames(1);
        return Outcome::ok();
    }

    // ---- the game's own operations and store ----

    Outcome invoke(const Command& c) {
        const std::string& name = c.arg(0);
        const auto dot = name.find('.');
        const std::string cls = name.substr(0, dot);
        const std::string op = name.substr(dot + 1);
        const Registry::Operation* fn = registry_.operation(cls, op);
        if (!fn) {
            const auto known = registry_.operation_names();
            return Outcome::fail("there is no operation " + name + "; known: " +
                                 (known.empty() ? std::string("none") : list_some(known, 1000)));
        }
        std::optional<int> argument;
        if (c.args.size() > 1) argument = c.integer(1);
        try {
            (*fn)(world_, argument);
        } catch (const std::exception& e) {
            return Outcome::fail(name + ": " + e.what());
        }
        return Outcome::ok();
    }

    Outcome set_pref(const Command& c) {
        if (!world_.has_prefs()) return Outcome::fail("set-pref: this world has no save store");
        if (c.arg(1) == "int") {
            world_.prefs().set_int(c.arg(0), c.integer(2));
        } else {
            world_.prefs().set_text(c.arg(0), c.arg(2));
        }
        return Outcome::ok();
    }

    Outcome screenshot(const Command& c) {
        const auto& hook = registry_.screenshot_hook();
        if (!hook) {
            return Outcome::fail(
                "screenshot needs a renderer: run with --window (SDL_VIDEODRIVER=offscreen works without a "
                "display), or remove the screenshot line from the headless script");
        }
        const std::string problem = hook(world_, c.arg(0));
        if (!problem.empty()) return Outcome::fail("screenshot " + quote(c.arg(0)) + ": " + problem);
        return Outcome::ok();
    }

    // ---- looking ----

    Outcome mark(const Command& c) {
        Node* node = nullptr;
        if (auto o = target(c.arg(0), node); o.failure) return o;
        marks_[node] = {Ref<Node>(node), node->position()};
        return Outcome::ok();
    }

    Outcome print(const Command& c) {
        Node* node = nullptr;
        if (auto o = target(c.arg(0), node); o.failure) return o;
        out_ << quote(node->path()) << " active=" << (node->active_in_hierarchy() ? "true" : "false") << " "
             << where(*node);
        if (auto text = probe::label_text(*node)) out_ << " text=" << quote(*text);
        out_ << "\n";
        return Outcome::ok();
    }

    Outcome dump(const Command& c) {
        if (c.args.empty()) {
            for (const auto& root : world_.roots()) dump_node(*root, 0);
            return Outcome::ok();
        }
        Node* node = nullptr;
        if (auto o = target(c.arg(0), node); o.failure) return o;
        dump_node(*node, 0);
        return Outcome::ok();
    }

    Outcome say(const Command& c) {
        // Narration shows as it happens, also when out is a pipe.
        out_ << c.arg(0) << std::endl;
        return Outcome::ok();
    }

    // ---- expectations ----

    Outcome expect_active(const Command& c) { return expect_activity(c, true); }
    Outcome expect_inactive(const Command& c) { return expect_activity(c, false); }

    Outcome expect_text(const Command& c) {
        Node* node = nullptr;
        if (auto o = target(c.arg(0), node); o.failure) return o;
        const auto text = probe::label_text(*node);
        if (!text) return expected("text " + quote(c.arg(1)) + " on " + quote(c.arg(0)), "no text label on or below it");
        if (*text != c.arg(1)) return expected("text " + quote(c.arg(1)) + " on " + quote(c.arg(0)), quote(*text));
        return Outcome::ok();
    }

    Outcome expect_interactable(const Command& c) {
        Node* node = nullptr;
        if (auto o = target(c.arg(0), node); o.failure) return o;
        const bool wanted = *scenario::parse_bool(c.arg(1));
        const std::string what = quote(c.arg(0)) + " interactable " + c.arg(1);
        const auto found = probe::interactable(*node);
        if (!found) return expected(what, "no control on it");
        if (*found != wanted) return expected(what, *found ? "true" : "false");
        return Outcome::ok();
    }

    Outcome expect_pref(const Command& c) {
        if (!world_.has_prefs()) return Outcome::fail("expect-pref: this world has no save store");
        const PrefStore& store = world_.prefs();
        const std::string& key = c.arg(0);
        const Word& value = c.args.back();
        const Compare op = c.compare();
        const std::string what = "pref " + quote(key) + " " + symbol(op) + " " +
                                 (value.quoted ? quote(value.text) : value.text);
        if (!store.has_key(key)) return expected(what, "nothing stored under it");
        const auto number = value.quoted ? std::nullopt : scenario::parse_int(value.text);
        if (number) {
            const std::int32_t found = store.get_int(key, 0);
            if (!scenario::holds(op, found, *number)) return expected(what, std::to_string(found));
            return Outcome::ok();
        }
        const std::string found = store.get_text(key);
        const bool same = found == value.text;
        if (same != (op == Compare::Eq)) return expected(what, quote(found));
        return Outcome::ok();
    }

    Outcome expect_global(const Command& c) {
        const GlobalKind kind = scenario::global_kinds().at(c.arg(0));
        const Compare op = c.compare();
        const std::string& written = c.args.back().text;
        const double wanted = kind == GlobalKind::Flag ? double(*scenario::parse_bool(written)) : c.number(c.args.size() - 1);
        const double found = global_readers().at(c.arg(0))();
        if (scenario::holds(op, found, wanted)) return Outcome::ok();
        std::string what = "global " + c.arg(0) + " " + symbol(op) + " " + written;
        if (kind == GlobalKind::ListSize) what += " (its size)";
        return expected(what, kind == GlobalKind::Flag ? (found != 0 ? "true" : "false") : format_number(found));
    }

    Outcome expect_sound(const Command& c) {
        const std::string& cue = c.arg(0);
        const Registry::SoundCount* count = registry_.sound_cue(cue);
        if (!count) {
            const auto known = registry_.sound_cue_names();
            return Outcome::fail("there is no sound cue " + cue + "; known: " +
                                 (known.empty() ? std::string("none") : list_some(known, 1000)));
        }
        const int found = (*count)(world_) - sound_baselines_[cue];
        const int wanted = c.integer(c.args.size() - 1);
        if (!scenario::holds(c.compare(), found, wanted)) {
            return expected("sound " + cue + " started " + symbol(c.compare()) + " " + std::to_string(wanted) + " times",
                            std::to_string(found));
        }
        return Outcome::ok();
    }

    Outcome expect_near(const Command& c) {
        Node* node = nullptr;
        if (auto o = target(c.arg(0), node); o.failure) return o;
        Vec3 wanted{0.0f};
        std::string where;
        if (c.args.size() == 5) {
            wanted = Vec3(float(c.number(1)), float(c.number(2)), float(c.number(3)));
            where = format_vec(wanted);
        } else {
            Node* other = nullptr;
            if (auto o = target(c.arg(1), other); o.failure) return o;
            wanted = other->position();
            where = quote(c.arg(1)) + " at " + format_vec(wanted);
        }
        const double tolerance = c.number(c.args.size() - 1);
        const Vec3 found = node->position();
        const double distance = glm::length(found - wanted);
        if (distance > tolerance) {
            return expected(quote(c.arg(0)) + " within " + format_number(tolerance) + " of " + where,
                            format_vec(found) + ", " + format_number(distance) + " away");
        }
        return Outcome::ok();
    }

    Outcome expect_moved(const Command& c) {
        Node* node = nullptr;
        if (auto o = target(c.arg(0), node); o.failure) return o;
        auto it = marks_.find(node);
        if (it == marks_.end() || !it->second.node) {
            return Outcome::fail(quote(c.arg(0)) + " was never marked: write mark " + c.arg(0) + " before it moves");
        }
        const double distance = glm::length(node->position() - it->second.position);
        const Compare op = c.compare();
        const double wanted = c.number(c.args.size() - 1);
        if (!scenario::holds(op, distance, wanted)) {
            return expected(quote(c.arg(0)) + " moved " + symbol(op) + " " + format_number(wanted), format_number(distance));
        }
        return Outcome::ok();
    }

    Outcome expect_scene(const Command& c) {
        if (world_.scene_name() != c.arg(0)) return expected("scene " + quote(c.arg(0)), quote(world_.scene_name()));
        return Outcome::ok();
    }

private:
    struct Mark {
        Ref<Node> node;
        Vec3 position{0.0f};
    };

    ScriptedInput& input() { return world_.scripted_input(); }

    void run_frames(int n) {
        const Registry::FrameHook& hook = registry_.frame_hook();
        for (int i = 0; i < n; ++i) {
            if (hook) {
                hook(world_, kFrame);
            } else {
                world_.step(kFrame);
            }
        }
    }

    // round(seconds x 60), for 0 up to a day.
    static std::optional<int> frames_for(double seconds) {
        if (seconds < 0.0 || seconds > 86400.0) return std::nullopt;
        return static_cast<int>(std::lround(seconds * 60.0));
    }

    static Vec2 pixel(const Command& c, std::size_t first) {
        return {float(c.number(first)), float(c.number(first + 1))};
    }

    Outcome target(const std::string& written, Node*& node) {
        const TargetLookup found = resolve_target(world_, registry_, written);
        if (!found.node) return Outcome::fail(found.error);
        node = found.node;
        return Outcome::ok();
    }

    Outcome point_of(const std::string& written, Node*& node, Vec2& at) {
        if (auto o = target(written, node); o.failure) return o;
        const probe::ScreenPoint p = probe::screen_point(world_, *node);
        if (!p.pixel) return Outcome::fail("cannot point at " + quote(written) + ": " + p.error);
        at = *p.pixel;
        return Outcome::ok();
    }

    Outcome expected(const std::string& what, const std::string& found) {
        return Outcome::fail("expected " + what + ", found " + found);
    }

    Outcome expect_activity(const Command& c, bool wanted) {
        Node* node = nullptr;
        if (auto o = target(c.arg(0), node); o.failure) return o;
        const bool found = node->active_in_hierarchy();
        if (found != wanted) {
            std::string why = found ? "active" : "inactive";
            if (!found && node->active_self()) why += " (a parent is inactive)";
            return expected(quote(c.arg(0)) + (wanted ? " active" : " inactive"), why);
        }
        return Outcome::ok();
    }

    void dump_node(const Node& n, int depth) {
        if (n.destroy_pending()) return;
        out_ << std::string(std::size_t(depth) * 2, ' ') << quote(n.name());
        if (!n.active_self()) out_ << " (inactive)";
        out_ << " " << where(n);
        if (auto text = probe::label_text(n); text && n.child_count() == 0) out_ << " text=" << quote(*text);
        out_ << "\n";
        for (std::size_t i = 0; i < n.child_count(); ++i) dump_node(*n.child(i), depth + 1);
    }

    // The world position, and for a UI element also its place on screen.
    static std::string where(const Node& n) {
        std::string text = "position=" + format_vec(n.position());
        if (auto centre = probe::ui_centre(n)) {
            text += " screen=(" + format_number(centre->x) + ", " + format_number(centre->y) + ")";
        }
        return text;
    }

    void note_sound_baselines() {
        for (const std::string& cue : registry_.sound_cue_names()) {
            try {
                sound_baselines_[cue] = (*registry_.sound_cue(cue))(world_);
            } catch (const std::exception&) {
                sound_baselines_[cue] = 0;  // its source does not exist yet, so it has not played
            }
        }
    }

    bool read(std::string_view text, std::vector<Command>& script) {
        if (auto error = scenario::parse_script(text, script)) {
            report(error->line, error->message);
            return false;
        }
        return true;
    }



    void report(int line, const std::string& message) {
        err_ << scenario::printable(file_) << ":" << line << ": " << scenario::printable(message) << "\n";
    }

    int finish(int code) {
        out_ << passed_ << " passed, " << failed_ << " failed\n";
        return code;
    }

    World& world_;
    Registry& registry_;
    std::string file_;
    std::ostream& out_;
    std::ostream& err_;
    int passed_ = 0;
    int failed_ = 0;
    std::map<const Node*, Mark> marks_;
    std::map<std::string, int> sound_baselines_;
};

const std::map<std::string_view, Handler>& handlers() {
    using R = Runner;
    static const std::map<std::string_view, Handler> table = {
        {"wait", &R::wait},
        {"frames", &R::frames},
        {"time-scale", &R::time_scale},
        {"click", &R::click},
        {"press", &R::press},
        {"move", &R::move},
        {"release", &R::release},
        {"touch", &R::touch},
        {"touch-move", &R::touch_move},
        {"touch-up", &R::touch_up},
        {"drag", &R::drag},
        {"key", &R::key},
        {"type", &R::type},
        {"aim", &R::aim},
        {"invoke", &R::invoke},
        {"set-pref", &R::set_pref},
        {"screenshot", &R::screenshot},
        {"mark", &R::mark},
        {"print", &R::print},
        {"dump", &R::dump},
        {"say", &R::say},
        {"expect-active", &R::expect_active},
        {"expect-inactive", &R::expect_inactive},
        {"expect-text", &R::expect_text},
        {"expect-interactable", &R::expect_interactable},
        {"expect-pref", &R::expect_pref},
        {"expect-global", &R::expect_global},
        {"expect-sound", &R::expect_sound},
        {"expect-near", &R::expect_near},
        {"expect-moved", &R::expect_moved},
        {"expect-scene", &R::expect_scene},
    };
    return table;
}

}  // namespace

int run_scenario_text(World& world, const std::string& name, std::string_view text, std::ostream& out,
                      std::ostream& err) {
    return Runner(world, name, out, err).run(text);
}

namespace {

// The script's text, or why there is none. Reads at most one byte past the cap, so an endless
// file (a device, a pipe that never ends) is refused rather than read into memory.
std::optional<std::string> read_script(const std::string& file, std::string& text) {
    std::error_code code;
    if (std::filesystem::is_directory(file, code)) return "it is a folder, not a script; name a .vbs file";
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot open the script; check the path and that it is readable";
    text.clear();
    char chunk[64 * 1024];
    while (in && text.size() <= kMaxScriptBytes) {
        in.read(chunk, sizeof chunk);
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) return "cannot read the script";
    if (text.size() > kMaxScriptBytes) {
        return "the script is larger than " + std::to_string(kMaxScriptBytes >> 20) +
               " MiB; a scenario script is a text of commands, one a line";
    }
    return std::nullopt;
}

}  // namespace

int run_scenario(World& world, const std::string& file, std::ostream& out, std::ostream& err) {
    std::string text;
    if (auto problem = read_script(file, text)) {
        err << scenario::printable(file) << ":0: " << *problem << "\n";
        out << "0 passed, 0 failed\n";
        return kScenarioUnreadable;
    }
    return run_scenario_text(world, file, text, out, err);
}

}  // namespace vb::app
