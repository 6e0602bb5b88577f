// The keyboard's actions: which key does what, what a binding refuses, and what the game reads.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <set>
#include <string>

#include "engine/core/input.h"

namespace vb {
namespace {

// An input stamped with `held` keys down, after a frame with nothing down.
struct Keys {
    Input input;
    InputFrame frame;

    const Input& hold(std::initializer_list<Key> held) {
        input.stamp(InputFrame{});
        frame = InputFrame{};
        for (Key k : held) {
            frame.keys[std::size_t(k)] = true;
            frame.keys_went_down[std::size_t(k)] = true;
        }
        input.stamp(frame);
        return input;
    }
};

TEST(KeyNames, EveryKeyHasOneNameThatReadsBackInAnyCase) {
    std::set<std::string> seen;
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        const Key key = Key(i);
        const std::string name = key_name(key);
        ASSERT_FALSE(name.empty()) << i;
        EXPECT_TRUE(seen.insert(name).second) << "two keys are called " << name;
        EXPECT_FALSE(std::string(key_label(key)).empty()) << name;
        EXPECT_EQ(key_from_name(name), key) << name;
        std::string lower;
        for (char c : name) lower += char(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(key_from_name(lower), key) << lower;
    }
    for (const char* unknown : {"", "WW", "F13", "Escape ", "Num 1"}) EXPECT_FALSE(key_from_name(unknown)) << unknown;
}

TEST(ActionMap, StartsWithTheDefaultsEachOnItsOwnKey) {
    ActionMap map;
    EXPECT_TRUE(map.is_default());
    EXPECT_EQ(map.key(Action::WalkForward), Key::W);
    EXPECT_EQ(map.key(Action::Interact), Key::E);
    EXPECT_EQ(map.key(Action::Pause), Key::Escape);
    std::set<Key> keys;
    for (std::size_t i = 0; i < kActionCount; ++i) {
        EXPECT_TRUE(keys.insert(map.key(Action(i))).second) << action_name(Action(i));
        EXPECT_EQ(map.holder(map.key(Action(i))), Action(i));
    }
}

TEST(ActionMap, ABindingIsRefusedForAKeyAnotherActionHasOrTheGameKeeps) {
    struct Case {
        const char* what;
        Action action;
        Key key;
        std::optional<Action> refused_by;
    };
    const Case cases[] = {
        {"a free key", Action::Interact, Key::F, std::nullopt},
        {"its own key again", Action::Interact, Key::E, std::nullopt},
        {"its own kept arrow", Action::WalkForward, Key::Up, std::nullopt},
        {"another action's key", Action::Interact, Key::W, Action::WalkForward},
        {"another action's kept arrow", Action::ZoomIn, Key::Left, Action::WalkLeft},
        {"Escape, pause's own", Action::Settings, Key::Escape, Action::Pause},
        {"Tab, the settings' tabs", Action::Interact, Key::Tab, Action::Interact},
        {"F11, full screen", Action::ZoomOut, Key::F11, Action::ZoomOut},
        {"F12, the screenshot", Action::Pause, Key::F12, Action::Pause},
    };
    for (const Case& c : cases) {
        ActionMap map;
        const Key before = map.key(c.action);
        EXPECT_EQ(map.bind(c.action, c.key), c.refused_by) << c.what;
        EXPECT_EQ(map.key(c.action), c.refused_by ? before : c.key) << c.what;
        if (c.refused_by) {
            EXPECT_TRUE(map.is_default()) << c.what << ": nothing else moved";
        }
    }
}

TEST(ActionMap, AKeyFreedByARebindingCanBeTakenAndResetPutsAllBack) {
    ActionMap map;
    EXPECT_EQ(map.bind(Action::Interact, Key::W), Action::WalkForward);
    EXPECT_FALSE(map.bind(Action::WalkForward, Key::I));
    EXPECT_FALSE(map.bind(Action::Interact, Key::W)) << "W is free now";
    EXPECT_EQ(map.holder(Key::W), Action::Interact);
    EXPECT_EQ(map.holder(Key::E), std::nullopt);
    EXPECT_FALSE(map.is_default());
    map.reset();
    EXPECT_TRUE(map.is_default());
}

TEST(ActionMap, WalkingReadsTheBoundKeysAndTheArrows) {
    Keys k;
    EXPECT_EQ(k.hold({Key::W}).axis_raw("Vertical"), 1.0f);
    EXPECT_EQ(k.hold({Key::Up}).axis_raw("Vertical"), 1.0f);
    EXPECT_EQ(k.hold({Key::A}).axis_raw("Horizontal"), -1.0f);
    EXPECT_EQ(k.hold({Key::S, Key::W}).axis_raw("Vertical"), 0.0f);

    ASSERT_FALSE(k.input.actions().bind(Action::WalkForward, Key::I));
    ASSERT_FALSE(k.input.actions().bind(Action::WalkRight, Key::L));
    EXPECT_EQ(k.hold({Key::W}).axis_raw("Vertical"), 0.0f) << "W walks no more";
    EXPECT_EQ(k.hold({Key::I}).axis_raw("Vertical"), 1.0f);
    EXPECT_EQ(k.hold({Key::Up}).axis_raw("Vertical"), 1.0f) << "the arrow stays";
    EXPECT_EQ(k.hold({Key::L}).axis_raw("Horizontal"), 1.0f);
    EXPECT_EQ(k.hold({Key::D}).axis_raw("Horizontal"), 0.0f);
}

TEST(ActionMap, AnActionIsPressedByItsKeyOrByAServiceForTheFrame) {
    Keys k;
    ASSERT_FALSE(k.input.actions().bind(Action::Interact, Key::F));
    EXPECT_TRUE(k.hold({Key::F}).action_pressed(Action::Interact));
    EXPECT_FALSE(k.hold({Key::E}).action_pressed(Action::Interact));
    EXPECT_TRUE(k.hold({Key::Escape}).action_pressed(Action::Pause)) << "Escape always pauses";

    InputFrame pad;
    pad.actions_went_down[std::size_t(Action::Interact)] = true;
    k.input.stamp(pad);
    EXPECT_TRUE(k.input.action_pressed(Action::Interact));
    EXPECT_FALSE(k.input.action_held(Action::Interact)) << "the pad's press holds no key";
    EXPECT_TRUE(k.input.actions().went_down(pad, Action::Interact)) << "and is seen before the frame is stamped";

    // A source's frame never carries it: a service sets it afresh each frame.
    InputFrame source = pad, passed;
    pass_frame(source, passed);
    EXPECT_FALSE(passed.actions_went_down[std::size_t(Action::Interact)]);
    k.input.stamp(InputFrame{});
    EXPECT_FALSE(k.input.action_pressed(Action::Interact)) << "one frame only";
}

}  // namespace
}  // namespace vb
