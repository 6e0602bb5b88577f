// The lines that check what a player would see: nodes shown, texts, controls, the store, the
// sounds heard, positions, the camera, pictures, the scene, and the game's own values.
#include "app/core/registry.h"
#include "app/core/scenario_probe.h"
#include "app/core/scenario_run.h"
#include "app/core/scenario_target.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/store/pref_store.h"
#include "engine/ui/text_catalogue.h"

namespace vb::app::scenario {
namespace {

// Judges active_in_hierarchy, so a node switched on under a parent that is off counts as inactive.
// A target that cannot be resolved fails both commands: expect-inactive does not pass just because
// the node was not found.
Outcome expect_activity(Run& run, const Command& c, bool wanted) {
    Node* node = nullptr;
    if (auto o = run.target(c.arg(0), node); o.failure) return o;
    const bool found = node->active_in_hierarchy();
    if (found != wanted) {
        std::string why = found ? "active" : "inactive";
        // The node's own switch is on yet it is inactive, so the cause lies above it; the message
        // says so to spare a search on the node itself.
        if (!found && node->active_self()) why += " (a parent is inactive)";
        return Run::expected(quote(c.arg(0)) + (wanted ? " active" : " inactive"), why);
    }
    return Outcome::ok();
}

Outcome expect_active(Run& run, const Command& c) { return expect_activity(run, c, true); }
Outcome expect_inactive(Run& run, const Command& c) { return expect_activity(run, c, false); }

Outcome expect_text(Run& run, const Command& c) {
    Node* node = nullptr;
    if (auto o = run.target(c.arg(0), node); o.failure) return o;
    // No value means there is no label at all. A label whose text is empty still has a value and
    // goes on to the comparison, so the two cases give different messages.
    const auto text = probe::label_text(*node);
    const std::string what = "text " + quote(c.arg(1)) + " on " + quote(c.arg(0));
    if (!text) return Run::expected(what, "no text label on or below it");
    if (*text != c.arg(1)) return Run::expected(what, quote(*text));
    return Outcome::ok();
}

// The text of an id in the language the game shows, so that one script checks every language.
Outcome expect_text_id(Run& run, const Command& c) {
    Node* node = nullptr;
    if (auto o = run.target(c.arg(0), node); o.failure) return o;
    const TextCatalogue& texts = texts_of(run.world());
    // Tested before the lookup so that a mistyped id is reported as such, not as a label showing
    // the wrong text.
    if (!texts.has(c.arg(1))) return Outcome::fail("expect-text-id: there is no text " + quote(c.arg(1)));
    const std::string& wanted = texts.text(c.arg(1));
    const auto text = probe::label_text(*node);
    const std::string what = "text " + quote(wanted) + " (" + c.arg(1) + ") on " + quote(c.arg(0));
    if (!text) return Run::expected(what, "no text label on or below it");
    if (*text != wanted) return Run::expected(what, quote(*text));
    return Outcome::ok();
}

Outcome expect_interactable(Run& run, const Command& c) {
    Node* node = nullptr;
    if (auto o = run.target(c.arg(0), node); o.failure) return o;
    // Dereferenced without a test because the B in this command's signature admits only true or
    // false.
    const bool wanted = *parse_bool(c.arg(1));
    const std::string what = quote(c.arg(0)) + " interactable " + c.arg(1);
    const auto found = probe::interactable(*node);
    if (!found) return Run::expected(what, "no control on it");
    if (*found != wanted) return Run::expected(what, *found ? "true" : "false");
    return Outcome::ok();
}

Outcome expect_pref(Run& run, const Command& c) {
    World& world = run.world();
    if (!world.has_prefs()) return Outcome::fail("expect-pref: this world has no save store");
    const PrefStore& store = world.prefs();
    const std::string& key = c.arg(0);
    // Taking the last word serves both forms: KEY VALUE and KEY OP VALUE.
    const Word& value = c.args.back();
    const Compare op = c.compare();
    const std::string what =
        "pref " + quote(key) + " " + symbol(op) + " " + (value.quoted ? quote(value.text) : value.text);
    // A missing key fails under each operator, `!=` included: with nothing stored under coins,
    // `expect-pref coins != 3` fails instead of passing by accident.
    if (!store.has_key(key)) return Run::expected(what, "nothing stored under it");
    // Quoting picks the kind of comparison: 5 is compared as an int and "5" as a text. An unquoted
    // word that is no int, such as easy, is compared as a text too.
    const auto number = value.quoted ? std::nullopt : parse_int(value.text);
    if (number) {
        const std::int32_t found = store.get_int(key, 0);
        if (!holds(op, found, *number)) return Run::expected(what, std::to_string(found));
        return Outcome::ok();
    }
    const std::string found = store.get_text(key);
    const bool same = found == value.text;
    // Only = and != get this far, since check_pref turns the other operators away for a text. With
    // != and equal texts, `same` is true while the right side is false, so the line fails; with =
    // and equal texts both are true and it passes.
    if (same != (op == Compare::Eq)) return Run::expected(what, quote(found));
    return Outcome::ok();
}

// Globals are read as doubles whatever their kind, so a flag is turned back into a word here and
// any nonzero value shows as true.
std::string shown(const game::ScriptGlobal& g, double value) {
    return g.kind == game::ScriptGlobal::Flag ? (value != 0 ? "true" : "false") : format_number(value);
}

Outcome expect_global(Run& run, const Command& c) {
    // Dereferenced without a null test: this relies on known_global, registered as this command's
    // check, to turn away names the registry does not have.
    const game::ScriptGlobal& g = *run.registry().global(c.arg(0));
    const Compare op = c.compare();
    const std::string& written = c.args.back().text;
    // A flag's true or false becomes 1 or 0, so that one numeric comparison serves flags, numbers
    // and list sizes alike.
    const double wanted =
        g.kind == game::ScriptGlobal::Flag ? double(*parse_bool(written)) : c.number(c.args.size() - 1);
    const double found = g.read();
    if (holds(op, found, wanted)) return Outcome::ok();
    std::string what = "global " + c.arg(0) + " " + symbol(op) + " " + written;
    if (g.kind == game::ScriptGlobal::ListSize) what += " (its size)";
    return Run::expected(what, shown(g, found));
}

// Not an expectation, but it reads what expect-global reads and names the list's nodes so that
// a script can point at them.
Outcome print_global(Run& run, const Command& c) {
    const game::ScriptGlobal& g = *run.registry().global(c.arg(0));
    run.out() << c.arg(0) << " = " << shown(g, g.read()) << "\n";
    // Only a list that can hand out its entries has nodes to name; for other globals the value
    // line is the whole output.
    if (g.kind != game::ScriptGlobal::ListSize || !g.entries) return Outcome::ok();
    for (const Ref<Node>& entry : g.entries()) {
        // The list may still refer to a node that is gone. It keeps its line in the output, so the
        // lines go on matching the list's entries one for one.
        Node* node = entry.get();
        run.out() << (node ? quote(run.unique_target(*node)) : std::string("(destroyed)")) << "\n";
    }
    return Outcome::ok();
}

Outcome expect_sound(Run& run, const Command& c) {
    const std::string& cue = c.arg(0);
    // The cue is looked up when the line runs, because expect-sound is registered with no check
    // function. A wrong name is therefore found only here, and the message lists the cues there
    // are.
    const Registry::SoundCount* count = run.registry().sound_cue(cue);
    if (!count) {
        const auto known = run.registry().sound_cue_names();
        return Outcome::fail("there is no sound cue " + cue +
                             "; known: " + (known.empty() ? std::string("none") : list_some(known, 1000)));
    }
    // The registry counts starts since the beginning, so the run's baseline is taken off: 5 starts
    // with a baseline of 3 count as 2.
    const int found = (*count)(run.world()) - run.sound_baseline(cue);
    const int wanted = c.integer(c.args.size() - 1);
    if (!holds(c.compare(), found, wanted)) {
        return Run::expected(
            "sound " + cue + " started " + symbol(c.compare()) + " " + std::to_string(wanted) + " times",
            std::to_string(found));
    }
    return Outcome::ok();
}

Outcome expect_near(Run& run, const Command& c) {
    Node* node = nullptr;
    if (auto o = run.target(c.arg(0), node); o.failure) return o;
    Vec3 wanted{0.0f};
    std::string where;
    // The two signatures have five words (TARGET X Y Z TOLERANCE) or three (TARGET TARGET2
    // TOLERANCE), so the count alone tells which was written.
    if (c.args.size() == 5) {
        wanted = Vec3(float(c.number(1)), float(c.number(2)), float(c.number(3)));
        where = format_vec(wanted);
    } else {
        Node* other = nullptr;
        if (auto o = run.target(c.arg(1), other); o.failure) return o;
        wanted = other->position();
        where = quote(c.arg(1)) + " at " + format_vec(wanted);
    }
    const double tolerance = c.number(c.args.size() - 1);
    const Vec3 found = node->position();
    const double distance = glm::length(found - wanted);
    // The limit itself still passes: with a tolerance of 0.5, a node exactly 0.5 away is near
    // enough. The distance is a straight line over all three axes, height included.
    if (distance > tolerance) {
        return Run::expected(quote(c.arg(0)) + " within " + format_number(tolerance) + " of " + where,
                             format_vec(found) + ", " + format_number(distance) + " away");
    }
    return Outcome::ok();
}

Outcome expect_moved(Run& run, const Command& c) {
    Node* node = nullptr;
    if (auto o = run.target(c.arg(0), node); o.failure) return o;
    auto it = run.marks().find(node);
    // The lookup goes by the node's address, which a later node may come to reuse. A mark
    // therefore counts only while the node reference stored with it is still set.
    if (it == run.marks().end() || !it->second.node) {
        return Outcome::fail(quote(c.arg(0)) + " was never marked: write mark " + c.arg(0) + " before it moves");
    }
    // Straight line from the marked position to the present one, not the path travelled: a node
    // that goes 3 units out and comes back has moved 0.
    const double distance = glm::length(node->position() - it->second.position);
    const Compare op = c.compare();
    const double wanted = c.number(c.args.size() - 1);
    if (!holds(op, distance, wanted)) {
        return Run::expected(quote(c.arg(0)) + " moved " + symbol(op) + " " + format_number(wanted),
                             format_number(distance));
    }
    return Outcome::ok();
}

Outcome expect_fov(Run& run, const Command& c) {
    const auto found = probe::field_of_view(run.world());
    if (!found) return Outcome::fail("expect-fov: there is no active camera");
    const double wanted = c.number(c.args.size() - 1);
    // There is no name before the operator here, so it is the first word. Command::compare()
    // cannot be used, as it looks for the operator in second place among three words.
    const Compare op = c.args.size() == 2 ? *parse_compare(c.arg(0)) : Compare::Eq;
    if (!holds(op, *found, wanted)) {
        return Run::expected("field of view " + std::string(symbol(op)) + " " + format_number(wanted),
                             format_number(*found));
    }
    return Outcome::ok();
}

Outcome expect_picture(Run& run, const Command& c) {
    Node* node = nullptr;
    if (auto o = run.target(c.arg(0), node); o.failure) return o;
    const auto found = probe::picture_name(*node);
    const std::string what = "picture " + quote(c.arg(1)) + " on " + quote(c.arg(0));
    if (!found) return Run::expected(what, "no image on it");
    // An image without a picture gives an empty name, which is told apart from having no image at
    // all.
    if (*found != c.arg(1)) return Run::expected(what, found->empty() ? std::string("no picture") : quote(*found));
    return Outcome::ok();
}

Outcome expect_scene(Run& run, const Command& c) {
    const std::string& scene = run.world().scene_name();
    if (scene != c.arg(0)) return Run::expected("scene " + quote(c.arg(0)), quote(scene));
    return Outcome::ok();
}

// Looks at the words alone, without a world or a store, and upholds what expect_pref takes for
// granted about its operator and value.
std::optional<std::string> check_pref(const Language&, const Command& c) {
    const Word& v = c.args.back();
    // A whole number too big for an int would otherwise slip through as a text: 3000000000 would
    // be compared with the stored text, and the script's author would never learn why it failed.
    if (!v.quoted && is_whole(v.text) && !parse_int(v.text)) {
        return "expect-pref: " + quote(v.text) + " is outside the range of a saved int (" + kIntRange +
               "); quote it to compare it as a text";
    }
    // Must stay the same test by which expect_pref chooses between int and text; if they part, an
    // operator such as < could reach the text comparison, which knows only equal and not equal.
    const bool is_int = !v.quoted && parse_int(v.text);
    const Compare op = c.compare();
    if (!is_int && op != Compare::Eq && op != Compare::Ne) return "expect-pref: a text compares only with = or !=";
    return std::nullopt;
}

}  // namespace

// The closing `true` marks a line as an expectation. print-global goes without it because it only
// prints.
void add_expectations(Language& language) {
    language.add("print-global", {{{"X", "NAME"}}, print_global, known_global});
    language.add("expect-active", {{{"T", "TARGET"}}, expect_active, nullptr, true});
    language.add("expect-inactive", {{{"T", "TARGET"}}, expect_inactive, nullptr, true});
    language.add("expect-text", {{{"TX", "TARGET \"TEXT\""}}, expect_text, nullptr, true});
    language.add("expect-text-id", {{{"TX", "TARGET ID"}}, expect_text_id, nullptr, true});
    language.add("expect-interactable", {{{"TB", "TARGET true|false"}}, expect_interactable, nullptr, true});
    // Two signatures because the operator may be left out: `KEY 3` means the same as `KEY = 3`.
    language.add("expect-pref", {{{"XX", "KEY [OP] VALUE"}, {"XOX", "KEY [OP] VALUE"}}, expect_pref, check_pref, true});
    // The value is taken as any text since its form depends on the global: true or false for a
    // flag, a number otherwise.
    language.add("expect-global",
                 {{{"XX", "NAME [OP] VALUE"}, {"XOX", "NAME [OP] VALUE"}}, expect_global, known_global, true});
    language.add("expect-sound", {{{"XI", "CUE [OP] COUNT"}, {"XOI", "CUE [OP] COUNT"}}, expect_sound, nullptr, true});
    language.add(
        "expect-near",
        {{{"TNNNN", "TARGET X Y Z TOLERANCE"}, {"TTN", "TARGET TARGET2 TOLERANCE"}}, expect_near, nullptr, true});
    language.add("expect-moved",
                 {{{"TN", "TARGET [OP] DISTANCE"}, {"TON", "TARGET [OP] DISTANCE"}}, expect_moved, nullptr, true});
    language.add("expect-fov", {{{"N", "[OP] DEGREES"}, {"ON", "[OP] DEGREES"}}, expect_fov, nullptr, true});
    language.add("expect-picture", {{{"TX", "TARGET PICTURE"}}, expect_picture, nullptr, true});
    language.add("expect-scene", {{{"X", "NAME"}}, expect_scene, nullptr, true});
}

}  // namespace vb::app::scenario
