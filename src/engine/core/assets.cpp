/*
 * Finds shipped data files in an ordered list of folders and reads them whole, turning each
 * failure into a sentence for the player. read_text asks find first; only when that comes back
 * empty does it walk the folders again, to tell a folder that refuses access from a file that is
 * not there.
 */
#include "engine/core/assets.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace vb {
namespace fs = std::filesystem;

std::vector<fs::path> Assets::folders_beside(const fs::path& exe) {
    const fs::path bin = exe.parent_path();
    // /usr/bin/game gives /usr/bin/assets first, then the share folder under /usr.
    return {bin / "assets", bin.parent_path() / "share" / "voltbench" / "assets"};
}

fs::path Assets::find(std::string_view name) const {
    for (const fs::path& folder : folders_) {
        // With an error code the check does not throw, so a folder that cannot be read counts as
        // no hit and the search goes on.
        std::error_code ec;
        const fs::path candidate = folder / name;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}

std::string Assets::remedy() const {
    return chosen_ ? "check the folder given with --assets, or leave --assets out to use the game's own data"
                   : "reinstall the game, or start it with --assets pointing at its assets folder";
}

Assets::Text Assets::read_text(std::string_view name) const {
    Text out;
    out.path = find(name);
    if (out.path.empty()) {
        std::string looked;
        for (const fs::path& folder : folders_) {
            // A folder the game may not look into is no missing file: say which and why.
            std::error_code ec;
            (void)fs::status(folder / name, ec);
            // These two codes mean plain absence. A directory of that name raises no code at all,
            // so it too ends up reported as missing.
            if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) {
                out.path = folder / name;
                out.error =
                    "the game's data file " + out.path.string() + " cannot be read (" + ec.message() + "); " + remedy();
                return out;
            }
            looked += (looked.empty() ? "" : ", ") + folder.string();
        }
        if (looked.empty()) looked = "no folder at all";
        out.error = "the game's data file " + std::string(name) + " is missing (looked in " + looked + "); " + remedy();
        return out;
    }
    std::ifstream in(out.path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // An empty file sets the fail bit on text, not on in, so it still reads as ok with no text.
    if (!in || in.bad()) {
        out.error =
            "the game's data file " + out.path.string() + " cannot be read; check that it is a readable file" +
            (chosen_ ? std::string(" in the folder given with --assets") : std::string(", or reinstall the game"));
        return out;
    }
    out.text = std::move(text).str();
    out.ok = true;
    return out;
}

}  // namespace vb
