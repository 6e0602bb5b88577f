/*
 * Feeds SDL events to SdlInput and checks what the game sees of them, frame by frame. Events go in
 * through handle(), poll() gathers them into a raw InputFrame, and Input::stamp() turns that into
 * pressed, held and released states. Positions and movement arrive in window units or as fractions
 * and come out in drawable pixels. The pad tests add SDL's virtual joysticks, whose changes travel
 * through the real SDL event queue before they reach the same handle().
 */
#include "app/platform/sdl_input.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstring>

namespace vb::platform {
namespace {

SDL_Event mouse_button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event motion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse, which comes
// in window units.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    // Window size first, then drawable size: mouse coordinates are doubled, so (100, 50) in the
    // window becomes (200, 100).
    void SetUp() override { input_.set_sizes(640, 360, 1280, 720); }  // a 2x high-density screen
    // Ends one frame and returns a reference to the one stamped_ object. A later call changes what
    // earlier references show, so a test has to check a frame before it asks for the next.
    const Input& frame() {
        input_.poll(raw_);
        stamped_.stamp(raw_);
        return stamped_;
    }
    SdlInput input_;
    InputFrame raw_;
    Input stamped_;
};

TEST_F(SdlInputTest, LeftMouseButtonIsThePrimaryPointerInDrawablePixels) {
    input_.handle(mouse_button(SDL_MOUSEBUTTONDOWN, 100, 50));
    const Input& down = frame();
    EXPECT_TRUE(down.pointer_pressed());
    EXPECT_EQ(down.pointer_position(), Vec2(200, 100));
    EXPECT_EQ(down.screen_size(), Vec2(1280, 720));
    // This second frame had no new event: the button stays held, but the press belonged to the
    // first frame only.
    EXPECT_TRUE(frame().pointer_held());
    EXPECT_FALSE(stamped_.pointer_pressed());

    // The right button goes down and up while the left is held, and must not end the left one's
    // hold.
    input_.handle(mouse_button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
    input_.handle(mouse_button(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_RIGHT));
    EXPECT_TRUE(frame().pointer_held()) << "the right button released the pointer";
    input_.handle(mouse_button(SDL_MOUSEBUTTONUP, 120, 60));
    EXPECT_TRUE(frame().pointer_released());
}

// A touchpad tap, a fast click or a key tapped between two frames reaches the game as a press
// and a release in one frame; nothing of it is left over for the next.
TEST_F(SdlInputTest, BackToBackEventsInOneFrameAreNotLost) {
    input_.handle(mouse_button(SDL_MOUSEBUTTONDOWN, 100, 50));
    input_.handle(mouse_button(SDL_MOUSEBUTTONUP, 100, 50));
    input_.handle(key(SDL_KEYDOWN, SDLK_e));
    input_.handle(key(SDL_KEYUP, SDLK_e));
    // The finger lies at (320, 360) in pixels, while the pointer is expected at the mouse's (200,
    // 100): this tap must not move it.
    input_.handle(finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
    input_.handle(finger(SDL_FINGERUP, 7, 0.25f, 0.5f));
    const Input& tapped = frame();
    EXPECT_TRUE(tapped.pointer_pressed());
    EXPECT_TRUE(tapped.pointer_released());
    EXPECT_FALSE(tapped.pointer_held());
    // With press and release in one frame, this flag tells the order. It is false here because the
    // press came first, and true further down, where a held button is let go and pressed again.
    EXPECT_FALSE(tapped.pointer_release_first());
    EXPECT_EQ(tapped.pointer_position(), Vec2(200.0f, 100.0f));
    EXPECT_TRUE(tapped.key_pressed(Key::E));
    EXPECT_FALSE(tapped.key_held(Key::E));
    ASSERT_EQ(tapped.touch_count(), 1);
    // A touch carries one phase per frame, so a tap that began and ended between two frames is
    // spread over two: Began now, Ended in the next, and gone in the third.
    EXPECT_EQ(tapped.touches()[0].phase, TouchPhase::Began);

    const Input& after = frame();
    EXPECT_FALSE(after.pointer_pressed());
    EXPECT_FALSE(after.pointer_released());
    EXPECT_FALSE(after.key_pressed(Key::E));
    ASSERT_EQ(after.touch_count(), 1);
    EXPECT_EQ(after.touches()[0].phase, TouchPhase::Ended) << "the tap's finger ends in the next frame";
    EXPECT_EQ(frame().touch_count(), 0);

    // Held, then let go and pressed again between two frames: the release comes first.
    input_.handle(mouse_button(SDL_MOUSEBUTTONDOWN, 10, 10));
    EXPECT_TRUE(frame().pointer_held());
    input_.handle(mouse_button(SDL_MOUSEBUTTONUP, 10, 10));
    input_.handle(mouse_button(SDL_MOUSEBUTTONDOWN, 30, 10));
    const Input& again = frame();
    EXPECT_TRUE(again.pointer_released());
    EXPECT_TRUE(again.pointer_pressed());
    EXPECT_TRUE(again.pointer_held());
    EXPECT_TRUE(again.pointer_release_first());
}

TEST_F(SdlInputTest, MouseMotionAndWheelAndTextCountOnce) {
    // Movement adds up within a frame while the position takes the last event: 3 + 2 window units
    // are 10 pixels, and the pointer ends at (24, 20).
    input_.handle(motion(10, 10, 3, -2));
    input_.handle(motion(12, 10, 2, 0));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "hé");
    input_.handle(text);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.5f;
    input_.handle(wheel);

    const Input& f = frame();
    EXPECT_FLOAT_EQ(f.axis_raw("Mouse X"), 10 * 0.1f);  // 5 window pixels, 10 drawable pixels
    // SDL counts y downwards, so -2 window units become 4 pixels up, and the axis reads 0.4.
    EXPECT_FLOAT_EQ(f.axis_raw("Mouse Y"), 4 * 0.1f);   // y up
    EXPECT_EQ(f.typed_text(), "hé");
    EXPECT_FLOAT_EQ(f.wheel(), 1.5f);
    EXPECT_EQ(f.pointer_position(), Vec2(24, 20));

    // Movement, text and wheel last for one frame. If they stayed, one turn of the wheel would
    // count again in each later frame.
    const Input& next = frame();
    EXPECT_EQ(next.axis_raw("Mouse X"), 0.0f);
    EXPECT_EQ(next.typed_text(), "");
    EXPECT_EQ(next.wheel(), 0.0f);
}

TEST_F(SdlInputTest, ArrowsAndWasdDriveTheRawAxes) {
    struct Case {
        SDL_Keycode code;
        const char* axis;
        float value;
    };
    for (const Case& c :
         {Case{SDLK_LEFT, "Horizontal", -1}, Case{SDLK_a, "Horizontal", -1}, Case{SDLK_RIGHT, "Horizontal", 1},
          Case{SDLK_d, "Horizontal", 1}, Case{SDLK_UP, "Vertical", 1}, Case{SDLK_w, "Vertical", 1},
          Case{SDLK_DOWN, "Vertical", -1}, Case{SDLK_s, "Vertical", -1}}) {
        SCOPED_TRACE(SDL_GetKeyName(c.code));
        // Each key is let go before the next goes down, so opposite keys never overlap. The axis
        // must reach its full value in the same frame, with no smoothing.
        input_.handle(key(SDL_KEYDOWN, c.code));
        EXPECT_EQ(frame().axis_raw(c.axis), c.value);
        input_.handle(key(SDL_KEYUP, c.code));
        EXPECT_EQ(frame().axis_raw(c.axis), 0.0f);
    }
}

// Every key a player may bind reaches the game as that key, whichever of a pair was pressed.
TEST_F(SdlInputTest, TheKeysAPlayerMayBindArriveByName) {
    struct Case {
        SDL_Keycode code;
        Key key;
    };
    for (const Case& c :
         {Case{SDLK_i, Key::I}, Case{SDLK_q, Key::Q}, Case{SDLK_z, Key::Z}, Case{SDLK_0, Key::Num0},
          Case{SDLK_7, Key::Num7}, Case{SDLK_F1, Key::F1}, Case{SDLK_F10, Key::F10}, Case{SDLK_LSHIFT, Key::Shift},
          Case{SDLK_RSHIFT, Key::Shift}, Case{SDLK_RCTRL, Key::Ctrl}, Case{SDLK_LALT, Key::Alt},
          Case{SDLK_MINUS, Key::Minus}, Case{SDLK_KP_MINUS, Key::Minus}, Case{SDLK_EQUALS, Key::Equals},
          Case{SDLK_KP_PLUS, Key::Equals}, Case{SDLK_SLASH, Key::Slash}, Case{SDLK_BACKQUOTE, Key::Grave},
          Case{SDLK_PAGEDOWN, Key::PageDown}, Case{SDLK_DELETE, Key::Delete}}) {
        SCOPED_TRACE(SDL_GetKeyName(c.code));
        // Several codes may stand for one key: left and right shift both give Key::Shift, and the
        // keypad's plus gives Key::Equals.
        input_.handle(key(SDL_KEYDOWN, c.code));
        EXPECT_TRUE(frame().key_pressed(c.key));
        input_.handle(key(SDL_KEYUP, c.code));
        EXPECT_FALSE(frame().key_held(c.key));
    }
    // A key the game has no name for is dropped, not taken for another.
    input_.handle(key(SDL_KEYDOWN, SDLK_CAPSLOCK));
    const Input& none = frame();
    // Goes through every key, since a wrong mapping could turn up under any of them.
    for (std::size_t k = 0; k < kKeyCount; ++k) EXPECT_FALSE(none.key_held(Key(k))) << key_name(Key(k));
}

TEST_F(SdlInputTest, FingersBecomeTouchesInPixelsWithStableIds) {
    input_.handle(finger(SDL_FINGERDOWN, 501, 0.25f, 0.5f));
    input_.handle(finger(SDL_FINGERDOWN, 502, 0.75f, 0.5f));
    const Input& two = frame();
    ASSERT_EQ(two.touch_count(), 2);
    // SDL's finger ids are arbitrary, so the game gets small numbers in order of arrival: 501
    // becomes 0 and 502 becomes 1. The place is scaled by the drawable size: 0.25 of 1280 is 320,
    // and 0.5 of 720 is 360.
    EXPECT_EQ(two.touches()[0].id, 0);
    EXPECT_EQ(two.touches()[0].position, Vec2(320, 360));
    EXPECT_EQ(two.touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(two.touches()[1].id, 1);

    input_.handle(finger(SDL_FINGERMOTION, 501, 0.3f, 0.5f));
    input_.handle(finger(SDL_FINGERUP, 502, 0.75f, 0.5f));
    const Input& moved = frame();
    const Touch* first = nullptr;
    // Looks the touch up by id, so the test does not depend on the order of the list now that the
    // other finger is lifting.
    for (const Touch& t : moved.touches()) {
        if (t.id == 0) first = &t;
    }
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->position.x, 384, 0.01);
    // From 0.25 to 0.3 of 1280 pixels is a move from 320 to 384, or 64.
    EXPECT_NEAR(first->delta.x, 64, 0.01);

    input_.handle(finger(SDL_FINGERUP, 501, 0.3f, 0.5f));
    // The lifted finger still shows in this frame, as Ended; only the next is free of touches.
    frame();
    EXPECT_EQ(frame().touch_count(), 0);
}

TEST_F(SdlInputTest, ReleaseAllDropsWhatWasHeldWhenFocusIsLost) {
    input_.handle(mouse_button(SDL_MOUSEBUTTONDOWN, 1, 1));
    input_.handle(key(SDL_KEYDOWN, SDLK_w));
    input_.handle(finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f));
    frame();
    // A window without focus may never be sent the key-up and button-up events, so what is held
    // has to be dropped without them.
    input_.release_all();
    const Input& f = frame();
    EXPECT_FALSE(f.pointer_held());
    EXPECT_EQ(f.axis_raw("Vertical"), 0.0f);
}

// Game controllers through SDL's virtual joysticks: a pad plugged in, pushed and pulled out as a
// real one would be, without hardware.
class SdlPadTest : public SdlInputTest {
protected:
    void SetUp() override {
        SdlInputTest::SetUp();
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            GTEST_SKIP() << "no SDL game controllers: " << SDL_GetError();
        drain();
    }
    void TearDown() override {
        // Goes down from the last index because each detach shifts the devices above it.
        for (int index = SDL_NumJoysticks() - 1; index >= 0; --index) {
            if (SDL_JoystickIsVirtual(index)) SDL_JoystickDetachVirtual(index);
        }
        drain();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // Plugs in a pad; its device index, or -1.
    int plug_in() {
        // The pad is only known to input_ once drain() has passed on SDL's event for the new
        // device.
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        drain();
        return index;
    }
    // Finds the joystick through the instance input_ is using, so set_axis and set_button act on
    // the pad in use even when a second is plugged in. A pad must be connected first.
    SDL_Joystick* pad() { return SDL_JoystickFromInstanceID(input_.pad_instance()); }
    void set_axis(int axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(pad(), axis, value);
        drain();
    }
    void set_button(int button, bool down) {
        SDL_JoystickSetVirtualButton(pad(), button, down ? 1 : 0);
        drain();
    }
    // Setting a virtual axis or button only stores the value. SDL_JoystickUpdate turns the change
    // into events, and the loop hands them to input_, so each helper that changes a pad ends with
    // this call.
    void drain() {
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) input_.handle(e);
    }
};

TEST_F(SdlPadTest, AxesAreScaledWithYUpAndButtonsGoByPlace) {
    ASSERT_GE(plug_in(), 0) << SDL_GetError();
    ASSERT_TRUE(input_.pad_connected());
    struct AxisCase {
        int axis;
        Sint16 raw;
        float PadState::*scalar;  // null: a stick component
        float Vec2::*component;
        bool left;
        float expected;
    };
    const AxisCase axes[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 16384, nullptr, &Vec2::x, true, 0.5f},
        {SDL_CONTROLLER_AXIS_LEFTY, -32768, nullptr, &Vec2::y, true, 1.0f},  // pushed away: up
        {SDL_CONTROLLER_AXIS_RIGHTX, -8192, nullptr, &Vec2::x, false, -0.25f},
        {SDL_CONTROLLER_AXIS_RIGHTY, 32767, nullptr, &Vec2::y, false, -1.0f},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, &PadState::right_trigger, nullptr, false, 1.0f},
        // A virtual trigger's own axis rests at -32768; SDL hands the controller 0..32767.
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, -26214, &PadState::left_trigger, nullptr, false, 0.1f},
    };
    for (const AxisCase& c : axes) {
        set_axis(c.axis, c.raw);
        const PadState& p = frame().pad();
        // A trigger is read straight from PadState through scalar; otherwise left picks the stick
        // and component its x or y. The left trigger's -26214 lies 6554 above rest, a tenth of the
        // full range, hence 0.1.
        const float got = c.scalar ? p.*c.scalar : (c.left ? p.left : p.right).*c.component;
        EXPECT_NEAR(got, c.expected, 1e-4f) << "axis " << c.axis;
        // Four decimals at most, as a recording writes them.
        EXPECT_FLOAT_EQ(got, float(std::round(double(got) * 10000.0) / 10000.0));
    }
    struct ButtonCase {
        int sdl;
        PadButton button;
    };
    const ButtonCase buttons[] = {
        {SDL_CONTROLLER_BUTTON_A, PadButton::South},
        {SDL_CONTROLLER_BUTTON_B, PadButton::East},
        {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
    };
    for (const ButtonCase& c : buttons) {
        // Press and release each get a frame of their own, so no button is still down when the
        // next case starts.
        set_button(c.sdl, true);
        EXPECT_TRUE(frame().pad_pressed(c.button)) << c.sdl;
        set_button(c.sdl, false);
        EXPECT_TRUE(frame().pad_released(c.button)) << c.sdl;
    }
}

TEST_F(SdlPadTest, PullingThePadOutMidWalkLetsGoAndTheNextPadTakesOver) {
    const int first = plug_in();
    ASSERT_GE(first, 0) << SDL_GetError();
    set_axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    set_button(SDL_CONTROLLER_BUTTON_A, true);
    EXPECT_EQ(frame().pad().left.y, 1.0f);

    const int second = plug_in();  // a second pad waits while the first is in use
    ASSERT_GE(second, 0);
    // Kept before the pad is pulled out, because device indices shift on removal while an instance
    // id stays with its pad.
    const int first_instance = input_.pad_instance();
    SDL_JoystickDetachVirtual(first);
    drain();
    const Input& after = frame();
    EXPECT_TRUE(after.pad().connected) << "the second pad took over";
    EXPECT_NE(input_.pad_instance(), first_instance);
    // The first pad went away with its stick pushed and a button down. That state must not pass to
    // the second pad, which is at rest.
    EXPECT_EQ(after.pad().left, Vec2(0.0f)) << "nothing the first pad held stays held";
    EXPECT_FALSE(after.pad().held(PadButton::South));

    // Only the second pad is meant to be left, and its index may have moved since it was plugged
    // in, so the last index is used.
    SDL_JoystickDetachVirtual(SDL_NumJoysticks() - 1);
    drain();
    EXPECT_FALSE(frame().pad().connected);
    ASSERT_GE(plug_in(), 0);
    set_axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    // 32767 of 32768 is 0.99997, which rounds to exactly 1 at four decimals, so an exact
    // comparison holds.
    EXPECT_EQ(frame().pad().left.x, 1.0f) << "a pad plugged in again works at once";
}

}  // namespace
}  // namespace vb::platform
