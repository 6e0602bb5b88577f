// The contract every store keeps, run against each implementation.
#include <limits>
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

// Each maker offers the same make(), which is all the fixture below needs. To put another store
// under the contract, add a maker and name it in Stores.
struct MemoryMaker {
    std::unique_ptr<PrefStore> make() { return std::make_unique<MemoryPrefStore>(); }
};

// Owns the folder as well as the way to open the store, so the file's place lasts as long as the
// maker does.
struct SqliteMaker {
    ScratchDir dir;
    std::unique_ptr<PrefStore> make() {
        auto opened = SqlitePrefStore::open(dir / "prefs.db");
        EXPECT_EQ(opened.error, SqlitePrefStore::OpenError::none) << opened.detail;
        // On a failed open the reason has been recorded above and the pointer is null, which the
        // fixture's SetUp then catches.
        return std::move(opened.store);
    }
};

// GoogleTest builds a new fixture for each test, so each one starts with a new maker and a store
// without keys.
template <class Maker>
class PrefStoreContract : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = maker_.make();
        ASSERT_NE(store_, nullptr);
    }
    // The tests have to write this->store(), because the base class depends on a template
    // parameter and a bare name would not be looked up in it.
    PrefStore& store() { return *store_; }

    // Declared before the store so that it is destroyed after it: the save file is closed before
    // the maker's folder goes.
    Maker maker_;
    std::unique_ptr<PrefStore> store_;
};

using Stores = ::testing::Types<MemoryMaker, SqliteMaker>;
// Every TYPED_TEST below runs once for each type in the list, so a difference between the stores
// shows up as a failure of one of them.
TYPED_TEST_SUITE(PrefStoreContract, Stores);

// Keys and texts a naive store would mangle: quotes and SQL, wildcards, non-ASCII, control
// characters, an embedded NUL, the empty key, and one far longer than any real key.
const std::vector<std::string>& odd_texts() {
    // Built once and shared. The text with the NUL needs its length spelled out, 3 + 1 + 6 = 10
    // bytes; built from the literal alone it would end at "nul".
    static const std::vector<std::string> texts = {
        "it's",
        "\"quoted\"",
        "'); DROP TABLE prefs; --",
        "?1 :name @x $y",
        "100%_*[a]",
        "ключ ✓ 日本",
        "",
        " leading and trailing ",
        "line\nbreak\ttab\r",
        std::string("nul\0inside", 10),
        std::string(10000, 'k'),
    };
    return texts;
}

TYPED_TEST(PrefStoreContract, AbsentKeyReadsTheDefaults) {
    auto& store = this->store();
    EXPECT_FALSE(store.has_key("Dollar"));
    // Without a second argument the default is 0; the next lines show that a given default is
    // returned as it is, negative ones included.
    EXPECT_EQ(store.get_int("Dollar"), 0);
    EXPECT_EQ(store.get_int("MissionCompletTask", 1), 1);
    EXPECT_EQ(store.get_int("x", -42), -42);
    EXPECT_EQ(store.get_text("UserName"), "");
}

TYPED_TEST(PrefStoreContract, IntReadsBackExactlyAndOverwrites) {
    auto& store = this->store();
    for (std::int32_t value :
         {0, 1, -1, 100, std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()}) {
        store.set_int("Dollar", value);
        // 12345 is not among the values written, so a value that was lost cannot pass for one that
        // was read.
        EXPECT_EQ(store.get_int("Dollar", 12345), value);
        EXPECT_TRUE(store.has_key("Dollar"));
    }
}

TYPED_TEST(PrefStoreContract, TextReadsBackExactlyAndOverwrites) {
    auto& store = this->store();
    for (const auto& value : odd_texts()) {
        store.set_text("UserName", value);
        EXPECT_EQ(store.get_text("UserName"), value);
    }
    store.set_text("UserName", "");
    // get_text gives "" for an absent key too, so only has_key can tell a stored empty text from
    // nothing.
    EXPECT_TRUE(store.has_key("UserName")) << "an empty text is still a stored key";
}

TYPED_TEST(PrefStoreContract, IntsAndTextsLiveApart) {
    auto& store = this->store();
    store.set_int("Glow", 1);
    store.set_text("UserName", "42");
    // Reading a key as the other kind acts as if it were absent: the text read gives "" and the
    // int read gives the caller's default.
    EXPECT_EQ(store.get_text("Glow"), "");
    EXPECT_EQ(store.get_int("UserName", 7), 7) << "a text that looks like a number is still a text";
    EXPECT_EQ(store.get_int("Glow", 7), 1);
    EXPECT_EQ(store.get_text("UserName"), "42");

    // One row per key: writing the other kind replaces the value rather than adding a second one.
    store.set_text("Glow", "on");
    EXPECT_EQ(store.get_int("Glow", 7), 7);
    EXPECT_EQ(store.get_text("Glow"), "on");
    store.set_int("Glow", 0);
    EXPECT_EQ(store.get_text("Glow"), "");
    EXPECT_EQ(store.get_int("Glow", 7), 0);
}

TYPED_TEST(PrefStoreContract, KeysAreExactAndCaseSensitive) {
    auto& store = this->store();
    // The keys differ just in case, a space at either end, a trailing NUL or one more digit. The
    // NUL key is given its length of 7, without which it would equal "Dollar".
    const std::vector<std::string> keys = {
        "Dollar", "dollar", "DOLLAR", "Dollar ", " Dollar", std::string("Dollar\0", 7), "component1", "component12"};
    // All keys are written before any is read, so two that were taken for one would show. If case
    // were ignored, "Dollar" would read 3, the number written last under "DOLLAR", and not 1.
    for (std::size_t i = 0; i < keys.size(); ++i) store.set_int(keys[i], static_cast<std::int32_t>(i + 1));
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(store.get_int(keys[i]), static_cast<std::int32_t>(i + 1)) << "key #" << i;
    // The start of a stored key is not a match.
    EXPECT_FALSE(store.has_key("Dolla"));
    EXPECT_FALSE(store.has_key("component"));
}

TYPED_TEST(PrefStoreContract, OddKeysAndTextsAreStoredVerbatim) {
    auto& store = this->store();
    const auto& texts = odd_texts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The int goes under the odd text itself and the text under a prefixed key, since one key
        // holds one kind. For the empty text at index 6 that means 60 under "" and "" under
        // "text:".
        store.set_int(texts[i], static_cast<std::int32_t>(i) * 10);
        store.set_text("text:" + texts[i], texts[i]);
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE("odd text #" + std::to_string(i));
        EXPECT_TRUE(store.has_key(texts[i]));
        // The default is -1 because the first entry really stores 0.
        EXPECT_EQ(store.get_int(texts[i], -1), static_cast<std::int32_t>(i) * 10);
        EXPECT_EQ(store.get_text("text:" + texts[i]), texts[i]);
    }
}

TYPED_TEST(PrefStoreContract, IntsWrittenTogetherReadBackAndLeaveTheRestAlone) {
    auto& store = this->store();
    store.set_int("Dollar", 100);
    store.set_int("component51", 4);
    store.set_text("UserName", "Ada");
    // Mixes keys that already exist with a new one, in no special order, as buying a part does:
    // money down, one count added, one raised.
    const IntWrite purchase[] = {{"Dollar", 70}, {"component52", 1}, {"component51", 5}};
    store.set_ints(purchase);
    EXPECT_EQ(store.get_int("Dollar"), 70);
    EXPECT_EQ(store.get_int("component52"), 1);
    EXPECT_EQ(store.get_int("component51"), 5);
    EXPECT_EQ(store.get_text("UserName"), "Ada");
    EXPECT_FALSE(store.has_key("component53"));

    // An empty set is allowed and changes nothing.
    store.set_ints({});
    EXPECT_EQ(store.get_int("Dollar"), 70);
    // A key named twice ends on its last value, as two writes in a row would.
    const IntWrite twice[] = {{"Dollar", 1}, {"Dollar", 2}};
    store.set_ints(twice);
    EXPECT_EQ(store.get_int("Dollar"), 2);
}

}  // namespace
}  // namespace vb
