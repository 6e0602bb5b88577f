#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"

namespace vb {

// The data files the game ships (mails.json ...): looked up by name in an ordered list of
// folders, the first holding the file wins. One per world; the front-end says where to look.
class Assets : public Service {
public:
    Assets() = default;
    explicit Assets(std::vector<std::filesystem::path> folders) : folders_(std::move(folders)) {}

    // The folders a game started as `exe` looks in: assets/ beside it (the build tree copies
    // them there) and <prefix>/share/voltbench/assets for an installed game.
    static std::vector<std::filesystem::path> folders_beside(const std::filesystem::path& exe);

    const std::vector<std::filesystem::path>& folders() const { return folders_; }
    // `chosen`: the player named the folders (--assets) rather than the game finding its own,
    // so what to do about a bad file is to mend that folder, not to reinstall.
    void set_folders(std::vector<std::filesystem::path> folders, bool chosen = false) {
        folders_ = std::move(folders);
        chosen_ = chosen;
    }
    bool chosen() const { return chosen_; }
    // What the player can do about a missing or broken data file, as the end of a sentence.
    std::string remedy() const;

    // Full path of `name` in the first folder holding it as a regular file; empty when none does.
    std::filesystem::path find(std::string_view name) const;

    struct Text {
        bool ok = false;
        std::string text;
        std::filesystem::path path;  // where it was read from, or where reading failed
        std::string error;           // what went wrong, every folder looked in, what to do
    };
    // Reads a shipped text file whole.
    Text read_text(std::string_view name) const;

private:
    std::vector<std::filesystem::path> folders_;
    bool chosen_ = false;
};

}  // namespace vb
