// Settings read back at start: a good value comes back, anything else takes the default and is
// said in one line naming the key, whichever store holds it.
#include "engine/store/saved_option.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/store/memory_pref_store.h"
#include "engine/store/sqlite_pref_store.h"
#include "scratch_dir.h"

namespace vb {
namespace {

using testing_support::ScratchDir;

// Counts newlines, so a message counts once it is complete and silence gives 0.
int lines(const std::string& printed) { return int(std::count(printed.begin(), printed.end(), '\n')); }

// The same cases against the store of tests and against a real save file.
class SavedOptionTest : public ::testing::TestWithParam<bool> {
protected:
    // GoogleTest calls this before each test, and the table tests call it again for every case.
    // Assigning store_ drops the store before it. In a table test the first file is therefore used
    // by GoogleTest's own call, and the first case gets the second one.
    void SetUp() override {
        if (GetParam()) {
            // A new file each time: a case starts from a store that has never been written.
            auto opened = SqlitePrefStore::open(dir_ / ("prefs" + std::to_string(files_++) + ".db"));
            ASSERT_EQ(opened.error, SqlitePrefStore::OpenError::none) << opened.detail;
            store_ = std::move(opened.store);
        } else {
            store_ = std::make_unique<MemoryPrefStore>();
        }
    }

    // What `read` returns and what it printed.
    template <class T>
    std::pair<T, std::string> read(const std::function<T()>& reader) {
        ::testing::internal::CaptureStderr();
        // Only the reader runs under the capture, so whatever the setup of a case prints does not
        // count.
        T value = reader();
        return {value, ::testing::internal::GetCapturedStderr()};
    }

    // Declared before store_, so the store is closed before the folder goes.
    ScratchDir dir_;
    // Counts up for the life of one test and gives each new store a file name of its own.
    int files_ = 0;
    std::unique_ptr<PrefStore> store_;
};

// One row: how the store is prepared, what the read must return, and whether a line must be
// printed. The last matters because a good value can equal the default.
struct IntCase {
    const char* what;
    std::function<void(PrefStore&)> stored;
    std::int32_t expected;
    bool said;
};

// The range 0 to 100 includes both ends, and the default is 100 as well. So a stored 100 and a
// stored 101 both read as 100, and only the printed line tells the accepted value from the refused
// one.
TEST_P(SavedOptionTest, IntsOutsideTheirRangeOrUnreadableTakeTheDefault) {
    const std::vector<IntCase> cases = {
        {"never written", [](PrefStore&) {}, 100, false},
        {"inside", [](PrefStore& s) { s.set_int("MusicVolume", 35); }, 35, false},
        {"the lowest", [](PrefStore& s) { s.set_int("MusicVolume", 0); }, 0, false},
        {"the highest", [](PrefStore& s) { s.set_int("MusicVolume", 100); }, 100, false},
        {"above", [](PrefStore& s) { s.set_int("MusicVolume", 101); }, 100, true},
        {"below", [](PrefStore& s) { s.set_int("MusicVolume", -1); }, 100, true},
        {"a text", [](PrefStore& s) { s.set_text("MusicVolume", "loud"); }, 100, true},
    };
    for (const IntCase& c : cases) {
        // Every case uses the same key, so each needs a store where the case before has left
        // nothing.
        SetUp();
        c.stored(*store_);
        // The result type is written out because the compiler cannot deduce T for
        // std::function<T()> from a lambda.
        auto [value, printed] =
            read<std::int32_t>([&] { return read_int_option(*store_, "MusicVolume", 100, 0, 100); });
        EXPECT_EQ(value, c.expected) << c.what;
        EXPECT_EQ(lines(printed), c.said ? 1 : 0) << c.what << ": " << printed;
        if (c.said) {
            EXPECT_NE(printed.find("MusicVolume"), std::string::npos) << c.what << ": " << printed;
        }
    }
}

// Each read passes the opposite of the stored value as its default, so a value that was ignored
// would show.
TEST_P(SavedOptionTest, BoolsAreZeroOrOne) {
    EXPECT_TRUE(read_bool_option(*store_, "InvertLook", true)) << "never written";
    write_bool_option(*store_, "InvertLook", true);
    EXPECT_TRUE(read_bool_option(*store_, "InvertLook", false));
    write_bool_option(*store_, "InvertLook", false);
    EXPECT_FALSE(read_bool_option(*store_, "InvertLook", true));
    // 2 is not taken as true just because it is not zero: it is refused, reported, and the default
    // false comes back.
    store_->set_int("InvertLook", 2);
    auto [value, printed] = read<bool>([&] { return read_bool_option(*store_, "InvertLook", false); });
    EXPECT_FALSE(value);
    EXPECT_EQ(lines(printed), 1) << printed;
    EXPECT_NE(printed.find("InvertLook"), std::string::npos) << printed;
}

// The same shape as IntCase, for options kept as decimal text.
struct FloatCase {
    const char* what;
    std::function<void(PrefStore&)> stored;
    float expected;
    bool said;
};

// The range is 0.8 to 1.5 with a default of 1.0. Writing 0.8f has to give a text that reads back
// as no less than 0.8f, or the lowest allowed value would be refused. A stored empty text is
// reported although a key never written is not, and an int 1 is refused for its kind even though
// its value would fit.
TEST_P(SavedOptionTest, FloatsAreDecimalTextsInsideTheirRange) {
    const std::vector<FloatCase> cases = {
        {"never written", [](PrefStore&) {}, 1.0f, false},
        {"written", [](PrefStore& s) { write_float_option(s, "Scale", 1.25f); }, 1.25f, false},
        {"the lowest", [](PrefStore& s) { write_float_option(s, "Scale", 0.8f); }, 0.8f, false},
        {"above", [](PrefStore& s) { write_float_option(s, "Scale", 1.6f); }, 1.0f, true},
        {"below", [](PrefStore& s) { s.set_text("Scale", "-3"); }, 1.0f, true},
        {"no number", [](PrefStore& s) { s.set_text("Scale", "big"); }, 1.0f, true},
        {"a number and more", [](PrefStore& s) { s.set_text("Scale", "1.2x"); }, 1.0f, true},
        {"empty", [](PrefStore& s) { s.set_text("Scale", ""); }, 1.0f, true},
        {"not a number", [](PrefStore& s) { s.set_text("Scale", "nan"); }, 1.0f, true},
        {"endless", [](PrefStore& s) { s.set_text("Scale", "inf"); }, 1.0f, true},
        {"a whole number", [](PrefStore& s) { s.set_int("Scale", 1); }, 1.0f, true},
    };
    for (const FloatCase& c : cases) {
        SetUp();
        c.stored(*store_);
        // The writer accepts 1.6 without complaint; the range is applied here, on reading.
        auto [value, printed] = read<float>([&] { return read_float_option(*store_, "Scale", 1.0f, 0.8f, 1.5f); });
        EXPECT_FLOAT_EQ(value, c.expected) << c.what;
        EXPECT_EQ(lines(printed), c.said ? 1 : 0) << c.what << ": " << printed;
        if (c.said) {
            EXPECT_NE(printed.find("Scale"), std::string::npos) << c.what << ": " << printed;
        }
    }
}

// Read at every start of a scene, a bad value must not fill the terminal.
TEST_P(SavedOptionTest, ABadValueIsSaidOnceHoweverOftenItIsRead) {
    // 7 lies below the lowest allowed 30, and "huge" is no number, so both keys are bad, each in
    // its own way.
    store_->set_int("FrameCap", 7);
    store_->set_text("Scale", "huge");
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(read_int_option(*store_, "FrameCap", 60, 30, 240), 60);
        EXPECT_FLOAT_EQ(read_float_option(*store_, "Scale", 1.0f, 0.8f, 1.5f), 1.0f);
    }
    const std::string printed = ::testing::internal::GetCapturedStderr();
    // Six reads of two bad keys give two lines, one for each key.
    EXPECT_EQ(lines(printed), 2) << printed;
}

// Bool() yields false and then true, which SetUp takes as the choice between memory and a save
// file.
INSTANTIATE_TEST_SUITE_P(Stores, SavedOptionTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "SaveFile" : "InMemory"; });

TEST(SavedOptionFileTest, WrittenOptionsReadBackAfterARestart) {
    ScratchDir dir;
    {
        // The inner block stands for the first run of the game: its end closes the store, so the
        // reads below have only the file to go by.
        auto opened = SqlitePrefStore::open(dir / "prefs.db");
        ASSERT_TRUE(opened.store);
        write_float_option(*opened.store, "Scale", 1.3f);
        write_bool_option(*opened.store, "InvertLook", true);
        opened.store->set_int("SoundVolume", 40);
    }
    auto opened = SqlitePrefStore::open(dir / "prefs.db");
    ASSERT_TRUE(opened.store);
    // Each default differs from what was saved, 1.0 against 1.3, false against true and 100
    // against 40, so falling back would be seen.
    EXPECT_FLOAT_EQ(read_float_option(*opened.store, "Scale", 1.0f, 0.8f, 1.5f), 1.3f);
    EXPECT_TRUE(read_bool_option(*opened.store, "InvertLook", false));
    EXPECT_EQ(read_int_option(*opened.store, "SoundVolume", 100, 0, 100), 40);
}

}  // namespace
}  // namespace vb
