#include "app/core/pad_controls.h"

#include <gtest/gtest.h>

#include "engine/core/bindings.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/joystick.h"

namespace vb::app {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A bare world with the pad controls; `walking` adds a shown on-screen stick, which is what
// tells the walking controls are up.
class PadControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.add_service<Bindings>();
        pad_controls = &world.add_service<PadControls>();
        world.scripted_input().set_screen_size({1280.0f, 720.0f});
        pad.connected = true;
    }
    void walking() { world.create_node("Stick").add<Joystick>(); }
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
        {{0.0f, 0.0f}, {0.0f, 0.0f}},     {{0.19f, 0.0f}, {0.0f, 0.0f}},   {{0.1f, -0.15f}, {0.0f, 0.0f}},
        {{0.6f, 0.0f}, {0.5f, 0.0f}},     {{0.0f, -1.0f}, {0.0f, -1.0f}},  {{1.0f, 1.0f}, {0.70711f, 0.70711f}},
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

// On the shop floor south is the interact key: one press acts once, even one let go within a frame.
TEST_F(PadControlsTest, SouthOnTheFloorIsTheInteractKey) {
    walking();
    pad.buttons[std::size_t(PadButton::South)] = true;
    const Input& pressed = frame();
    EXPECT_TRUE(pressed.key_pressed(Key::E));
    EXPECT_FALSE(pressed.pointer_pressed()) << "the pointer stays the mouse's";
    EXPECT_FALSE(frame().key_pressed(Key::E)) << "held is not pressed again";
    pad.buttons[std::size_t(PadButton::South)] = false;
    EXPECT_FALSE(frame().key_pressed(Key::E));

    PadState tapped = pad;
    tapped.buttons[std::size_t(PadButton::South)] = true;
    world.scripted_input().pad(tapped);
    EXPECT_TRUE(frame().key_pressed(Key::E)) << "down and up between two frames";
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

TEST_F(PadControlsTest, ButtonsZoomScrollAndOpenTheSettings) {
    int settings = 0;
    Bindings::of(world).add_operation("SoundManager", "settingPnlStatus",
                                      [&](World&, std::optional<int>) { ++settings; });
    struct Case {
        PadButton button;  // Count: none
        float left_trigger, right_trigger;
        Vec2 right;
        float wheel_sign;
    };
    const Case cases[] = {
        {PadButton::RightShoulder, 0.0f, 0.0f, {0.0f, 0.0f}, 1.0f},   // zoom in, as the wheel up
        {PadButton::LeftShoulder, 0.0f, 0.0f, {0.0f, 0.0f}, -1.0f},
        {PadButton::Count, 0.0f, 0.8f, {0.0f, 0.0f}, 1.0f},
        {PadButton::Count, 0.7f, 0.0f, {0.0f, 0.0f}, -1.0f},
        {PadButton::Count, 0.0f, 0.0f, {0.0f, 0.9f}, 1.0f},         // right stick scrolls on canvases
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
    pad = PadState{};
    pad.connected = true;
    pad.buttons[std::size_t(PadButton::Start)] = true;
    frame();
    frame();  // held: once per press
    pad.buttons[std::size_t(PadButton::Start)] = false;
    frame();
    EXPECT_EQ(settings, 1);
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

}  // namespace
}  // namespace vb::app
