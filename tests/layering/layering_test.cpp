// The layers are a fact of the build: every #include "folder/..." line under src/ must point to
// the same layer or a lower one, and the game folders must not include each other in a cycle.
//
//   engine  <  game folders  <  scenes  <  render  <  app/core  <  app/platform  <  app/main.cpp
//
// render/ sits above the scenes but stands on the engine alone: it draws frame records any game
// could hand it, so it may include only engine/ and itself.
//
// The one allowed exception: workshop/ and computer/ include each other (the workshop and the
// desktop call each other through their instances).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// These folders share one rank, so includes between them pass the rank check and are judged by the
// cycle search alone. A new game folder has to be added here, or rank_of gives it -1.
const std::set<std::string> kGameFolders = {"core", "ui", "player", "minigames", "shop", "computer", "workshop"};
// The smaller name comes first in a pair, because the cycle check looks pairs up with a < b; a
// pair written the other way round would never match.
const std::set<std::pair<std::string, std::string>> kAllowedCycles = {{"computer", "workshop"}};

// The folder a path under src/ belongs to for layering ("engine", "workshop", "app/core", ...).
std::string unit_of(const std::string& path) {
    // "engine/ui/button.h" gives "engine" and "app/core/session.h" gives "app/core". A path
    // without a slash comes back whole, so "SDL.h" is its own unit and gets no rank.
    const std::size_t slash = path.find('/');
    const std::string top = path.substr(0, slash);
    if (top != "app") return top;
    // A file directly in app/ counts as app/main, whatever its name. The npos test must come
    // first, since npos + 1 wraps round to 0 and would search from the start.
    if (slash == std::string::npos || path.find('/', slash + 1) == std::string::npos) return "app/main";
    return path.substr(0, path.find('/', slash + 1));
}

// A unit may include its own rank or a lower one. Callers compare these numbers, take 1 to mean a
// game folder and a negative value to mean no layer, so renumbering must keep all three.
int rank_of(const std::string& unit) {
    if (unit == "engine") return 0;
    if (kGameFolders.count(unit)) return 1;
    if (unit == "scenes") return 2;
    if (unit == "render") return 3;
    if (unit == "app/core") return 4;
    if (unit == "app/platform") return 5;
    if (unit == "app/main") return 6;
    return -1;
}

// One quoted include line. Both paths are cut up by unit_of, so the target is read as if it
// started at src/.
struct Include {
    std::string file;  // under src/
    int line;
    std::string target;  // as written between the quotes
};

// What is wrong with these include lines, one message each; empty when all is well.
std::vector<std::string> layering_faults(const std::vector<Include>& includes) {
    // Faults of single lines come first, in the order of the includes, then cycles in alphabetical
    // order of their folders. The table test compares the whole list, so the order matters.
    std::vector<std::string> faults;
    std::map<std::string, std::set<std::string>> game_edges;
    for (const Include& inc : includes) {
        const std::string from = unit_of(inc.file), to = unit_of(inc.target);
        const int from_rank = rank_of(from), to_rank = rank_of(to);
        const std::string where = "src/" + inc.file + ":" + std::to_string(inc.line) + ": ";
        if (from_rank < 0) {
            faults.push_back(where + "the folder " + from + " has no layer; give it one in tests/layering");
        } else if (to_rank < 0) {
            // A bare name such as "SDL.h" names no folder and is let through; "tools/gen.h" would
            // be reported.
            if (inc.target.find('/') != std::string::npos) {
                faults.push_back(where + "includes \"" + inc.target + "\" from a folder with no layer");
            }
        } else if (to_rank > from_rank) {
            faults.push_back(where + from + " includes \"" + inc.target + "\" from " + to +
                             ", a higher layer (engine < game folders < scenes < render < app)");
        } else if (from == "render" && to != "render" && to != "engine") {
            // The rank check alone would let this pass, since scenes (2) and the game folders (1)
            // lie below render (3).
            faults.push_back(where + "render includes \"" + inc.target + "\" from " + to +
                             "; the renderer knows only the engine");
        } else if (from_rank == 1 && to_rank == 1 && from != to) {
            // Only direct includes between two different game folders are recorded; the loop below
            // adds the indirect ones.
            game_edges[from].insert(to);
        }
    }
    // Folders that reach each other through includes form a cycle; only the one pair may.
    std::map<std::string, std::set<std::string>> reach = game_edges;
    // Extends the direct edges to everything a folder can reach. With workshop -> ui and ui ->
    // computer, a pass adds workshop -> computer. The loop ends once a full pass adds nothing,
    // which must happen because the set of folders is finite.
    for (bool grew = true; grew;) {
        grew = false;
        for (auto& [from, tos] : reach) {
            // The copy fixes the folders to go through while tos grows. reach[mid] may add an
            // empty entry to the map being walked, which is fine because std::map insertion keeps
            // iterators valid.
            for (const std::string& mid : std::set<std::string>(tos)) {
                for (const std::string& to : reach[mid]) grew |= tos.insert(to).second;
            }
        }
    }
    for (const auto& [a, tos] : reach) {
        for (const std::string& b : tos) {
            // The a < b test reports a pair once and skips a folder that reaches itself round a
            // cycle. For workshop -> ui -> computer -> workshop all three pairs reach each other;
            // computer with workshop is allowed, which leaves two messages.
            if (!(a < b) || !reach[b].count(a) || kAllowedCycles.count({a, b})) continue;
            faults.push_back("src/" + a + "/ and src/" + b +
                             "/ include each other (directly or through other game "
                             "folders); only workshop/ and computer/ may");
        }
    }
    return faults;
}

std::vector<Include> includes_under(const std::filesystem::path& src) {
    // The match is tied to the start of the line, so an include behind // is not counted, nor is
    // one in angle brackets. Group 1 is the path between the quotes.
    static const std::regex include_line(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<Include> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        std::ifstream in(entry.path());
        std::string text;
        // The generic form has forward slashes on any platform, and unit_of splits on those.
        const std::string file = std::filesystem::relative(entry.path(), src).generic_string();
        for (int line = 1; std::getline(in, text); ++line) {
            std::smatch m;
            // m points into text, which the next getline overwrites; storing m[1] as a string
            // copies the path in time.
            if (std::regex_search(text, m, include_line)) out.push_back({file, line, m[1]});
        }
    }
    return out;
}

TEST(Layering, SourcesIncludeOnlyTheirOwnLayerAndBelow) {
    const std::vector<Include> includes = includes_under(std::filesystem::path(VB_SOURCE_DIR) / "src");
    // A scan that found next to nothing would report no faults and pass, so a fair number of
    // includes is required first.
    ASSERT_GT(includes.size(), 100u) << "no sources found under " << VB_SOURCE_DIR;
    for (const std::string& fault : layering_faults(includes)) ADD_FAILURE() << fault;
}

TEST(Layering, RulesCatchUpwardIncludesAndCycles) {
    // The include lines are made up and the files need not exist, since layering_faults looks only
    // at the strings.
    struct Case {
        const char* name;
        std::vector<Include> includes;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"downward and sideways within a layer",
         {{"render/renderer.cpp", 3, "engine/core/node.h"},
          {"scenes/game_scene/shop_floor.cpp", 4, "workshop/GameManager.h"},
          {"app/platform/window_runner.cpp", 5, "app/core/session.h"},
          {"app/main.cpp", 1, "app/platform/window_runner.h"},
          {"engine/ui/button.h", 2, "engine/core/behaviour.h"},
          {"workshop/GameManager.cpp", 9, "SDL.h"}},
         {}},
        {"render calls up into the app",
         {{"render/window_runner.cpp", 14, "app/core/registry.h"}},
         {"src/render/window_runner.cpp:14: render includes \"app/core/registry.h\" from app/core, a higher layer "
          "(engine < game folders < scenes < render < app)"}},
        {"render reads the scene content or the game",
         {{"render/scene_reader.cpp", 6, "scenes/game_scene/pictures.h"},
          {"render/ui_reader.cpp", 8, "workshop/GameManager.h"},
          {"render/frame_drawer.cpp", 2, "render/frame.h"}},
         {"src/render/scene_reader.cpp:6: render includes \"scenes/game_scene/pictures.h\" from scenes; the "
          "renderer knows only the engine",
          "src/render/ui_reader.cpp:8: render includes \"workshop/GameManager.h\" from workshop; the renderer "
          "knows only the engine"}},
        {"the platform above the renderer reaches both it and the scenes",
         {{"app/platform/window_runner.cpp", 3, "render/renderer.h"},
          {"app/platform/window_runner.cpp", 4, "scenes/scenes.h"}},
         {}},
        {"engine reaches into the game",
         {{"engine/core/world.cpp", 2, "core/GlobalValues.h"}},
         {"src/engine/core/world.cpp:2: engine includes \"core/GlobalValues.h\" from core, a higher layer "
          "(engine < game folders < scenes < render < app)"}},
        {"the headless app reaches the platform",
         {{"app/core/session.cpp", 7, "app/platform/window_runner.h"}},
         {"src/app/core/session.cpp:7: app/core includes \"app/platform/window_runner.h\" from app/platform, a "
          "higher layer (engine < game folders < scenes < render < app)"}},
        {"the allowed cycle",
         {{"workshop/GameManager.cpp", 1, "computer/DesktopManager.h"},
          {"computer/DesktopManager.cpp", 1, "workshop/GameManager.h"}},
         {}},
        {"a cycle through a third folder",
         {{"workshop/GameManager.cpp", 1, "ui/Instruction.h"},
          {"ui/Instruction.cpp", 1, "computer/DesktopManager.h"},
          {"computer/DesktopManager.cpp", 1, "workshop/GameManager.h"}},
         {"src/computer/ and src/ui/ include each other (directly or through other game folders); only workshop/ "
          "and computer/ may",
          "src/ui/ and src/workshop/ include each other (directly or through other game folders); only workshop/ "
          "and computer/ may"}},
        {"a folder nobody placed",
         {{"tools/gen.cpp", 1, "engine/core/node.h"}},
         {"src/tools/gen.cpp:1: the folder tools has no layer; give it one in tests/layering"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(layering_faults(c.includes), c.faults);
    }
}

}  // namespace
