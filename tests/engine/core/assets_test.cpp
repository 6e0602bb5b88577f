/*
 * Checks how Assets searches its folders in order, reads the first match, reports a missing file,
 * and works out the folders for a given program path. The file tests run on a real directory tree
 * that the fixture clears before and after each test. The path tests need no fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/assets.h"

using namespace vb;
namespace fs = std::filesystem;

namespace {

struct TempFolders : ::testing::Test {
    // Must stay declared above `first` and `second`: members are initialised in declaration order
    // and both are built from it. The test name in the path keeps tests of one run out of each
    // other's files.
    fs::path root =
        fs::temp_directory_path() / ("vb-assets-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                     "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path first = root / "first";
    fs::path second = root / "second";
    void SetUp() override {
        // Clears what a run that ended before TearDown may have left.
        fs::remove_all(root);
        fs::create_directories(first);
        fs::create_directories(second);
    }
    void TearDown() override { fs::remove_all(root); }
    static void write(const fs::path& file, const std::string& text) {
        // Lets a test write "sub/a.txt" without making "sub" first. The temporary stream closes at
        // the end of its statement, so the file is complete before it is read.
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
};

}  // namespace

TEST_F(TempFolders, TheFirstFolderHoldingTheFileWins) {
    write(second / "mails.json", "[2]");
    Assets assets({first, second});
    Assets::Text t = assets.read_text("mails.json");
    ASSERT_TRUE(t.ok) << t.error;
    EXPECT_EQ(t.text, "[2]");
    EXPECT_EQ(t.path, second / "mails.json");

    // Written after `assets` was built and had already answered from `second`, so the search has
    // to look at the disk again on each read.
    write(first / "mails.json", "[1]");
    EXPECT_EQ(assets.read_text("mails.json").text, "[1]");
    write(first / "sub" / "a.txt", "");
    t = assets.read_text("sub/a.txt");
    EXPECT_TRUE(t.ok) << "an empty file is a file";
    EXPECT_EQ(t.text, "");
}

TEST_F(TempFolders, AMissingFileNamesItselfAndEveryFolderLookedIn) {
    fs::create_directories(first / "mails.json");  // a folder in the file's place is no file
    Assets assets({first, second});
    const Assets::Text t = assets.read_text("mails.json");
    EXPECT_FALSE(t.ok);
    EXPECT_TRUE(t.text.empty());
    EXPECT_NE(t.error.find("mails.json"), std::string::npos) << t.error;
    EXPECT_NE(t.error.find(first.string()), std::string::npos) << t.error;
    EXPECT_NE(t.error.find(second.string()), std::string::npos) << t.error;
    EXPECT_NE(t.error.find("--assets"), std::string::npos) << "says what to do: " << t.error;
    // With no folders to search, a read fails through `ok` as well.
    EXPECT_FALSE(Assets().read_text("x").ok);
}

TEST(Assets, ABuiltOrInstalledGameLooksBesideItselfThenUnderShare) {
    const auto folders = Assets::folders_beside("/opt/vb/bin/voltbench");
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[0], fs::path("/opt/vb/bin/assets"));
    // Two levels up from the program, /opt/vb/bin/voltbench to /opt/vb, then down into share.
    EXPECT_EQ(folders[1], fs::path("/opt/vb/share/voltbench/assets"));
}

#ifdef VB_BINARY_DIR
TEST(Assets, TheBuildTreeHasItsCopyBesideTheBinary) {
    Assets assets(Assets::folders_beside(fs::path(VB_BINARY_DIR) / "voltbench"));
    EXPECT_FALSE(assets.find("README.md").empty()) << "the build copies assets/ beside voltbench";
}
#endif
