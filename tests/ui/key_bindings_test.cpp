// The keys read back at start: a good save comes back as it was; what the game cannot use gives
// that action its default, in one line naming the saved key.
#include "ui/key_bindings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/store/memory_pref_store.h"

namespace {

using vb::Action;
using vb::Key;

// One row of the table. `saved` holds bare action names, to which the loop adds "Key.", while
// `named` holds the full saved key as the printed line quotes it. `expected` lists just the
// actions a row is about; the others go unchecked.
struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> saved;  // action name, key name
    std::vector<std::pair<Action, Key>> expected;
    std::vector<const char*> named;  // the saved keys the lines name
};

TEST(KeyBindingsRead, WhatTheGameCannotUseTakesTheDefaultAndIsNamed) {
    // Two rows turn on which action gives way. With Q saved for both WalkBack and Interact,
    // WalkBack keeps Q, Interact falls to E and only Key.Interact is named. With W saved for
    // ZoomIn alone, WalkForward keeps its unsaved default W and ZoomIn goes to Equals. The swap
    // row is the opposite case: both defaults are taken, yet each by the other, so nothing is
    // refused.
    const std::vector<Case> cases = {
        {"nothing saved", {}, {{Action::Interact, Key::E}, {Action::WalkForward, Key::W}}, {}},
        {"a free key", {{"Interact", "F"}}, {{Action::Interact, Key::F}}, {}},
        {"in another case", {{"Interact", "pageup"}}, {{Action::Interact, Key::PageUp}}, {}},
        {"pause on its own Escape", {{"Pause", "Escape"}}, {{Action::Pause, Key::Escape}}, {}},
        {"two keys swapped",
         {{"WalkForward", "E"}, {"Interact", "W"}},
         {{Action::WalkForward, Key::E}, {Action::Interact, Key::W}},
         {}},
        {"no key of that name", {{"Interact", "Banana"}}, {{Action::Interact, Key::E}}, {"Key.Interact"}},
        {"empty", {{"ZoomOut", ""}}, {{Action::ZoomOut, Key::Minus}}, {"Key.ZoomOut"}},
        {"a key the game keeps", {{"ZoomIn", "Tab"}}, {{Action::ZoomIn, Key::Equals}}, {"Key.ZoomIn"}},
        {"Escape for another action", {{"Settings", "Escape"}}, {{Action::Settings, Key::O}}, {"Key.Settings"}},
        {"one key for two actions",
         {{"WalkBack", "Q"}, {"Interact", "Q"}},
         {{Action::WalkBack, Key::Q}, {Action::Interact, Key::E}},
         {"Key.Interact"}},
        {"another action's default",
         {{"ZoomIn", "W"}},
         {{Action::ZoomIn, Key::Equals}, {Action::WalkForward, Key::W}},
         {"Key.ZoomIn"}},
        {"an arrow walking keeps", {{"Interact", "Up"}}, {{Action::Interact, Key::E}}, {"Key.Interact"}},
    };
    for (const Case& c : cases) {
        vb::MemoryPrefStore store;
        for (const auto& [action, key] : c.saved) store.set_text(std::string("Key.") + action, key);
        vb::ActionMap map;
        // Interact starts on G, a key no row expects, so a result of E must come from the read and
        // not from a map that was still fresh.
        ASSERT_FALSE(map.bind(Action::Interact, Key::G)) << "a map already changed is read over";
        ::testing::internal::CaptureStderr();
        read_key_bindings(store, map);
        // Ends the capture begun before the read. gtest allows one stderr capture at a time, so it
        // has to end before the next row starts another.
        const std::string printed = ::testing::internal::GetCapturedStderr();
        for (const auto& [action, key] : c.expected)
            EXPECT_EQ(map.key(action), key) << c.what << ": " << vb::action_name(action);
        // One newline for each refused key, so a row with an empty `named` also demands that
        // nothing is printed.
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), long(c.named.size())) << c.what << ": " << printed;
        for (const char* key : c.named)
            EXPECT_NE(printed.find(std::string("\"") + key + "\""), std::string::npos) << c.what << ": " << printed;
    }
}

TEST(KeyBindingsRead, AWholeNumberWhereAKeyNameBelongsIsNamed) {
    vb::MemoryPrefStore store;
    // Stored as a number, not as text, so the read meets a value of the wrong kind under a valid
    // key.
    store.set_int("Key.WalkLeft", 4);
    vb::ActionMap map;
    ::testing::internal::CaptureStderr();
    read_key_bindings(store, map);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(map.key(Action::WalkLeft), Key::A);
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_NE(printed.find("Key.WalkLeft"), std::string::npos) << printed;
}

TEST(KeyBindingsSave, WhatIsSavedReadsBackAsItWas) {
    vb::MemoryPrefStore store;
    vb::ActionMap map;
    ASSERT_FALSE(map.bind(Action::WalkForward, Key::I));
    ASSERT_FALSE(map.bind(Action::Interact, Key::W));
    ASSERT_FALSE(map.bind(Action::ZoomIn, Key::Slash));
    save_key_binding(store, map, Action::WalkForward);
    save_key_binding(store, map, Action::Interact);
    save_key_binding(store, map, Action::ZoomIn);
    EXPECT_EQ(store.get_text("Key.WalkForward"), "I");
    EXPECT_EQ(store.get_text("Key.ZoomIn"), "Slash");
    EXPECT_FALSE(store.has_key("Key.Pause")) << "only what was bound is written";
    vb::ActionMap read;
    read_key_bindings(store, read);
    // Goes through every action, so those never saved must also match, by coming out at their
    // defaults.
    for (std::size_t i = 0; i < vb::kActionCount; ++i) EXPECT_EQ(read.key(Action(i)), map.key(Action(i))) << i;

    // `read` still holds I, W and Slash from above, so it can only become default again if the
    // full save replaced those three entries.
    map.reset();
    save_key_bindings(store, map);
    read_key_bindings(store, read);
    EXPECT_TRUE(read.is_default());
    EXPECT_EQ(store.get_text("Key.Pause"), "Escape");
}

}  // namespace
