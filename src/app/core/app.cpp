/*
 * Turns the command line into one Options value and hands it to run_session, whose result becomes
 * the exit code. CLI11 first fills Options and a few local strings; the checks after the parse
 * then refuse bad numbers, bad sizes and options that contradict each other. Some steps read what
 * earlier ones stored, such as the screen size copied from the parsed window size, so their order
 * matters. A usage mistake returns 2 through usage_error, while a failed sound export returns 1.
 */
#include "app/core/app.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include "app/core/memory.h"
#include "app/core/scenario_script.h"
#include "app/core/session.h"
#include "scenes/game_scene/sounds.h"
#include "scenes/languages.h"

#ifndef VB_VERSION
#define VB_VERSION "dev"
#endif

namespace vb::app {
namespace {

// Read from the game's own language table, so --lang follows that table; its help text names the
// codes by hand and has to be edited too.
std::vector<std::string> language_codes() {
    std::vector<std::string> codes;
    for (const game::Language& l : game::kLanguages) codes.emplace_back(l.code);
    return codes;
}

// The running program's own file; argv[0] when the system does not say.
std::string executable_path(const char* argv0) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty()) return self.string();
    return std::filesystem::absolute(argv0 ? argv0 : "voltbench", ec).string();
}

// Decimal digits only, the whole text: no sign, no "0x", no trailing words.
std::optional<int> parse_count(std::string_view text) {
    // from_chars would take a leading minus, so the first character has to be a digit: "-5" stops
    // here.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    // Both tests are needed: 2147483648 overflows int and sets error, while "12abc" parses as 12
    // without an error but leaves end at the "a".
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not all digits. w and h are written only on success, so a refused text leaves the caller's
// values as they were.
bool parse_size(const std::string& text, int& w, int& h) {
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    const auto a = parse_count(std::string_view(text).substr(0, x));
    // When the x is the last character, x + 1 equals the length, which substr allows; parse_count
    // then refuses the empty half.
    const auto b = parse_count(std::string_view(text).substr(x + 1));
    if (!a || !b || *a < 64 || *b < 64 || *a > 16384 || *b > 16384) return false;
    w = *a;
    h = *b;
    return true;
}

// What is wrong with the folder --assets names, checked before anything starts: a game that
// finds no data only when the mail client opens has already been played for a while.
std::optional<std::string> assets_folder_problem(const std::string& folder) {
    if (folder.empty()) return "--assets names no folder (got \"\"); leave it out to use the game's own data";
    std::error_code ec;
    const auto status = std::filesystem::status(folder, ec);
    const std::string shown = scenario::quote(folder);
    // A missing path can set ec as well, so this test comes before the one on ec; the other way
    // round, a mistyped name would be reported as a folder that cannot be reached.
    if (status.type() == std::filesystem::file_type::not_found) {
        return "--assets names " + shown + ", which does not exist; name the folder that holds mails.json";
    }
    if (ec) return "--assets names " + shown + ", which cannot be reached (" + ec.message() + ")";
    if (status.type() != std::filesystem::file_type::directory) {
        return "--assets names " + shown + ", which is not a folder; name the folder that holds mails.json";
    }
    return std::nullopt;
}

// Command-line mistakes exit 2, like a script that cannot be read.
constexpr int kUsageError = 2;

int usage_error(const std::string& message) {
    std::fprintf(stderr, "voltbench: %s\n", scenario::printable(message).c_str());
    return kUsageError;
}

}  // namespace

int run(int argc, char** argv) {
    tune_allocator();
    CLI::App cli{"Voltbench - run a small computer repair shop"};
    cli.set_version_flag("--version", std::string("voltbench ") + VB_VERSION);
    Options o;
    // Taken as plain text, so that the parse functions decide what is accepted and the message can
    // quote what was typed.
    std::string screen, window, frames, seed, sounds_dir, crash_kind;
    cli.add_flag("--headless", o.headless, "Run without a window");
    cli.add_option("--frames", frames, "Run this many frames, then exit");
    cli.add_option("--seed", seed, "Seed of the random numbers, for repeatable runs");
    cli.add_option("--data-dir", o.data_dir, "Folder of the save store (default: the XDG data folder)");
    cli.add_option("--assets", o.assets_dir, "Folder of the game's data files (default: beside the program)");
    cli.add_flag("--fresh-data", o.fresh_data, "Start from an empty save store in memory that saves nothing");
    cli.add_option("--script", o.script, "Play a scenario script headless and check its expectations");
    cli.add_option("--scene", o.scene, "Start at this scene instead of the loading scene");
    cli.add_option("--ads", o.ads, "Whether house ads are ready to show")->check(CLI::IsMember({"on", "off"}));
    cli.add_option("--screen", screen, "Headless screen size, WxH");
    cli.add_option("--window", window, "Window size, WxH");
    bool windowed = false, fullscreen = false;
    cli.add_flag("--windowed", windowed, "Open in a window this time (the saved display mode stays)");
    cli.add_flag("--fullscreen", fullscreen, "Open fullscreen this time (the saved display mode stays)");
    cli.add_option("--screenshot", o.screenshot, "Render --frames N frames, write the last one to this PNG");
    cli.add_flag("--autoplay", o.autoplay, "Play the game by itself and narrate each step");
    cli.add_flag("--touch", o.touch, "Touch-screen controls: the joystick walks, a finger looks");
    cli.add_option("--lang", o.lang, "Play this run in a language (en, de or es), keeping the saved choice")
        ->check(CLI::IsMember(language_codes()));
    cli.add_option("--record", o.record, "Write the session played in the window to this script (from an empty store)");
    // Hidden: the tests of the crash report crash the game on purpose (no group: not in --help).
    cli.add_option("--debug-crash-after-frames", o.debug_crash_after_frames)->group("");
    cli.add_option("--debug-crash-kind", crash_kind)
        ->group("")
        ->check(CLI::IsMember({"segv", "abort", "fpe", "throw"}));
    cli.add_option("--export-sounds", sounds_dir,
                   "Write every sound and the music loop as WAV files into this folder, then exit");
    try {
        // Help and version requests come out of parse as exceptions too. They derive from Success,
        // itself a ParseError, so the ParseError handler has to stay last or --help would end as a
        // usage error with code 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return cli.exit(e);
    } catch (const CLI::Success& e) {
        return cli.exit(e);  // --version
    } catch (const CLI::ParseError& e) {
        return usage_error(std::string(e.what()) + "; voltbench --help lists what it takes");
    }
    if (cli.count("--export-sounds") > 0) {
        std::string report, error;
        if (!game::export_sounds(sounds_dir, report, error)) {
            std::fprintf(stderr, "voltbench: %s; choose a folder you can write to\n",
                         scenario::printable(error).c_str());
            return 1;
        }
        std::fputs(report.c_str(), stdout);
        return 0;
    }
    // Asks whether the option was given, not whether the text is empty, so --frames "" reaches
    // parse_count and is refused; without the option o.frames keeps its -1.
    if (cli.count("--frames") > 0) {
        const auto n = parse_count(frames);
        if (!n)
            return usage_error("--frames wants a whole number from 0 to 2147483647 (got " + scenario::quote(frames) +
                               ")");
        o.frames = *n;
    }
    // An empty word is a mistake (an unset shell variable), never "the default".
    if (cli.count("--seed") > 0) {
        const auto n = scenario::parse_seed(seed);
        // front() is read only once parse_seed has returned a value. The digit test refuses a
        // leading sign or space whatever parse_seed makes of it.
        if (!n || seed.front() < '0' || seed.front() > '9') {
            return usage_error("--seed wants a whole number from 0 to 4294967295 (got " + scenario::quote(seed) + ")");
        }
        o.seed = *n;
    }
    if (o.data_dir && o.data_dir->empty()) {
        return usage_error("--data-dir names no folder (got \"\"); leave it out to use the usual data folder");
    }
    if (o.assets_dir) {
        if (auto problem = assets_folder_problem(*o.assets_dir)) return usage_error(*problem);
    }
    if (cli.count("--screen") > 0 && !parse_size(screen, o.screen_w, o.screen_h)) {
        return usage_error("--screen wants WxH from 64 to 16384 each, e.g. 1280x720 (got " + scenario::quote(screen) +
                           ")");
    }
    if (cli.count("--window") > 0 && !parse_size(window, o.window_w, o.window_h)) {
        return usage_error("--window wants WxH from 64 to 16384 each, e.g. 1280x720 (got " + scenario::quote(window) +
                           ")");
    }
    if (windowed && fullscreen) {
        return usage_error("--windowed and --fullscreen ask for opposite things; give one of them");
    }
    if (windowed) o.window_mode = WindowMode::Windowed;
    if (fullscreen) o.window_mode = WindowMode::Fullscreen;
    o.window_given = cli.count("--window") > 0;
    // A script played in a window sees the window's screen unless it is told otherwise.
    if (cli.count("--window") > 0 && cli.count("--screen") == 0 && !o.headless) {
        // With --window 800x600 alone the screen becomes 800x600 too; adding --screen 1024x768
        // keeps 1024x768. This needs the window size already parsed.
        o.screen_w = o.window_w;
        o.screen_h = o.window_h;
    }
    if (o.screenshot && o.headless) {
        return usage_error(
            "--screenshot needs the renderer, so it cannot go with --headless; leave --headless out "
            "(SDL_VIDEODRIVER=offscreen renders without a display)");
    }
    if (o.autoplay && o.script) {
        return usage_error("--autoplay plays the built-in scenario and --script plays a file; give one of them");
    }
    if (o.record && o.headless) {
        return usage_error("--record writes the session played in the window, so it cannot go with --headless");
    }
    // --script together with --autoplay was refused above, so at most one is set here and the
    // message names the right one.
    if (o.record && (o.script || o.autoplay)) {
        return usage_error(std::string("--record writes what a player plays in the window; ") +
                           (o.script ? "--script" : "--autoplay") + " plays by itself, so it cannot go with --record");
    }
    // A recording replays only from the store it started with, so it starts from an empty one
    // and leaves the player's saves alone.
    if (o.record) o.fresh_data = true;
    for (const char* kind : {"segv", "abort", "fpe", "throw"}) {
        // debug_crash_kind is a bare const char*, so it is pointed at a literal, which lives as
        // long as the program, not at the text of the local crash_kind. Without --debug-crash-kind
        // nothing matches and "segv" stays.
        if (crash_kind == kind) o.debug_crash_kind = kind;
    }
    o.executable = executable_path(argc > 0 ? argv[0] : nullptr);
    o.seed_given = cli.count("--seed") > 0;
    // The drawn seed goes into the same field, so the crash report can name it and the run can be
    // repeated; seed_given keeps the difference.
    if (!o.seed_given) o.seed = std::random_device{}();
    return run_session(o);
}

}  // namespace vb::app
