#include "scenes/pad_controls.h"

#include <gtest/gtest.h>

#include "../workshop/game_fixture.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/joystick.h"
#include "scenes/sound_manager_node.h"
#include "ui/SoundManager.h"

namespace vb::game {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A bare world with the pad controls; `walking` hands them a shown on-screen stick, which is
// what tells the walking controls are up.
class PadControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        pad_controls = &PadControls::install(world);
        world.scripted_input().set_screen_size({1280.0f, 720.0f});
        pad.connected = true;
    }
    Joystick& walking() {
        Node& controls = world.create_node("Movement");
        auto& stick = world.create_node("Stick", &controls).add<Joystick>();
        PadControls::use_walking_controls(world, stick);
        return stick;
    }
    // Runs a frame with the pad as it is and returns what the frame's input became.
    const Input& frame() {
        world.scripted_input().pad(pad);
        world.step(kFrame);
        return world.input();
    }

    World world;
    PadControls* pad_controls = nullptr;
    PadState pad;
};

TEST(PadDeadZone, CutsTheMiddleAndRisesEvenlyToTheRim) {
    struct Case {
        Vec2 stick;
        Vec2 expected;
    };
    const Case cases[] = {
        {{0.0f, 0.0f}, {0.0f, 0.0f}},     {{0.19f, 0.0f}, {0.0f, 0.0f}},  {{0.1f, -0.15f}, {0.0f, 0.0f}},
        {{0.6f, 0.0f}, {0.5f, 0.0f}},     {{0.0f, -1.0f}, {0.0f, -1.0f}}, {{1.0f, 1.0f}, {0.70711f, 0.70711f}},
        {{-0.36f, 0.48f}, {-0.3f, 0.4f}},  // length 0.6 keeps its direction
    };
    for (const Case& c : cases) {
        const Vec2 got = apply_dead_zone(c.stick, PadControls::kDeadZone);
        EXPECT_NEAR(got.x, c.expected.x, 1e-4f) << c.stick.x << "," << c.stick.y;
        EXPECT_NEAR(got.y, c.expected.y, 1e-4f) << c.stick.x << "," << c.stick.y;
    }
}

TEST_F(PadControlsTest, WhileWalkingTheSticksWalkAndLookAndTheCursorStaysAway) {
    walking();
    struct Case {
        Vec2 left, right;
        float horizontal, vertical;  // the walking axes the game reads
        float look_x, look_y;        // look-area pixels this frame
    };
    const float look = PadControls::kLookPixelsPerSecond * float(kFrame);
    const Case cases[] = {
        {{0.1f, 0.15f}, {0.15f, 0.0f}, 0.0f, 0.0f, 0.0f, 0.0f},  // inside the dead zone: nothing
        {{0.0f, 1.0f}, {0.0f, 0.0f}, 0.0f, 1.0f, 0.0f, 0.0f},
        {{-0.6f, 0.0f}, {1.0f, 0.0f}, -0.5f, 0.0f, look, 0.0f},
        {{0.0f, 0.0f}, {0.0f, -1.0f}, 0.0f, 0.0f, 0.0f, -look},
    };
    for (const Case& c : cases) {
        pad.left = c.left;
        pad.right = c.right;
        const Input& in = frame();
        EXPECT_NEAR(in.axis_raw("Horizontal"), c.horizontal, 1e-4f) << c.left.x << "," << c.left.y;
        EXPECT_NEAR(in.axis_raw("Vertical"), c.vertical, 1e-4f) << c.left.x << "," << c.left.y;
        EXPECT_NEAR(in.look_delta().x, c.look_x, 1e-3f);
        EXPECT_NEAR(in.look_delta().y, c.look_y, 1e-3f);
        EXPECT_FALSE(in.pointer_held());
        EXPECT_FALSE(pad_controls->cursor_shown());
    }
    // The keys win over the stick, as a second hand on the keyboard would expect.
    pad.left = {1.0f, 0.0f};
    world.scripted_input().key(Key::A, true);
    EXPECT_EQ(frame().axis_raw("Horizontal"), -1.0f);
}

// On the shop floor south is the interact key, whichever key that is: one press acts once, even
// one let go within a frame.
TEST_F(PadControlsTest, SouthOnTheFloorIsTheInteractKey) {
    walking();
    ASSERT_FALSE(world.input().actions().bind(Action::Interact, Key::F)) << "F is free";
    pad.buttons[std::size_t(PadButton::South)] = true;
    const Input& pressed = frame();
    EXPECT_TRUE(pressed.action_pressed(Action::Interact));
    EXPECT_FALSE(pressed.key_pressed(Key::E)) << "E is not the interact key now";
    EXPECT_FALSE(pressed.pointer_pressed()) << "the pointer stays the mouse's";
    EXPECT_FALSE(frame().action_pressed(Action::Interact)) << "held is not pressed again";
    pad.buttons[std::size_t(PadButton::South)] = false;
    EXPECT_FALSE(frame().action_pressed(Action::Interact));

    PadState tapped = pad;
    tapped.buttons[std::size_t(PadButton::South)] = true;
    world.scripted_input().pad(tapped);
    EXPECT_TRUE(frame().action_pressed(Action::Interact)) << "down and up between two frames";
}

TEST_F(PadControlsTest, OnCanvasesTheLeftStickMovesACursorThatIsThePointer) {
    const Input& still = frame();
    EXPECT_FALSE(pad_controls->cursor_shown()) << "a pad at rest leaves the pointer to the mouse";
    EXPECT_FALSE(still.pointer_held());

    pad.left = {1.0f, 0.0f};
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_TRUE(pad_controls->cursor_shown());
    const float crossed = PadControls::kCursorScreensPerSecond * 720.0f * 0.5f;  // half a second at full push
    EXPECT_NEAR(world.input().pointer_position().x, 640.0f + crossed, 1.0f);
    EXPECT_NEAR(world.input().pointer_position().y, 360.0f, 1e-3f);
    Node* cursor = world.find_node("PadCursor");
    ASSERT_NE(cursor, nullptr);
    EXPECT_TRUE(cursor->active_in_hierarchy());

    pad.left = {0.0f, 1.0f};  // stick up moves the cursor up the screen, and it stays on it
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_EQ(world.input().pointer_position().y, 0.0f);

    pad.left = {0.0f, 0.0f};
    pad.buttons[std::size_t(PadButton::South)] = true;
    EXPECT_TRUE(frame().pointer_pressed());
    pad.buttons[std::size_t(PadButton::South)] = false;
    EXPECT_TRUE(frame().pointer_released());

    // The mouse moves: it has the pointer again and the cursor hides.
    world.scripted_input().move({100.0f, 100.0f});
    EXPECT_EQ(frame().pointer_position(), Vec2(100.0f, 100.0f));
    EXPECT_FALSE(pad_controls->cursor_shown());
    EXPECT_FALSE(cursor->active_in_hierarchy());
}

TEST_F(PadControlsTest, ShouldersTriggersAndTheRightStickTurnTheWheel) {
    struct Case {
        PadButton button;  // Count: none
        float left_trigger, right_trigger;
        Vec2 right;
        float wheel_sign;
    };
    const Case cases[] = {
        {PadButton::RightShoulder, 0.0f, 0.0f, {0.0f, 0.0f}, 1.0f},  // zoom in, as the wheel up
        {PadButton::LeftShoulder, 0.0f, 0.0f, {0.0f, 0.0f}, -1.0f},
        {PadButton::Count, 0.0f, 0.8f, {0.0f, 0.0f}, 1.0f},
        {PadButton::Count, 0.7f, 0.0f, {0.0f, 0.0f}, -1.0f},
        {PadButton::Count, 0.0f, 0.0f, {0.0f, 0.9f}, 1.0f},  // right stick scrolls on canvases
        {PadButton::Count, 0.0f, 0.0f, {0.0f, 0.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        pad = PadState{};
        pad.connected = true;
        if (c.button != PadButton::Count) pad.buttons[std::size_t(c.button)] = true;
        pad.left_trigger = c.left_trigger;
        pad.right_trigger = c.right_trigger;
        pad.right = c.right;
        const float wheel = frame().wheel();
        if (c.wheel_sign == 0.0f) {
            EXPECT_EQ(wheel, 0.0f);
        } else {
            EXPECT_GT(wheel * c.wheel_sign, 0.0f) << int(c.button);
        }
    }
}

TEST_F(PadControlsTest, APadPulledOutMidWalkStopsTheWalkAndGivesThePointerBack) {
    walking();
    pad.left = {0.0f, 1.0f};
    EXPECT_EQ(frame().axis_raw("Vertical"), 1.0f);
    pad = PadState{};  // pulled out: the device reports nothing held
    EXPECT_EQ(frame().axis_raw("Vertical"), 0.0f);
    EXPECT_FALSE(world.input().pointer_held());
    pad.connected = true;  // plugged in again, the stick still pushed
    pad.left = {0.0f, 1.0f};
    EXPECT_EQ(frame().axis_raw("Vertical"), 1.0f);
}

// Start opens the real settings panel and closes it again, once per press; a settings object
// that is gone (or was never handed over) leaves start doing nothing.
TEST(PadControlsSettings, StartOpensAndClosesTheSettingsItWasHanded) {
    test::GameWorld g;
    World& world = *g.world;
    world.service<Tweens>();
    world.scripted_input().set_screen_size({1280.0f, 720.0f});
    PadControls::install(world);
    PadState pad;
    pad.connected = true;
    auto press_start = [&] {
        pad.buttons[std::size_t(PadButton::Start)] = true;
        world.scripted_input().pad(pad);
        g.frames(2);  // held: once per press
        pad.buttons[std::size_t(PadButton::Start)] = false;
        world.scripted_input().pad(pad);
        g.seconds(1.0);
    };
    press_start();  // nothing handed yet: nothing to open, nothing breaks
    Node& root = build_sound_manager(world);
    SoundManager& sound = *root.get<SoundManager>();
    ASSERT_NE(sound.SettingPnl.get(), nullptr);
    EXPECT_FALSE(sound.SettingPnl->active_self());
    press_start();
    EXPECT_TRUE(sound.SettingPnl->active_self());
    EXPECT_EQ(sound.i, 1);
    press_start();
    EXPECT_FALSE(sound.SettingPnl->active_self());
    EXPECT_EQ(sound.i, 0);
    world.destroy(root);
    g.frames(1);
    press_start();  // the settings object is gone: start finds nothing to call
}

// The stick handed over decides, not any stick: a hidden one leaves the pad pointing.
TEST_F(PadControlsTest, AHiddenWalkingStickLeavesThePadPointing) {
    Joystick& stick = walking();
    stick.node().parent()->set_active(false);
    pad.left = {1.0f, 0.0f};
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_TRUE(pad_controls->cursor_shown());
    EXPECT_EQ(world.input().axis_raw("Horizontal"), 0.0f);
    stick.node().parent()->set_active(true);
    frame();
    EXPECT_FALSE(pad_controls->cursor_shown());
    EXPECT_NEAR(world.input().axis_raw("Horizontal"), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace vb::game
