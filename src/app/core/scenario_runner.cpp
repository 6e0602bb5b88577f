#include "app/core/scenario_runner.h"

#include <algorithm>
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
#include "engine/core/bindings.h"
#include "app/core/scenario_probe.h"
#include "app/core/scenario_script.h"
#include "app/core/scenario_target.h"
#include "core/GlobalValues.h"
#include "engine/ads/house_ad_service.h"
#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/store/pref_store.h"

namespace vb::app {
namespace {

using scenario::Compare;
using scenario::format_number;
using scenario::quote;
using scenario::Word;

constexpr double kFrame = 1.0 / 60.0;
// Faster than this, a frame is minutes of game time and nothing on screen means anything.
constexpr double kMaxTimeScale = 100.0;
// A script is a page of text; anything this large is some other file.
constexpr std::size_t kMaxScriptBytes = 4u << 20;
constexpr const char* kIntRange = "-2147483648 to 2147483647";

// ---- the words a command takes -------------------------------------------------------------

// Argument kinds of a signature, one letter each:
//   T target   X any text   N number   I integer   B true|false   O comparison
//   K key name   U down|up   P int|text   C CLASS.OPERATION   G a pad's part
//   L an input command (the rest of the line are its words)
struct Signature {
    std::string_view kinds;
    std::string_view usage;
};

using scenario::key_names;
using scenario::pad_button_names;

// A second of frames: long enough for the follow camera's smoothing to finish a turn.
constexpr int kLookFrames = 60;

std::string known_keys() {
    std::vector<std::string> names;
    for (const auto& [name, key] : key_names()) names.emplace_back(name);
    return list_some(names, 40);
}

// What is wrong with `w` as an argument of kind `kind`, if anything.
std::optional<std::string> misfit(char kind, const Word& w) {
    const std::string shown = quote(w.text);
    switch (kind) {
        case 'T':
            if (w.text.empty()) return std::string("the target is empty");
            return std::nullopt;
        case 'X': return std::nullopt;
        case 'N':
            if (w.quoted || !scenario::parse_number(w.text)) return shown + " is not a number";
            return std::nullopt;
        case 'I':
            if (!w.quoted && scenario::is_whole(w.text) && !scenario::parse_int(w.text)) {
                return shown + " is outside the whole numbers a script can use (" + kIntRange + ")";
            }
            if (w.quoted || !scenario::parse_int(w.text)) return shown + " is not a whole number";
            return std::nullopt;
        case 'B':
            if (w.quoted || !scenario::parse_bool(w.text)) return shown + " is neither true nor false";
            return std::nullopt;
        case 'O':
            if (w.quoted || !scenario::parse_compare(w.text)) return shown + " is not one of = != < <= > >=";
            return std::nullopt;
        case 'K':
            if (!key_names().count(w.text)) return shown + " is not a key name; known: " + known_keys();
            return std::nullopt;
        case 'U':
            if (w.text != "down" && w.text != "up") return shown + " is neither down nor up";
            return std::nullopt;
        case 'P':
            if (w.text != "int" && w.text != "text") return shown + " is neither int nor text";
            return std::nullopt;
        case 'G': {
            static const char* parts = "connect disconnect left right left-trigger right-trigger";
            const std::string_view t = w.text;
            if (t == "connect" || t == "disconnect" || t == "left" || t == "right" || t == "left-trigger" ||
                t == "right-trigger" || pad_button_names().count(t)) {
                return std::nullopt;
            }
            std::vector<std::string> buttons;
            for (const auto& [name, b] : pad_button_names()) buttons.emplace_back(name);
            return shown + " is not a part of a pad; known: " + parts + " " + list_some(buttons, 40);
        }
        case 'L': return std::nullopt;
        case 'C': {
            const auto dot = w.text.find('.');
            if (dot == std::string::npos || dot == 0 || dot + 1 == w.text.size()) {
                return shown + " is not CLASS.OPERATION";
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// ---- globals --------------------------------------------------------------------------------

struct Global {
    enum Kind { Flag, Number, ListSize };
    Kind kind;
    std::function<double()> read;
};

const std::map<std::string_view, Global>& globals() {
    static const std::map<std::string_view, Global> table = {
        {"joyStick", {Global::Flag, [] { return double(GlobalValues::joyStick); }}},
        {"isGamePlay", {Global::Flag, [] { return double(GlobalValues::isGamePlay); }}},
        {"useRay", {Global::Flag, [] { return double(GlobalValues::useRay); }}},
        {"AllowSpeedUpdate", {Global::Flag, [] { return double(GlobalValues::AllowSpeedUpdate); }}},
        {"isProfileClose", {Global::Flag, [] { return double(GlobalValues::isProfileClose); }}},
        {"CompListForRepir111", {Global::ListSize, [] { return double(GlobalValues::CompListForRepir111.size()); }}},
        {"DamageItems222", {Global::ListSize, [] { return double(GlobalValues::DamageItems222.size()); }}},
        {"PcPick", {Global::Number, [] { return double(GlobalValues::PcPick); }}},
        {"Dollar", {Global::Number, [] { return double(GlobalValues::Dollar()); }}},
    };
    return table;
}

std::string known_globals() {
    std::vector<std::string> names;
    for (const auto& [name, g] : globals()) names.emplace_back(name);
    return list_some(names, 40);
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

// ---- the runner -----------------------------------------------------------------------------

struct Command {
    int line = 0;
    std::string name;
    std::vector<Word> args;

    const std::string& arg(std::size_t i) const { return args[i].text; }
    double number(std::size_t i) const { return *scenario::parse_number(args[i].text); }
    int integer(std::size_t i) const { return *scenario::parse_int(args[i].text); }
    // The optional comparison of "NAME [OP] VALUE": the value is the last word.
    Compare compare() const { return args.size() == 3 ? *scenario::parse_compare(args[1].text) : Compare::Eq; }
};

// A command's outcome: empty when it went as expected.
struct Outcome {
    std::optional<std::string> failure;
    static Outcome ok() { return {}; }
    static Outcome fail(std::string why) { return {std::move(why)}; }
};

class Runner;
using Handler = Outcome (Runner::*)(const Command&);

struct CommandForm {
    std::vector<Signature> signatures;
    Handler run;
    bool expectation = false;
};

const std::map<std::string_view, CommandForm>& commands();

class Runner {
public:
    Runner(World& world, std::string file, std::ostream& out, std::ostream& err)
        : world_(world),
          registry_(Registry::of(world)),
          bindings_(Bindings::of(world)),
          file_(std::move(file)),
          out_(out),
          err_(err) {}

    int run(std::string_view text) {
        std::vector<Command> script;
        if (!read(text, script)) return finish(kScenarioUnreadable);
        note_sound_baselines();
        if (const int code = play(script); code != kScenarioPassed) return code;
        if (recording_ && !recording_closed_) {
            // What a recording holds was played; its end is missing, so it does not say how the
            // session ended: a replay that stops here must not pass as a whole one.
            ++failed_;
            report(last_line_, "the recording was cut short: it has no end-recording line, so the game that made it "
                               "stopped before closing it (killed, crashed or out of disk); everything it holds was "
                               "played. Add end-recording at its end to use it as a test");
            return finish(kScenarioFailed);
        }
        return finish(kScenarioPassed);
    }

    int play(const std::vector<Command>& script) {
        for (const Command& c : script) {
            const CommandForm& form = commands().at(c.name);
            Outcome outcome;
            try {
                outcome = (this->*form.run)(c);
            } catch (const std::exception& e) {
                outcome = Outcome::fail(c.name + ": " + e.what());
            }
            if (outcome.failure) {
                ++failed_;
                report(c.line, *outcome.failure);
                return finish(kScenarioFailed);
            }
            if (form.expectation) ++passed_;
        }
        return kScenarioPassed;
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

    Outcome step(const Command& c) {
        const double dt = c.number(0);
        if (!(dt >= 0.0 && dt <= 1.0)) return Outcome::fail("step: the time step must be between 0 and 1 second");
        run_frame(dt);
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
        if (auto covered = covered_by_ad(*node)) return Outcome::fail("cannot click " + quote(c.arg(0)) + ": " + *covered);
        input().press(at);
        run_frames(1);
        input().release();
        run_frames(1);
        return Outcome::ok();
    }

    Outcome drag(const Command& c) {
        Node* from_node = nullptr;
        Vec2 from{0.0f}, to{0.0f};
        if (auto o = point_of(c.arg(0), from_node, from); o.failure) return o;
        const bool by = c.args.size() >= 4;  // drag TARGET by DX DY [SECONDS]
        if (by) {
            to = from + Vec2(float(c.number(2)), float(c.number(3)));
        } else {
            Node* to_node = nullptr;
            if (auto o = point_of(c.arg(1), to_node, to); o.failure) return o;
        }
        const std::size_t seconds_at = by ? 4 : 2;
        const auto n = frames_for(c.args.size() > seconds_at ? c.number(seconds_at) : 0.5);
        if (!n) return Outcome::fail("drag: the time must be between 0 and a day of game frames");
        drag_pointer(from, to, *n);
        return Outcome::ok();
    }

    // X Y in pixels, or the screen point of a TARGET.
    Outcome pointer_at(const Command& c, Vec2& at) {
        if (c.args.size() == 1) {
            Node* node = nullptr;
            return point_of(c.arg(0), node, at);
        }
        at = pixel(c, 0);
        return Outcome::ok();
    }

    Outcome press(const Command& c) {
        Vec2 at{0.0f};
        if (auto o = pointer_at(c, at); o.failure) return o;
        input().press(at);
        input_frame();
        return Outcome::ok();
    }

    Outcome move(const Command& c) {
        Vec2 at{0.0f};
        if (auto o = pointer_at(c, at); o.failure) return o;
        input().move(at);
        input_frame();
        return Outcome::ok();
    }

    Outcome release(const Command&) {
        input().release();
        input_frame();
        return Outcome::ok();
    }

    Outcome touch(const Command& c) {
        input().touch_down(c.integer(0), pixel(c, 1));
        input_frame();
        return Outcome::ok();
    }

    Outcome touch_move(const Command& c) {
        input().touch_move(c.integer(0), pixel(c, 1));
        input_frame();
        return Outcome::ok();
    }

    Outcome touch_up(const Command& c) {
        input().touch_up(c.integer(0));
        input_frame();
        return Outcome::ok();
    }

    Outcome pad(const Command& c) {
        PadState pad = input().pad();
        const std::string& part = c.arg(0);
        if (part == "connect" || part == "disconnect") {
            pad = PadState{};
            pad.connected = part == "connect";
        } else if (part == "left" || part == "right") {
            (part == "left" ? pad.left : pad.right) = pixel(c, 1);
        } else if (part == "left-trigger" || part == "right-trigger") {
            (part == "left-trigger" ? pad.left_trigger : pad.right_trigger) = float(c.number(1));
        } else {
            pad.buttons[std::size_t(pad_button_names().at(part))] = c.arg(1) == "down";
        }
        input().pad(pad);
        input_frame();
        return Outcome::ok();
    }

    Outcome wheel(const Command& c) {
        input().scroll(float(c.number(0)));
        input_frame();
        return Outcome::ok();
    }

    Outcome screen(const Command& c) {
        if (c.integer(0) < 1 || c.integer(1) < 1) return Outcome::fail("screen: the size must be at least 1x1");
        input().set_screen_size({float(c.integer(0)), float(c.integer(1))});
        return Outcome::ok();
    }

    // `input LINE`: LINE's change to the input, held for the next frame instead of running one.
    Outcome input_only(const Command& c) {
        const Command inner = inner_command(c);
        holding_ = true;
        const Outcome o = (this->*commands().at(inner.name).run)(inner);
        holding_ = false;
        return o;
    }

    // Read before the world was made (see read_run_settings); here they only hold their place.
    Outcome run_setting(const Command&) { return Outcome::ok(); }
    // Where the recorder closed a recording; lines after it were added by hand.
    Outcome end_recording(const Command&) { return Outcome::ok(); }

    Outcome key(const Command& c) {
        input().key(key_names().at(c.arg(0)), c.arg(1) == "down");
        input_frame();
        return Outcome::ok();
    }

    Outcome type(const Command& c) {
        input().type(c.arg(0));
        input_frame();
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

    // A mouse look with no press: the view turns from where the player stands, and the frames
    // run while the smoothing carries it round, so what the dot is on shows as a player sees it.
    Outcome look_at(const Command& c) {
        Node* node = nullptr;
        if (auto o = target(c.arg(0), node); o.failure) return o;
        const Vec3 centre = probe::collider_centre(*node).value_or(node->position());
        if (!registry_.look_hook() || !registry_.look_hook()(world_, centre)) {
            return Outcome::fail("look-at: nothing in this scene turns the view (is the shop floor loaded?)");
        }
        run_frames(kLookFrames);
        return Outcome::ok();
    }

    // ---- the game's own operations and store ----

    Outcome invoke(const Command& c) {
        const std::string& name = c.arg(0);
        const auto dot = name.find('.');
        const std::string cls = name.substr(0, dot);
        const std::string op = name.substr(dot + 1);
        const Bindings::Operation* fn = bindings_.operation(cls, op);
        if (!fn) {
            const auto known = bindings_.operation_names();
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
        if (!probe::ui_centre(*node)) {
            // Where a press would land on a world object: what a script needs to point near it.
            std::optional<Vec2> at = probe::screen_point(world_, *node).pixel;
            if (!at) at = probe::project(world_, node->position());
            if (at) out_ << " screen=(" << format_number(at->x) << ", " << format_number(at->y) << ")";
        }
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

    // What the window's focus events tell the house ads: the app leaving or coming back.
    Outcome app_state(const Command& c) {
        const std::string& word = c.arg(0);
        if (word != "background" && word != "foreground")
            return Outcome::fail("app-state: " + quote(word) + " is neither background nor foreground");
        auto* ads = world_.find_service<HouseAdService>();
        if (!ads) return Outcome::fail("app-state: this world has no house ads to tell");
        ads->notify_app_state(word == "foreground" ? AppState::Foreground : AppState::Background);
        run_frames(1);
        return Outcome::ok();
    }

    // ---- expectations ----

    Outcome print_global(const Command& c) {
        const Global& g = globals().at(c.arg(0));
        const double value = g.read();
        out_ << c.arg(0) << " = " << (g.kind == Global::Flag ? (value != 0 ? "true" : "false") : format_number(value))
             << "\n";
        if (g.kind != Global::ListSize) return Outcome::ok();
        for (const Ref<Node>& entry : list_named(c.arg(0))) {
            Node* node = entry.get();
            out_ << (node ? quote(unique_target(*node)) : std::string("(destroyed)")) << "\n";
        }
        return Outcome::ok();
    }

    // For each damaged part of the repair list, in order: its category's part button, then its
    // replacement dragged onto it, the way a player drops it (the part keeps its depth).
    Outcome fit_parts(const Command&) {
        const std::vector<Ref<Node>> slots = GlobalValues::CompListForRepir111;
        if (slots.empty()) return Outcome::fail("fit-parts: the repair list is empty; there is nothing to fit");
        for (const Ref<Node>& entry : slots) {
            Node* slot = entry.get();
            if (!slot) return Outcome::fail("fit-parts: a part of the repair list no longer exists");
            if (auto o = fit_part(*slot); o.failure) return Outcome::fail("fit-parts: " + *o.failure);
        }
        return Outcome::ok();
    }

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
        const Global& g = globals().at(c.arg(0));
        const Compare op = c.compare();
        const std::string& written = c.args.back().text;
        const double wanted = g.kind == Global::Flag ? double(*scenario::parse_bool(written)) : c.number(c.args.size() - 1);
        const double found = g.read();
        if (scenario::holds(op, found, wanted)) return Outcome::ok();
        std::string what = "global " + c.arg(0) + " " + symbol(op) + " " + written;
        if (g.kind == Global::ListSize) what += " (its size)";
        return expected(what, g.kind == Global::Flag ? (found != 0 ? "true" : "false") : format_number(found));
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

    Outcome expect_fov(const Command& c) {
        const auto found = probe::field_of_view(world_);
        if (!found) return Outcome::fail("expect-fov: there is no active camera");
        const double wanted = c.number(c.args.size() - 1);
        const Compare op = c.args.size() == 2 ? *scenario::parse_compare(c.arg(0)) : Compare::Eq;
        if (!scenario::holds(op, *found, wanted)) {
            return expected("field of view " + std::string(symbol(op)) + " " + format_number(wanted),
                            format_number(*found));
        }
        return Outcome::ok();
    }

    Outcome expect_picture(const Command& c) {
        Node* node = nullptr;
        if (auto o = target(c.arg(0), node); o.failure) return o;
        const auto found = probe::picture_name(*node);
        const std::string what = "picture " + quote(c.arg(1)) + " on " + quote(c.arg(0));
        if (!found) return expected(what, "no image on it");
        if (*found != c.arg(1)) return expected(what, found->empty() ? std::string("no picture") : quote(*found));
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

    // Press at `from` (one frame), move in even steps to `to` (one frame a step), release.
    void drag_pointer(Vec2 from, Vec2 to, int frames) {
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

    static std::vector<Ref<Node>>& list_named(std::string_view name) {
        return name == "DamageItems222" ? GlobalValues::DamageItems222 : GlobalValues::CompListForRepir111;
    }

    // A target that resolves to exactly `node`: the shortest end of its path, by names, then
    // with child numbers, and as a last resort below a registered field.
    std::string unique_target(Node& node) {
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

    // The child of the panel held in `field` whose name begins `name`.
    Node* child_for(const std::string& field, const std::string& name, std::string& error) {
        const TargetLookup panel = resolve_target(world_, bindings_, field);
        if (!panel.node) {
            error = panel.error;
            return nullptr;
        }
        for (std::size_t i = 0; i < panel.node->child_count(); ++i) {
            Node* child = panel.node->child(i);
            if (!child->destroy_pending() && std::string_view(name).starts_with(child->name())) return child;
        }
        error = field + " has no child for " + quote(name);
        return nullptr;
    }

    bool in_repair_list(const Node& slot) const {
        for (const Ref<Node>& r : GlobalValues::CompListForRepir111)
            if (r.get() == &slot) return true;
        return false;
    }

    Outcome fit_part(Node& slot) {
        const std::string& name = slot.name();
        std::string error;
        Node* part = child_for("GameManager.SpwanComponet", name, error);
        if (!part) return Outcome::fail(error);
        // A replacement still out after a missed drop is dragged again, as a player would.
        if (!part->active_in_hierarchy()) {
            if (auto o = take_part(name, *part); o.failure) return o;
        }
        if (auto o = point_at(*part, "the replacement " + quote(part->name())); o.failure) return o;
        const Vec2 from = point_;
        const auto to = drop_pixel(*part, slot.position());
        if (!to) return Outcome::fail("the replacement " + quote(part->name()) + " cannot reach " + quote(slot.path()));
        drag_pointer(from, *to, 30);
        if (in_repair_list(slot)) {
            return Outcome::fail("dropping the replacement " + quote(part->name()) + " did not fill " + quote(slot.path()) +
                                 ": it was dropped " + format_number(glm::distance(part->position(), slot.position())) +
                                 " from it");
        }
        return Outcome::ok();
    }

    // Presses the category's part button; the replacement must come out.
    Outcome take_part(const std::string& slot_name, const Node& part) {
        std::string error;
        Node* button = child_for("GameManager.ComponentPnl", slot_name, error);
        if (!button) return Outcome::fail(error);
        if (!button->active_in_hierarchy()) {
            return Outcome::fail("the part button " + quote(button->name()) + " for " + quote(slot_name) + " is not shown");
        }
        if (auto o = point_at(*button, "the part button " + quote(button->name())); o.failure) return o;
        input().press(point_);
        run_frames(1);
        input().release();
        run_frames(1);
        if (!part.active_in_hierarchy()) {
            return Outcome::fail("pressing the part button " + quote(button->name()) +
                                 " showed no replacement (no stock of it? the shop may have opened)");
        }
        return Outcome::ok();
    }

    Outcome point_at(Node& node, const std::string& what) {
        const probe::ScreenPoint p = probe::screen_point(world_, node);
        if (!p.pixel) return Outcome::fail("cannot point at " + what + ": " + p.error);
        point_ = *p.pixel;
        return Outcome::ok();
    }

    // The pixel where the pointer's point, at the held part's distance from the camera, has the
    // slot's x and y: a part that keeps its depth then lies on the slot.
    std::optional<Vec2> drop_pixel(const Node& part, const Vec3& slot) {
        const auto eye = probe::camera_position(world_);
        if (!eye) return std::nullopt;
        const float distance = glm::distance(part.position(), *eye);
        Vec3 aim = slot;
        std::optional<Vec2> pixel;
        for (int round = 0; round < 6; ++round) {
            pixel = probe::project(world_, aim);
            if (!pixel) return std::nullopt;
            const auto ray = probe::pointer_ray(world_, *pixel);
            if (!ray) return std::nullopt;
            const Vec3 reached = ray->point_at(distance);
            aim += Vec3(slot.x - reached.x, slot.y - reached.y, 0.0f);
        }
        return pixel;
    }

    void run_frame(double dt) {
        if (const Registry::FrameHook& hook = registry_.frame_hook()) {
            hook(world_, dt);
        } else {
            world_.step(dt);
        }
    }

    void run_frames(int n) {
        for (int i = 0; i < n; ++i) run_frame(kFrame);
    }

    // An input line runs one frame so that the game sees it, unless `input` holds it.
    void input_frame() {
        if (!holding_) run_frames(1);
    }

    static Command inner_command(const Command& c) {
        Command inner;
        inner.line = c.line;
        inner.name = c.arg(0);
        inner.args.assign(c.args.begin() + 1, c.args.end());
        return inner;
    }

    static bool is_input_command(std::string_view name) {
        static constexpr std::string_view names[] = {"press",   "move", "release", "touch", "touch-move",
                                                     "touch-up", "key", "type",    "pad",   "wheel"};
        return std::find(std::begin(names), std::end(names), name) != std::end(names);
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
        const TargetLookup found = resolve_target(world_, bindings_, written);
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

    // A full-screen ad takes every press until it is closed, so a click meant for the game under
    // it would do nothing without a word. With time sped up the scene's timed ad comes early: at
    // time-scale 80 its 150 game seconds pass in under two seconds of script.
    std::optional<std::string> covered_by_ad(const Node& node) {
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
        std::optional<scenario::ParseError> error;
        auto lines = scenario::split_script(text, error);
        last_line_ = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
        for (const auto& line : lines) {
            const std::string& name = line.words.front().text;
            if (name == "recording") recording_ = true;
            if (name == "end-recording") recording_closed_ = true;
        }
        // A recording cut off mid-write may end in half a line ("step 0.01", an open quote): that
        // line is not what was recorded, so it is left out.
        const bool cut_mid_line = recording_ && !recording_closed_ && !text.empty() && text.back() != '\n';
        if (cut_mid_line) {
            if (error && error->line == last_line_) error.reset();
            if (!lines.empty() && lines.back().number == last_line_) lines.pop_back();
        }
        if (error) {
            report(error->line, error->message);
            return false;
        }
        bool settings_may_follow = true;
        for (const auto& line : lines) {
            Command c;
            c.line = line.number;
            c.name = line.words.front().text;
            c.args.assign(line.words.begin() + 1, line.words.end());
            const bool setting = is_run_setting(c.name);
            if (setting && !settings_may_follow) {
                report(c.line, c.name + ": a run setting goes at the top of the script, before the first command");
                return false;
            }
            settings_may_follow = settings_may_follow && setting;
            if (auto problem = check(c)) {
                report(c.line, *problem);
                return false;
            }
            script.push_back(std::move(c));
        }
        const bool only_settings = std::all_of(script.begin(), script.end(), [](const Command& c) {
            return is_run_setting(c.name);
        });
        if (only_settings && !recording_) {
            // An empty file (or the wrong one) would otherwise pass with nothing checked.
            report(last_line_, "no commands: the script holds no line to play; see docs/scenarios.md for what it takes");
            return false;
        }
        return true;
    }

    static std::optional<std::string> check(const Command& c) {
        auto it = commands().find(c.name);
        if (it == commands().end()) {
            std::vector<std::string> names;
            for (const auto& [name, form] : commands()) names.emplace_back(name);
            return "unknown command " + quote(c.name) + "; known: " + list_some(names, 100);
        }
        const CommandForm& form = it->second;
        std::string usage;
        for (const Signature& s : form.signatures) {
            usage += (usage.empty() ? "" : " | ") + c.name + (s.usage.empty() ? "" : " ") + std::string(s.usage);
        }
        for (const Signature& s : form.signatures) {
            if (s.kinds.size() != c.args.size()) continue;
            for (std::size_t i = 0; i < c.args.size(); ++i) {
                if (auto bad = misfit(s.kinds[i], c.args[i])) return c.name + ": " + *bad + " (usage: " + usage + ")";
            }
            return check_meaning(c);
        }
        if (c.name == "input" && !c.args.empty()) return check_meaning(c);
        return c.name + ": wrong number of words (usage: " + usage + ")";
    }

    // What the word kinds alone cannot say.
    static std::optional<std::string> check_meaning(const Command& c) {
        if (c.name == "step" && !(c.number(0) >= 0.0 && c.number(0) <= 1.0)) {
            return "step: " + quote(c.arg(0)) + " is outside 0 to 1 second (a frame's time step)";
        }
        if (c.name == "screen" && (c.integer(0) < 1 || c.integer(1) < 1)) {
            return "screen: the size must be at least 1x1 pixels (got " + c.arg(0) + " x " + c.arg(1) + ")";
        }
        if (c.name == "time-scale" && !(c.number(0) >= 0.0 && c.number(0) <= kMaxTimeScale)) {
            return "time-scale: " + quote(c.arg(0)) + " is outside 0 to " + format_number(kMaxTimeScale) +
                   " (1 is normal speed, 0 stops game time)";
        }
        if (c.name == "input") {
            if (!is_input_command(c.arg(0))) {
                return "input: " + quote(c.arg(0)) +
                       " is not an input line; input takes press move release touch touch-move touch-up key type pad wheel";
            }
            if (auto problem = check(inner_command(c))) return "input " + *problem;
            return std::nullopt;
        }
        if (c.name == "seed" && (c.args[0].quoted || !scenario::parse_seed(c.arg(0)))) {
            return "seed: " + quote(c.arg(0)) + " is not a whole number from 0 to 4294967295";
        }
        if (c.name == "pad") {
            const std::string& part = c.arg(0);
            const bool toggle = part == "connect" || part == "disconnect";
            const bool stick = part == "left" || part == "right";
            const bool trigger = part == "left-trigger" || part == "right-trigger";
            const bool button = !toggle && !stick && !trigger;
            const std::size_t words = toggle ? 1 : stick ? 3 : 2;
            if (c.args.size() != words || (button && c.arg(1) != "down" && c.arg(1) != "up") ||
                (trigger && scenario::parse_number(c.arg(1)).value_or(-1.0) < 0.0)) {
                return "pad: usage: pad connect|disconnect | pad left|right X Y | pad left-trigger|right-trigger "
                       "VALUE | pad BUTTON down|up";
            }
            if (stick && (std::abs(c.number(1)) > 1.0 || std::abs(c.number(2)) > 1.0)) {
                return "pad: a stick reaches from -1 to 1 on each axis";
            }
            if (trigger && c.number(1) > 1.0) return "pad: a trigger reaches from 0 to 1";
            return std::nullopt;
        }
        if (c.name == "set-pref" && c.arg(1) == "int" && (c.args[2].quoted || !scenario::parse_int(c.arg(2)))) {
            return "set-pref: " + quote(c.arg(2)) + " is not a whole number";
        }
        if (c.name == "expect-pref") {
            const Word& v = c.args.back();
            if (!v.quoted && scenario::is_whole(v.text) && !scenario::parse_int(v.text)) {
                return "expect-pref: " + quote(v.text) + " is outside the range of a saved int (" + kIntRange +
                       "); quote it to compare it as a text";
            }
            const bool is_int = !v.quoted && scenario::parse_int(v.text);
            const Compare op = c.compare();
            if (!is_int && op != Compare::Eq && op != Compare::Ne) {
                return "expect-pref: a text compares only with = or !=";
            }
        }
        if (c.name == "drag" && c.args.size() >= 4 && c.arg(1) != "by") {
            return "drag: " + quote(c.arg(1)) + " should be by (usage: drag TARGET by DX DY [SECONDS])";
        }
        if (c.name == "print-global" && !globals().count(c.arg(0))) {
            return "print-global: unknown global " + quote(c.arg(0)) + "; known: " + known_globals();
        }
        if (c.name == "expect-global") {
            auto g = globals().find(c.arg(0));
            if (g == globals().end()) return "expect-global: unknown global " + quote(c.arg(0)) + "; known: " + known_globals();
            const std::string& v = c.args.back().text;
            if (g->second.kind == Global::Flag) {
                if (!scenario::parse_bool(v)) return "expect-global: " + c.arg(0) + " is true or false, not " + quote(v);
                if (c.compare() != Compare::Eq && c.compare() != Compare::Ne) {
                    return "expect-global: " + c.arg(0) + " compares only with = or !=";
                }
            } else if (c.args.back().quoted || !scenario::parse_number(v)) {
                return "expect-global: " + quote(v) + " is not a number";
            }
        }
        return std::nullopt;
    }

    static bool is_run_setting(std::string_view name) {
        return name == "seed" || name == "scene" || name == "fresh-data" || name == "recording";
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
    Bindings& bindings_;
    std::string file_;
    std::ostream& out_;
    std::ostream& err_;
    int passed_ = 0;
    int failed_ = 0;
    bool holding_ = false;
    bool recording_ = false;         // the script says it is a recording...
    bool recording_closed_ = false;  // ...and the recorder closed it
    int last_line_ = 0;
    std::map<const Node*, Mark> marks_;
    Vec2 point_{0.0f};
    std::map<std::string, int> sound_baselines_;
};

const std::map<std::string_view, CommandForm>& commands() {
    using R = Runner;
    static const std::map<std::string_view, CommandForm> table = {
        {"wait", {{{"N", "SECONDS"}}, &R::wait}},
        {"frames", {{{"I", "N"}}, &R::frames}},
        {"time-scale", {{{"N", "X"}}, &R::time_scale}},
        {"step", {{{"N", "SECONDS"}}, &R::step}},
        {"seed", {{{"X", "N"}}, &R::run_setting}},
        {"scene", {{{"X", "NAME"}}, &R::run_setting}},
        {"fresh-data", {{{"", ""}}, &R::run_setting}},
        {"recording", {{{"", ""}}, &R::run_setting}},
        {"end-recording", {{{"", ""}}, &R::end_recording}},
        {"screen", {{{"II", "W H"}}, &R::screen}},
        {"input", {{{"L", "LINE"}}, &R::input_only}},
        {"pad", {{{"G", "PART ..."}, {"GX", "PART ..."}, {"GNN", "PART ..."}}, &R::pad}},
        {"wheel", {{{"N", "NOTCHES"}}, &R::wheel}},
        {"click", {{{"T", "TARGET"}}, &R::click}},
        {"press", {{{"NN", "X Y"}, {"T", "TARGET"}}, &R::press}},
        {"move", {{{"NN", "X Y"}, {"T", "TARGET"}}, &R::move}},
        {"release", {{{"", ""}}, &R::release}},
        {"touch", {{{"INN", "ID X Y"}}, &R::touch}},
        {"touch-move", {{{"INN", "ID X Y"}}, &R::touch_move}},
        {"touch-up", {{{"I", "ID"}}, &R::touch_up}},
        {"drag",
         {{{"TT", "TARGET TARGET2 [SECONDS]"},
           {"TTN", "TARGET TARGET2 [SECONDS]"},
           {"TXNN", "TARGET by DX DY [SECONDS]"},
           {"TXNNN", "TARGET by DX DY [SECONDS]"}},
          &R::drag}},
        {"fit-parts", {{{"", ""}}, &R::fit_parts}},
        {"key", {{{"KU", "NAME down|up"}}, &R::key}},
        {"type", {{{"X", "TEXT"}}, &R::type}},
        {"aim", {{{"T", "TARGET"}}, &R::aim}},
        {"look-at", {{{"T", "TARGET"}}, &R::look_at}},
        {"invoke", {{{"C", "CLASS.OPERATION [INT]"}, {"CI", "CLASS.OPERATION [INT]"}}, &R::invoke}},
        {"set-pref", {{{"XPX", "KEY int|text VALUE"}}, &R::set_pref}},
        {"screenshot", {{{"X", "FILE"}}, &R::screenshot}},
        {"mark", {{{"T", "TARGET"}}, &R::mark}},
        {"print", {{{"T", "TARGET"}}, &R::print}},
        {"dump", {{{"", "[TARGET]"}, {"T", "[TARGET]"}}, &R::dump}},
        {"say", {{{"X", "TEXT"}}, &R::say}},
        {"app-state", {{{"X", "background|foreground"}}, &R::app_state}},
        {"print-global", {{{"X", "NAME"}}, &R::print_global}},
        {"expect-active", {{{"T", "TARGET"}}, &R::expect_active, true}},
        {"expect-inactive", {{{"T", "TARGET"}}, &R::expect_inactive, true}},
        {"expect-text", {{{"TX", "TARGET \"TEXT\""}}, &R::expect_text, true}},
        {"expect-interactable", {{{"TB", "TARGET true|false"}}, &R::expect_interactable, true}},
        {"expect-pref", {{{"XX", "KEY [OP] VALUE"}, {"XOX", "KEY [OP] VALUE"}}, &R::expect_pref, true}},
        {"expect-global", {{{"XX", "NAME [OP] VALUE"}, {"XOX", "NAME [OP] VALUE"}}, &R::expect_global, true}},
        {"expect-sound", {{{"XI", "CUE [OP] COUNT"}, {"XOI", "CUE [OP] COUNT"}}, &R::expect_sound, true}},
        {"expect-near",
         {{{"TNNNN", "TARGET X Y Z TOLERANCE"}, {"TTN", "TARGET TARGET2 TOLERANCE"}}, &R::expect_near, true}},
        {"expect-moved", {{{"TN", "TARGET [OP] DISTANCE"}, {"TON", "TARGET [OP] DISTANCE"}}, &R::expect_moved, true}},
        {"expect-fov", {{{"N", "[OP] DEGREES"}, {"ON", "[OP] DEGREES"}}, &R::expect_fov, true}},
        {"expect-picture", {{{"TX", "TARGET PICTURE"}}, &R::expect_picture, true}},
        {"expect-scene", {{{"X", "NAME"}}, &R::expect_scene, true}},
    };
    return table;
}

}  // namespace

int run_scenario_text(World& world, const std::string& name, std::string_view text, std::ostream& out,
                      std::ostream& err) {
    return Runner(world, name, out, err).run(text);
}

RunSettings read_run_settings(std::string_view text) {
    RunSettings settings;
    std::optional<scenario::ParseError> error;
    for (const auto& line : scenario::split_script(text, error)) {
        const std::string& name = line.words.front().text;
        if (name == "seed" && line.words.size() == 2) {
            settings.seed = scenario::parse_seed(line.words[1].text);
        } else if (name == "scene" && line.words.size() == 2) {
            settings.scene = line.words[1].text;
        } else if (name == "fresh-data" && line.words.size() == 1) {
            settings.fresh_data = true;
        } else if (name == "recording" && line.words.size() == 1) {
            continue;  // says what the script is; shapes nothing
        } else {
            break;  // the settings end at the first command; the runner reports any misplaced one
        }
    }
    return settings;
}

namespace {

// The script's text, or why there is none. Reads at most one chunk past the cap, so an endless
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

RunSettings read_run_settings_of(const std::string& file) {
    std::string text;
    if (read_script(file, text)) return {};  // the run itself reports why
    return read_run_settings(text);
}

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
