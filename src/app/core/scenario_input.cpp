// The lines that play the input a player gives: the pointer, fingers, keys, the wheel, a game
// controller, and the helpers that aim and look as a player does.
#include <algorithm>
#include <cmath>

#include "app/core/registry.h"
#include "app/core/scenario_probe.h"
#include "app/core/scenario_run.h"
#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/core/world.h"

namespace vb::app::scenario {
namespace {

// A second of frames: long enough for the follow camera's smoothing to finish a turn.
constexpr int kLookFrames = 60;

// Each of these changes the input and then ends in input_frame(), which is what lets `input` hold
// the change back. The lines click, drag, aim and look-at drive the run in other ways and so are
// left out. A name added here must also be registered below.
constexpr std::string_view kInputLines[] = {"press",    "move", "release", "touch", "touch-move",
                                            "touch-up", "key",  "type",    "pad",   "wheel"};

bool is_input_line(std::string_view name) {
    return std::find(std::begin(kInputLines), std::end(kInputLines), name) != std::end(kInputLines);
}

// Reads two neighbouring words as numbers. pad uses it for its sticks as well, where the pair is
// an axis position and not pixels.
Vec2 pixel(const Command& c, std::size_t first) { return {float(c.number(first)), float(c.number(first + 1))}; }

// X Y in pixels, or the screen point of a TARGET.
Outcome pointer_at(Run& run, const Command& c, Vec2& at) {
    // One word can only be a TARGET and two only X Y, as the signatures of press and move allow
    // nothing else.
    if (c.args.size() == 1) {
        Node* node = nullptr;
        return run.point_of(c.arg(0), node, at);
    }
    at = pixel(c, 0);
    return Outcome::ok();
}

// Drops the leading word: the arguments `key W down` of an `input` line become the command key
// with W and down. File and line are carried over so that the inner command still knows where it
// was written. Needs at least one argument.
Command inner_command(const Command& c) {
    Command inner;
    inner.file = c.file;
    inner.line = c.line;
    inner.name = c.arg(0);
    inner.args.assign(c.args.begin() + 1, c.args.end());
    return inner;
}

Outcome click(Run& run, const Command& c) {
    Node* node = nullptr;
    Vec2 at{0.0f};
    if (auto o = run.point_of(c.arg(0), node, at); o.failure) return o;
    // Asked before any input is sent, so a covered target fails with the reason and leaves the
    // input untouched.
    if (auto covered = run.covered_by_ad(*node))
        return Outcome::fail("cannot click " + quote(c.arg(0)) + ": " + *covered);
    run.click_at(at);
    return Outcome::ok();
}

Outcome drag(Run& run, const Command& c) {
    Node* from_node = nullptr;
    Vec2 from{0.0f}, to{0.0f};
    if (auto o = run.point_of(c.arg(0), from_node, from); o.failure) return o;
    // The signatures give two or three words for a drag between targets and four or five for a
    // drag by an offset, so the count is enough; check_drag has made sure that the second word
    // really is `by`.
    const bool by = c.args.size() >= 4;  // drag TARGET by DX DY [SECONDS]
    if (by) {
        // The offset counts from the start point: from (200, 300), `by 100 -50` ends at (300,
        // 250).
        to = from + Vec2(float(c.number(2)), float(c.number(3)));
    } else {
        Node* to_node = nullptr;
        if (auto o = run.point_of(c.arg(1), to_node, to); o.failure) return o;
    }
    // The optional time follows the form's other words, at index 4 after an offset and at index 2
    // after a second target. Left out, it is half a second.
    const std::size_t seconds_at = by ? 4 : 2;
    const auto n = frames_for(c.args.size() > seconds_at ? c.number(seconds_at) : 0.5);
    if (!n) return Outcome::fail("drag: the time must be between 0 and a day of game frames");
    run.drag(from, to, *n);
    return Outcome::ok();
}

Outcome press(Run& run, const Command& c) {
    Vec2 at{0.0f};
    if (auto o = pointer_at(run, c, at); o.failure) return o;
    run.input().press(at);
    run.input_frame();
    return Outcome::ok();
}

Outcome move(Run& run, const Command& c) {
    Vec2 at{0.0f};
    if (auto o = pointer_at(run, c, at); o.failure) return o;
    run.input().move(at);
    run.input_frame();
    return Outcome::ok();
}

Outcome release(Run& run, const Command&) {
    run.input().release();
    run.input_frame();
    return Outcome::ok();
}

Outcome touch(Run& run, const Command& c) {
    // The finger's id comes first, so its position starts at the second word.
    run.input().touch_down(c.integer(0), pixel(c, 1));
    run.input_frame();
    return Outcome::ok();
}

Outcome touch_move(Run& run, const Command& c) {
    run.input().touch_move(c.integer(0), pixel(c, 1));
    run.input_frame();
    return Outcome::ok();
}

Outcome touch_up(Run& run, const Command& c) {
    run.input().touch_up(c.integer(0));
    run.input_frame();
    return Outcome::ok();
}

Outcome pad(Run& run, const Command& c) {
    // The whole state is sent back below, so it starts from the present one: a line changes one
    // part, and sticks, triggers and buttons set by earlier lines stay as they were. So does
    // `connected`, which only connect and disconnect change.
    PadState pad = run.input().pad();
    const std::string& part = c.arg(0);
    if (part == "connect" || part == "disconnect") {
        // Starts from a fresh state, so nothing held before carries over into the new connection.
        pad = PadState{};
        pad.connected = part == "connect";
    } else if (part == "left" || part == "right") {
        (part == "left" ? pad.left : pad.right) = pixel(c, 1);
    } else if (part == "left-trigger" || part == "right-trigger") {
        (part == "left-trigger" ? pad.left_trigger : pad.right_trigger) = float(c.number(1));
    } else {
        // at() throws on a name it does not know, so by now the word must be one of the pad's
        // button names.
        pad.buttons[std::size_t(pad_button_names().at(part))] = c.arg(1) == "down";
    }
    run.input().pad(pad);
    run.input_frame();
    return Outcome::ok();
}

Outcome wheel(Run& run, const Command& c) {
    run.input().scroll(float(c.number(0)));
    run.input_frame();
    return Outcome::ok();
}

Outcome screen(Run& run, const Command& c) {
    if (c.integer(0) < 1 || c.integer(1) < 1) return Outcome::fail("screen: the size must be at least 1x1");
    // Runs no frame, unlike the input lines; the size simply stands for whatever line comes next.
    run.input().set_screen_size({float(c.integer(0)), float(c.integer(1))});
    return Outcome::ok();
}

// `input LINE`: LINE's change to the input, held for the next frame instead of running one.
Outcome input_only(Run& run, const Command& c) {
    const Command inner = inner_command(c);
    // Has to be set before the inner line runs, because that line calls input_frame() itself at
    // its end. It is taken back whether or not the inner line failed, so that later lines run
    // their frames again.
    run.hold_input(true);
    // The result of find() is used untested: check_input lets through only names from kInputLines,
    // and add_input_commands registers each of them.
    const Outcome o = run.language().find(inner.name)->run(run, inner);
    run.hold_input(false);
    return o;
}

Outcome key(Run& run, const Command& c) {
    run.input().key(key_names().at(c.arg(0)), c.arg(1) == "down");
    run.input_frame();
    return Outcome::ok();
}

Outcome type(Run& run, const Command& c) {
    run.input().type(c.arg(0));
    run.input_frame();
    return Outcome::ok();
}

Outcome aim(Run& run, const Command& c) {
    Node* node = nullptr;
    if (auto o = run.target(c.arg(0), node); o.failure) return o;
    const auto centre = probe::collider_centre(*node);
    if (!centre) return Outcome::fail(quote(c.arg(0)) + " has no collider to aim at");
    // From here the order matters: the camera is aimed first, the hook then brings the player to
    // the eye found, and only then comes the click, which counts on the target being in the middle
    // of the view.
    const probe::Aim aimed = probe::aim_camera(run.world(), *centre, 1.0f);
    if (!aimed.eye) return Outcome::fail("aim: " + aimed.error);
    // The hook is optional: without one the camera alone is moved and the click still follows.
    if (const auto& hook = run.registry().aim_hook()) hook(run.world(), *aimed.eye, *centre);
    // The middle of the screen is where the aimed camera looks: (640, 360) on a 1280x720 screen.
    run.click_at(run.world().input().screen_size() * 0.5f);
    return Outcome::ok();
}

// A mouse look with no press: the view turns from where the player stands, and the frames
// run while the smoothing carries it round, so what the dot is on shows as a player sees it.
Outcome look_at(Run& run, const Command& c) {
    Node* node = nullptr;
    if (auto o = run.target(c.arg(0), node); o.failure) return o;
    // A node without a collider is looked at by its position, where aim would fail.
    const Vec3 centre = probe::collider_centre(*node).value_or(node->position());
    const auto& hook = run.registry().look_hook();
    // Here the hook is a must, unlike in aim: with none set, or one that finds nothing to turn, no
    // view would move and the line fails.
    if (!hook || !hook(run.world(), centre)) {
        return Outcome::fail("look-at: nothing in this scene turns the view (is the shop floor loaded?)");
    }
    run.run_frames(kLookFrames);
    return Outcome::ok();
}

std::optional<std::string> check_pad(const Language&, const Command& c) {
    const std::string& part = c.arg(0);
    const bool toggle = part == "connect" || part == "disconnect";
    const bool stick = part == "left" || part == "right";
    const bool trigger = part == "left-trigger" || part == "right-trigger";
    const bool button = !toggle && !stick && !trigger;
    // The signatures accept one, two or three words for any part; this ties the count to the part:
    // `connect` stands alone, `left 0.5 -1` has three, and a trigger or a button has two.
    const std::size_t words = toggle ? 1 : stick ? 3 : 2;
    // The count is tested first, so the second word is there when it is read. A trigger's value
    // may be any text at this point; one that is no number is read as -1 and gets the usage
    // message, just like a negative one.
    if (c.args.size() != words || (button && c.arg(1) != "down" && c.arg(1) != "up") ||
        (trigger && parse_number(c.arg(1)).value_or(-1.0) < 0.0)) {
        return "pad: usage: pad connect|disconnect | pad left|right X Y | pad left-trigger|right-trigger "
               "VALUE | pad BUTTON down|up";
    }
    // Three words fit only the GNN signature, so both are known to be numbers here.
    if (stick && (std::abs(c.number(1)) > 1.0 || std::abs(c.number(2)) > 1.0)) {
        return "pad: a stick reaches from -1 to 1 on each axis";
    }
    if (trigger && c.number(1) > 1.0) return "pad: a trigger reaches from 0 to 1";
    return std::nullopt;
}

std::optional<std::string> check_screen(const Language&, const Command& c) {
    if (c.integer(0) < 1 || c.integer(1) < 1) {
        return "screen: the size must be at least 1x1 pixels (got " + c.arg(0) + " x " + c.arg(1) + ")";
    }
    return std::nullopt;
}

std::optional<std::string> check_drag(const Language&, const Command& c) {
    // The signature's X accepts any word in this place. Without this test `drag A to 5 5` would
    // run as an offset, since drag itself only counts the words.
    if (c.args.size() >= 4 && c.arg(1) != "by") {
        return "drag: " + quote(c.arg(1)) + " should be by (usage: drag TARGET by DX DY [SECONDS])";
    }
    return std::nullopt;
}

std::optional<std::string> check_input(const Language& language, const Command& c) {
    // This also keeps `input` from being nested, as it is not in the list itself.
    if (!is_input_line(c.arg(0))) {
        return "input: " + quote(c.arg(0)) +
               " is not an input line; input takes press move release touch touch-move touch-up key type pad wheel";
    }
    // The inner line goes through its own command's check, so input_only can run it as if it stood
    // alone. The problem text begins with the inner name, which gives messages such as "input pad:
    // a trigger reaches from 0 to 1".
    if (auto problem = language.check(inner_command(c))) return "input " + *problem;
    return std::nullopt;
}

}  // namespace

void add_input_commands(Language& language) {
    language.add("screen", {{{"II", "W H"}}, screen, check_screen});
    language.add("input", {{{"L", "LINE"}}, input_only, check_input});
    language.add("pad", {{{"G", "PART ..."}, {"GX", "PART ..."}, {"GNN", "PART ..."}}, pad, check_pad});
    language.add("wheel", {{{"N", "NOTCHES"}}, wheel});
    language.add("click", {{{"T", "TARGET"}}, click});
    language.add("press", {{{"NN", "X Y"}, {"T", "TARGET"}}, press});
    language.add("move", {{{"NN", "X Y"}, {"T", "TARGET"}}, move});
    language.add("release", {{{"", ""}}, release});
    language.add("touch", {{{"INN", "ID X Y"}}, touch});
    language.add("touch-move", {{{"INN", "ID X Y"}}, touch_move});
    language.add("touch-up", {{{"I", "ID"}}, touch_up});
    // The optional time is spelt out as signatures of its own, which makes four for the two forms.
    language.add("drag", {{{"TT", "TARGET TARGET2 [SECONDS]"},
                           {"TTN", "TARGET TARGET2 [SECONDS]"},
                           {"TXNN", "TARGET by DX DY [SECONDS]"},
                           {"TXNNN", "TARGET by DX DY [SECONDS]"}},
                          drag,
                          check_drag});
    language.add("key", {{{"KU", "NAME down|up"}}, key});
    language.add("type", {{{"X", "TEXT"}}, type});
    language.add("aim", {{{"T", "TARGET"}}, aim});
    language.add("look-at", {{{"T", "TARGET"}}, look_at});
}

}  // namespace vb::app::scenario
