#pragma once
// Shared by the drills: running the real game as a child process, and knobs for the long forms.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vb::drills {

// A drill's size: the short form runs in ctest, the long form by hand with the variable set,
// e.g. VB_KILL_ROUNDS=1000.
inline long knob(const char* name, long short_form) {
    const char* value = std::getenv(name);
    if (!value || !*value) return short_form;
    char* end = nullptr;
    const long parsed = std::strtol(value, &end, 10);
    return end && *end == 0 && parsed > 0 ? parsed : short_form;
}

// A fresh folder per drill, removed afterwards unless VB_KEEP_DRILL=1.
class DrillDir {
public:
    explicit DrillDir(const char* name) {
        std::string pattern = (std::filesystem::path(::testing::TempDir()) / (std::string(name) + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed for " << pattern;
        path_ = pattern;
    }
    ~DrillDir() {
        if (knob("VB_KEEP_DRILL", 0) == 1) return;
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    DrillDir(const DrillDir&) = delete;
    DrillDir& operator=(const DrillDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace vb::drills
