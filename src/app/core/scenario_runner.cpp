/*
 * Plays a scenario script line by line against a World and reports the result as text and an exit
 * code. A table maps each command word to the argument patterns it accepts, the function that
 * plays it and, for some, a check on its words; the input and expectation commands and the game's
 * own helpers join the same table. Runner reads the whole text into a Program, notes the sound
 * baselines, then plays the commands in order through one shared Run and stops at the first
 * failure. The seed, scene and fresh-data lines shape the world itself, so a separate pass reads
 * them from the top of the script and they do nothing when played.
 */
#include "app/core/scenario_runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <ostream>

#include "app/core/registry.h"
#include "app/core/scenario_language.h"
#include "app/core/scenario_probe.h"
#include "app/core/scenario_run.h"
#include "app/core/scenario_target.h"
#include "engine/ads/house_ad_service.h"
#include "engine/core/bindings.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/store/pref_store.h"
#include "engine/ui/culture.h"
#include "scenes/languages.h"

namespace vb::app {
namespace {

using namespace scenario;

// Faster than this, a frame is minutes of game time and nothing on screen means anything.
constexpr double kMaxTimeScale = 100.0;

// ---- frames and time ----

Outcome wait(Run& run, const Command& c) {
    // Seconds become fixed 1/60 s frames, rounded to the nearest: 1.5 gives 90 frames, 0.004 gives
    // none. They are script seconds, so the time scale multiplies the game time that passes: at
    // time-scale 80 those 90 frames cover 120 game seconds.
    const auto n = frames_for(c.number(0));
    if (!n) return Outcome::fail("wait: the time must be between 0 and a day of game frames");
    run.run_frames(*n);
    return Outcome::ok();
}

// Runs a given number of 1/60 s frames; 0 is allowed and runs nothing. A negative count would also
// run nothing in the loop of run_frames, so it is refused here to make the mistake visible.
Outcome frames(Run& run, const Command& c) {
    if (c.integer(0) < 0) return Outcome::fail("frames: the count cannot be negative");
    run.run_frames(c.integer(0));
    return Outcome::ok();
}

// Runs one single frame of the written length, where wait splits its time: `step 0.5` is one frame
// of half a second, `wait 0.5` is 30 frames. Recordings rely on this to repeat the time steps of
// the played session.
Outcome step(Run& run, const Command& c) {
    const double dt = c.number(0);
    // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
    if (!(dt >= 0.0 && dt <= 1.0)) return Outcome::fail("step: the time step must be between 0 and 1 second");
    run.run_frame(dt);
    return Outcome::ok();
}

// The scale stays on the world's clock for the following lines until something sets it again. The
// range is not tested here; check_time_scale holds that rule.
Outcome time_scale(Run& run, const Command& c) {
    run.world().time().scale = static_cast<float>(c.number(0));
    return Outcome::ok();
}

// "2026-05-04" "10:30" as that local date and time; nullopt unless both read whole.
std::optional<std::chrono::system_clock::time_point> parse_local_clock(const std::string& date,
                                                                       const std::string& time) {
    // Zeroed so that the seconds, which the script cannot write, are 0: "10:30" means 10:30:00.
    std::tm t{};
    char rest = 0;
    // The final %c is there to catch leftovers: "2026-05-04" converts three fields, while
    // "2026-05-04x" converts four and is refused. Anything but exactly three means the word was
    // not read whole.
    if (std::sscanf(date.c_str(), "%4d-%2d-%2d%c", &t.tm_year, &t.tm_mon, &t.tm_mday, &rest) != 3) return std::nullopt;
    if (std::sscanf(time.c_str(), "%2d:%2d%c", &t.tm_hour, &t.tm_min, &rest) != 2) return std::nullopt;
    // The ranges are tested before mktime because it would quietly carry a field over: month 13
    // would become January of the next year.
    if (t.tm_year < 1970 || t.tm_year > 2100 || t.tm_mon < 1 || t.tm_mon > 12 || t.tm_mday < 1 || t.tm_mday > 31 ||
        t.tm_hour > 23 || t.tm_min > 59 || t.tm_hour < 0 || t.tm_min < 0) {
        return std::nullopt;
    }
    // std::tm counts years from 1900 and months from 0, so 2026-05 is stored as 126 and 4.
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    // A negative value makes mktime work out for itself whether daylight saving time applies on
    // that date.
    t.tm_isdst = -1;
    const std::time_t at = std::mktime(&t);
    if (at == std::time_t(-1)) return std::nullopt;
    return std::chrono::system_clock::from_time_t(at);
}

// The desktop's clock shows this local time from now on and stands still there.
Outcome clock(Run& run, const Command& c) {
    // The parsed time is dereferenced without a test, so this depends on check_clock having
    // accepted the same two words first.
    run.world().service<DeviceClock>().pin(*parse_local_clock(c.arg(0), c.arg(1)));
    return Outcome::ok();
}

// Shows the game in another language from here on, as the settings' choice does (and saves it).
Outcome show_language(Run& run, const Command& c) {
    game::choose_language(run.world(), c.arg(0));
    return Outcome::ok();
}

// Refuses a code that is not in the game's language table and lists the codes that are, so the
// message itself shows what may be written.
std::optional<std::string> check_language(const Language&, const Command& c) {
    if (game::find_language(c.arg(0))) return std::nullopt;
    std::string known;
    for (const game::Language& l : game::kLanguages) known += (known.empty() ? "" : ", ") + std::string(l.code);
    return "language: the game has no language " + quote(c.arg(0)) + " (it has " + known + ")";
}

// Runs the same parser that clock uses, so whatever passes here is certain to give clock a value.
std::optional<std::string> check_clock(const Language&, const Command& c) {
    if (!parse_local_clock(c.arg(0), c.arg(1))) {
        return "clock: " + quote(c.arg(0) + " " + c.arg(1)) + " is not a date and time such as 2026-05-04 10:30";
    }
    return std::nullopt;
}

// Read before the world was made (see read_run_settings), and `include` when the script was
// read; here they only hold their place.
Outcome nothing_to_do(Run&, const Command&) { return Outcome::ok(); }

// ---- the game's own operations and store ----

Outcome invoke(Run& run, const Command& c) {
    const std::string& name = c.arg(0);
    // Splits at the first dot: "A.B.C" gives class "A" and operation "B.C".
    const auto dot = name.find('.');
    const std::string cls = name.substr(0, dot);
    const std::string op = name.substr(dot + 1);
    const Bindings::Operation* fn = run.bindings().operation(cls, op);
    if (!fn) {
        const auto known = run.bindings().operation_names();
        return Outcome::fail("there is no operation " + name +
                             "; known: " + (known.empty() ? std::string("none") : list_some(known, 1000)));
    }
    // Left empty when the line has no number, so the operation can tell `invoke A.B` from `invoke
    // A.B 0`.
    std::optional<int> argument;
    if (c.args.size() > 1) argument = c.integer(1);
    // Caught here although play() catches as well: this message names the operation that threw,
    // where play() could only name `invoke`.
    try {
        (*fn)(run.world(), argument);
    } catch (const std::exception& e) {
        return Outcome::fail(name + ": " + e.what());
    }
    return Outcome::ok();
}

// Writes one value into the world's save store, as a number when the second word is `int` and as
// text otherwise. The number is taken as already valid, which check_set_pref sees to.
Outcome set_pref(Run& run, const Command& c) {
    World& world = run.world();
    if (!world.has_prefs()) return Outcome::fail("set-pref: this world has no save store");
    if (c.arg(1) == "int") {
        world.prefs().set_int(c.arg(0), c.integer(2));
    } else {
        world.prefs().set_text(c.arg(0), c.arg(2));
    }
    return Outcome::ok();
}

// The picture is taken by a hook in the registry, since the runner draws nothing itself. Without a
// hook the line fails rather than being skipped.
Outcome screenshot(Run& run, const Command& c) {
    const auto& hook = run.registry().screenshot_hook();
    if (!hook) {
        return Outcome::fail(
            "screenshot needs a renderer: run with --window (SDL_VIDEODRIVER=offscreen works without a "
            "display), or remove the screenshot line from the headless script");
    }
    // The hook answers with the reason it failed; an empty string means the picture was taken.
    const std::string problem = hook(run.world(), c.arg(0));
    if (!problem.empty()) return Outcome::fail("screenshot " + quote(c.arg(0)) + ": " + problem);
    return Outcome::ok();
}

// What the window's focus events tell the house ads and the game: the app leaving or coming back.
Outcome app_state(Run& run, const Command& c) {
    const std::string& word = c.arg(0);
    // The word is tested when the line is played, so a wrong one fails only after the lines before
    // it have run.
    if (word != "background" && word != "foreground")
        return Outcome::fail("app-state: " + quote(word) + " is neither background nor foreground");
    const bool foreground = word == "foreground";
    // The ad service is optional: a world without one still gets the focus change below.
    if (auto* ads = run.world().find_service<HouseAdService>())
        ads->notify_app_state(foreground ? AppState::Foreground : AppState::Background);
    run.world().focus_changed(foreground);
    // One frame passes so that the game can react before the next line looks at it.
    run.run_frames(1);
    return Outcome::ok();
}

// A command the game added (fit-parts): the game's helper plays it through the run.
Outcome game_helper(Run& run, const Command& c) {
    // Every helper command shares this function, so the name on the line decides which helper
    // runs.
    const game::ScriptHelper* helper = run.registry().helper(c.name);
    if (!helper) return Outcome::fail(c.name + ": the game no longer offers this helper");
    if (auto problem = helper->run(run)) return Outcome::fail(*problem);
    return Outcome::ok();
}

// ---- looking ----

// The world position, and for a UI element also its place on screen.
std::string where(const Node& n) {
    std::string text = "position=" + format_vec(n.position());
    if (auto centre = probe::ui_centre(n)) {
        text += " screen=(" + format_number(centre->x) + ", " + format_number(centre->y) + ")";
    }
    return text;
}

// Remembers where the target stands now, for a later expect-moved. The entry is keyed by the node,
// so marking the same node again replaces the earlier position.
Outcome mark(Run& run, const Command& c) {
    Node* node = nullptr;
    if (auto o = run.target(c.arg(0), node); o.failure) return o;
    run.marks()[node] = {Ref<Node>(node), node->position()};
    return Outcome::ok();
}

Outcome print(Run& run, const Command& c) {
    Node* node = nullptr;
    if (auto o = run.target(c.arg(0), node); o.failure) return o;
    std::ostream& out = run.out();
    out << quote(node->path()) << " active=" << (node->active_in_hierarchy() ? "true" : "false") << " " << where(*node);
    // A UI element already had its screen place written by where(), so adding it here would print
    // it twice.
    if (!probe::ui_centre(*node)) {
        // Where a press would land on a world object: what a script needs to point near it.
        std::optional<Vec2> at = probe::screen_point(run.world(), *node).pixel;
        // When a press cannot be aimed at the node, its projected position still tells where it
        // is; when that fails too, the line has no screen part.
        if (!at) at = probe::project(run.world(), node->position());
        if (at) out << " screen=(" << format_number(at->x) << ", " << format_number(at->y) << ")";
    }
    if (auto text = probe::label_text(*node)) out << " text=" << quote(*text);
    out << "\n";
    return Outcome::ok();
}

// Writes a node and everything below it, parents first, indented two spaces a level. A node
// waiting to be destroyed is left out together with its children, while an inactive one is kept
// and labelled.
void dump_node(std::ostream& out, const Node& n, int depth) {
    if (n.destroy_pending()) return;
    out << std::string(std::size_t(depth) * 2, ' ') << quote(n.name());
    if (!n.active_self()) out << " (inactive)";
    out << " " << where(n);
    // Label text is written only for nodes without children.
    if (auto text = probe::label_text(n); text && n.child_count() == 0) out << " text=" << quote(*text);
    out << "\n";
    for (std::size_t i = 0; i < n.child_count(); ++i) dump_node(out, *n.child(i), depth + 1);
}

// Without a target, writes every root of the world in turn; with one, only that node's subtree,
// starting again at no indent.
Outcome dump(Run& run, const Command& c) {
    if (c.args.empty()) {
        for (const auto& root : run.world().roots()) dump_node(run.out(), *root, 0);
        return Outcome::ok();
    }
    Node* node = nullptr;
    if (auto o = run.target(c.arg(0), node); o.failure) return o;
    dump_node(run.out(), *node, 0);
    return Outcome::ok();
}

Outcome say(Run& run, const Command& c) {
    // Narration shows as it happens, also when out is a pipe.
    run.out() << c.arg(0) << std::endl;
    return Outcome::ok();
}

// ---- what the word kinds cannot say ----

std::optional<std::string> check_step(const Language&, const Command& c) {
    // The same bounds as in step(), checked from the words alone, so the message can quote the
    // number as it was written. Change both together.
    if (!(c.number(0) >= 0.0 && c.number(0) <= 1.0)) {
        return "step: " + quote(c.arg(0)) + " is outside 0 to 1 second (a frame's time step)";
    }
    return std::nullopt;
}

std::optional<std::string> check_time_scale(const Language&, const Command& c) {
    // 0 is valid and freezes game time; the negated test also turns away NaN.
    if (!(c.number(0) >= 0.0 && c.number(0) <= kMaxTimeScale)) {
        return "time-scale: " + quote(c.arg(0)) + " is outside 0 to " + format_number(kMaxTimeScale) +
               " (1 is normal speed, 0 stops game time)";
    }
    return std::nullopt;
}

// Only validates; the value itself is taken by read_run_settings before the world exists. A quoted
// number is refused even when its digits would parse.
std::optional<std::string> check_seed(const Language&, const Command& c) {
    if (c.args[0].quoted || !parse_seed(c.arg(0))) {
        return "seed: " + quote(c.arg(0)) + " is not a whole number from 0 to 4294967295";
    }
    return std::nullopt;
}

std::optional<std::string> check_set_pref(const Language&, const Command& c) {
    // Only the `int` form is restricted: `set-pref k int "5"` is refused for its quotes, while
    // `set-pref k text 5` stores the text.
    if (c.arg(1) == "int" && (c.args[2].quoted || !parse_int(c.arg(2)))) {
        return "set-pref: " + quote(c.arg(2)) + " is not a whole number";
    }
    return std::nullopt;
}

// Each entry gives the accepted argument patterns with their usage text, then the function that
// plays the line, then an optional check. A pattern has one letter per argument and an empty one
// means no arguments, so `invoke` and `dump` list two patterns to make their last argument
// optional. A function that relies on its check, as clock does, must be registered together with
// it.
void add_run_and_world_commands(Language& language) {
    language.add("wait", {{{"N", "SECONDS"}}, wait});
    language.add("frames", {{{"I", "N"}}, frames});
    language.add("time-scale", {{{"N", "X"}}, time_scale, check_time_scale});
    language.add("clock", {{{"XX", "YYYY-MM-DD HH:MM"}}, clock, check_clock});
    language.add("language", {{{"X", "CODE"}}, show_language, check_language});
    language.add("step", {{{"N", "SECONDS"}}, step, check_step});
    language.add("seed", {{{"X", "N"}}, nothing_to_do, check_seed});
    language.add("scene", {{{"X", "NAME"}}, nothing_to_do});
    language.add("fresh-data", {{{"", ""}}, nothing_to_do});
    language.add("recording", {{{"", ""}}, nothing_to_do});
    // Where the recorder closed a recording; lines after it were added by hand.
    language.add("end-recording", {{{"", ""}}, nothing_to_do});
    language.add("include", {{{"X", "FILE"}}, nothing_to_do});
    language.add("invoke", {{{"C", "CLASS.OPERATION [INT]"}, {"CI", "CLASS.OPERATION [INT]"}}, invoke});
    language.add("set-pref", {{{"XPX", "KEY int|text VALUE"}}, set_pref, check_set_pref});
    language.add("screenshot", {{{"X", "FILE"}}, screenshot});
    language.add("app-state", {{{"X", "background|foreground"}}, app_state});
    language.add("mark", {{{"T", "TARGET"}}, mark});
    language.add("print", {{{"T", "TARGET"}}, print});
    language.add("dump", {{{"", "[TARGET]"}, {"T", "[TARGET]"}}, dump});
    language.add("say", {{{"X", "TEXT"}}, say});
}

// Everything a script may say in this world: the runner's own lines and what the game added.
Language language_for(const Registry& registry) {
    Language language;
    add_run_and_world_commands(language);
    add_input_commands(language);
    add_expectations(language);
    // Helpers take no arguments, and all of them lead to game_helper, which finds the right one by
    // name.
    for (const std::string& name : registry.helper_names()) language.add(name, {{{"", ""}}, game_helper});
    // The language keeps whether each global is a flag, so that it can be consulted without the
    // registry.
    for (const std::string& name : registry.global_names()) {
        language.globals.is_flag[name] = registry.global(name)->kind == game::ScriptGlobal::Flag;
    }
    return language;
}

// Plays one script once: it owns the command table, the parsed program and the counts, and borrows
// the world and the two streams, which must outlive it. Results go to `out`, failures to `err` as
// file:line: message.
class Runner {
public:
    Runner(World& world, std::string file, std::ostream& out, std::ostream& err)
        : language_(language_for(Registry::of(world))),
          run_(world, language_, out),
          file_(std::move(file)),
          out_(out),
          err_(err) {}

    // Reads the whole script before playing any of it, so a script that cannot be read leaves the
    // world unplayed. Each way out prints the summary line exactly once.
    int run(std::string_view text) {
        if (auto error = read_program(language_, file_, text, program_)) {
            report(error->file, error->line, error->message);
            return finish(kScenarioUnreadable);
        }
        // Must come before the first command: a cue that had already played 3 times gets baseline
        // 3, so those plays can be told from the ones the script causes.
        run_.note_sound_baselines();
        // On a failure play() has already printed the summary, so its code is passed on without
        // calling finish() again.
        if (const int code = play(); code != kScenarioPassed) return code;
        if (program_.recording && !program_.recording_closed) {
            // What a recording holds was played; its end is missing, so it does not say how the
            // session ended: a replay that stops here must not pass as a whole one.
            ++failed_;
            report(file_, program_.last_line,
                   "the recording was cut short: it has no end-recording line, so the game that made it "
                   "stopped before closing it (killed, crashed or out of disk); everything it holds was "
                   "played. Add end-recording at its end to use it as a test");
            return finish(kScenarioFailed);
        }
        return finish(kScenarioPassed);
    }

private:
    // Plays the commands in order up to the first failure. A failure is reported and summed up
    // here; on success only the code is returned, leaving the summary to run(), which may still
    // fail a recording that was cut short.
    int play() {
        for (const Command& c : program_.commands) {
            // Dereferenced without a test: it counts on read_program letting through only names
            // the language has.
            const CommandForm& form = *language_.find(c.name);
            Outcome outcome;
            try {
                // An exception from a command becomes an ordinary failure of its line, so it gets
                // a file and line and the summary is still printed.
                outcome = form.run(run_, c);
            } catch (const std::exception& e) {
                outcome = Outcome::fail(c.name + ": " + e.what());
            }
            if (outcome.failure) {
                ++failed_;
                report(c.file, c.line, *outcome.failure);
                return finish(kScenarioFailed);
            }
            // Only expectations count as passed: a script of 40 lines with 3 expectations ends
            // with "3 passed, 0 failed".
            if (form.expectation) ++passed_;
            if (run_.world().quit_requested()) {
                // The game ended the run (Quit game), as it ends the process in the window.
                if (&c == &program_.commands.back()) return kScenarioPassed;
                ++failed_;
                report(c.file, c.line,
                       "the game quit here (Quit game), so the lines after this one cannot be played; end the "
                       "script with the line that quits");
                return finish(kScenarioFailed);
            }
        }
        return kScenarioPassed;
    }

    // The file is passed in because a command carries its own, which need not be the script the
    // run was started with.
    void report(const std::string& file, int line, const std::string& message) {
        err_ << printable(file) << ":" << line << ": " << printable(message) << "\n";
    }

    int finish(int code) {
        out_ << passed_ << " passed, " << failed_ << " failed\n";
        return code;
    }

    // Must stay declared before run_: members are built in declaration order, and run_ keeps a
    // reference to this table.
    Language language_;
    Run run_;
    std::string file_;
    std::ostream& out_;
    std::ostream& err_;
    Program program_;
    int passed_ = 0;
    int failed_ = 0;
};

}  // namespace

// Plays script text already in memory, with `name` standing for the file in messages. Each call
// builds a new Runner, so counts and marks start afresh, but the world keeps whatever earlier runs
// did to it.
int run_scenario_text(World& world, const std::string& name, std::string_view text, std::ostream& out,
                      std::ostream& err) {
    return Runner(world, name, out, err).run(text);
}

// Builds the full table for this world just to list its names, so the game's helpers are included.
std::vector<std::string> scenario_commands(World& world) { return language_for(Registry::of(world)).names(); }

// Reads the settings at the top of a script without needing a world, and stops at the first other
// line: with `seed 7`, `wait 1`, `seed 9` the seed is 7. A repeated setting within the top part
// replaces the earlier one.
RunSettings read_run_settings(std::string_view text) {
    RunSettings settings;
    // Filled by split_script but not looked at: the run splits the same text again and reports the
    // error there.
    std::optional<ParseError> error;
    for (const auto& line : split_script(text, error)) {
        const std::string& name = line.words.front().text;
        // The word count is part of the match, so a `seed` line with no number or with extra words
        // ends the settings like any other command.
        if (name == "seed" && line.words.size() == 2) {
            settings.seed = parse_seed(line.words[1].text);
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

RunSettings read_run_settings_of(const std::string& file) {
    std::string text;
    if (read_script(file, text)) return {};  // the run itself reports why
    return read_run_settings(text);
}

int run_scenario(World& world, const std::string& file, std::ostream& out, std::ostream& err) {
    std::string text;
    if (auto problem = read_script(file, text)) {
        err << printable(file) << ":0: " << *problem << "\n";
        out << "0 passed, 0 failed\n";
        return kScenarioUnreadable;
    }
    return run_scenario_text(world, file, text, out, err);
}

}  // namespace vb::app
