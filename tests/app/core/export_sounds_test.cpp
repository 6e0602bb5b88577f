// `--export-sounds DIR` writes every sound the game makes as a WAV file anyone can play.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/core/app.h"
#include "scenes/game_scene/sounds.h"

namespace vb::app {
namespace {

// Runs the whole program in-process as a shell would start it, then judges it by its exit code,
// its printed text and the files it leaves. run_with() turns words into argc and argv, scratch()
// names a place to write, and u32_at() reads numbers back out of the WAV headers.
int run_with(std::vector<std::string> words) {
    words.insert(words.begin(), "voltbench");
    std::vector<char*> argv;
    // These pointers lead into the strings of words, so the program name has to be inserted before
    // this loop; a later insert could move the strings.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    return run(static_cast<int>(words.size()), argv.data());
}

// Per process, so that test runs side by side do not share it.
std::filesystem::path scratch(const std::string& name) {
    return std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
}

// Reads four bytes, lowest first, starting from the highest: 44 AC 00 00 in hex gives 0xAC44,
// which is 44100. The cast stops a negative char from filling the upper bits. The caller makes
// sure that at + 4 bytes exist.
std::uint32_t u32_at(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | std::uint8_t(b[at + std::size_t(i)]);
    return v;
}

TEST(ExportSounds, WritesEveryClipAndTheMusicAsWav) {
    const auto dir = scratch("vb_export_sounds_test") / "new folder";
    // A failed ASSERT leaves the test before its clean-up, so leftovers are cleared here too.
    std::filesystem::remove_all(dir.parent_path());
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(run_with({"--export-sounds", dir.string()}), 0);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    int files = 0;
    for (const game::SynthSound& s : game::synth_sounds()) {
        SCOPED_TRACE(std::string(s.clip_name));
        const auto path = dir / (std::string(s.clip_name) + ".wav");
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // 44 bytes is the plain WAV header, and it keeps the reads at 24 and 40 inside the string.
        ASSERT_GE(b.size(), 44u);
        EXPECT_EQ(b.substr(0, 4), "RIFF");
        EXPECT_EQ(u32_at(b, 24), 44100u);
        // Offset 40 holds the length of the sample data in bytes, at two bytes a sample.
        EXPECT_EQ(u32_at(b, 40), 2 * game::synth_clip(s.clip_name)->size()) << "every sample written";
        EXPECT_NE(printed.find(path.string()), std::string::npos) << printed;
        ++files;
    }
    EXPECT_GE(files, 18);
    std::filesystem::remove_all(dir.parent_path());
}

TEST(ExportSounds, AFolderThatCannotBeMadeSaysSoAndFails) {
    const auto file = scratch("vb_export_sounds_blocker");
    // The temporary stream closes at the end of this statement, so the file is in place before the
    // run tries to make a folder beneath it.
    std::ofstream(file) << "a file where the folder would go";
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run_with({"--export-sounds", (file / "sounds").string()}), 1);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("cannot make the folder"), std::string::npos) << printed;
    EXPECT_NE(printed.find("choose a folder you can write to"), std::string::npos) << printed;
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace vb::app
