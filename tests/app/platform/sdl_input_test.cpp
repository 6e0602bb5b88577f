#include "app/platform/sdl_input.h"

#include <gtest/gtest.h>

#include <SDL.h>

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
    void SetUp() override { input_.set_sizes(640, 360, 1280, 720); }  // a 2x high-density screen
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
    EXPECT_TRUE(frame().pointer_held());
    EXPECT_FALSE(stamped_.pointer_pressed());

    input_.handle(mouse_button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
    input_.handle(mouse_button(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_RIGHT));
    EXPECT_TRUE(frame().pointer_held()) << "the right button released the pointer";
    input_.handle(mouse_button(SDL_MOUSEBUTTONUP, 120, 60));
    EXPECT_TRUE(frame().pointer_released());
}

TEST_F(SdlInputTest, MouseMotionAndWheelAndTextCountOnce) {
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
    EXPECT_FLOAT_EQ(f.axis_raw("Mouse Y"), 4 * 0.1f);   // y up
    EXPECT_EQ(f.typed_text(), "hé");
    EXPECT_FLOAT_EQ(f.wheel(), 1.5f);
    EXPECT_EQ(f.pointer_position(), Vec2(24, 20));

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
    for (const Case& c : {Case{SDLK_LEFT, "Horizontal", -1}, Case{SDLK_a, "Horizontal", -1},
                          Case{SDLK_RIGHT, "Horizontal", 1}, Case{SDLK_d, "Horizontal", 1},
                          Case{SDLK_UP, "Vertical", 1}, Case{SDLK_w, "Vertical", 1}, Case{SDLK_DOWN, "Vertical", -1},
                          Case{SDLK_s, "Vertical", -1}}) {
        SCOPED_TRACE(SDL_GetKeyName(c.code));
        input_.handle(key(SDL_KEYDOWN, c.code));
        EXPECT_EQ(frame().axis_raw(c.axis), c.value);
        input_.handle(key(SDL_KEYUP, c.code));
        EXPECT_EQ(frame().axis_raw(c.axis), 0.0f);
    }
}

TEST_F(SdlInputTest, FingersBecomeTouchesInPixelsWithStableIds) {
    input_.handle(finger(SDL_FINGERDOWN, 501, 0.25f, 0.5f));
    input_.handle(finger(SDL_FINGERDOWN, 502, 0.75f, 0.5f));
    const Input& two = frame();
    ASSERT_EQ(two.touch_count(), 2);
    EXPECT_EQ(two.touches()[0].id, 0);
    EXPECT_EQ(two.touches()[0].position, Vec2(320, 360));
    EXPECT_EQ(two.touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(two.touches()[1].id, 1);

    input_.handle(finger(SDL_FINGERMOTION, 501, 0.3f, 0.5f));
    input_.handle(finger(SDL_FINGERUP, 502, 0.75f, 0.5f));
    const Input& moved = frame();
    const Touch* first = nullptr;
    for (const Touch& t : moved.touches()) {
        if (t.id == 0) first = &t;
    }
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->position.x, 384, 0.01);
    EXPECT_NEAR(first->delta.x, 64, 0.01);

    input_.handle(finger(SDL_FINGERUP, 501, 0.3f, 0.5f));
    frame();
    EXPECT_EQ(frame().touch_count(), 0);
}

TEST_F(SdlInputTest, ReleaseAllDropsWhatWasHeldWhenFocusIsLost) {
    input_.handle(mouse_button(SDL_MOUSEBUTTONDOWN, 1, 1));
    input_.handle(key(SDL_KEYDOWN, SDLK_w));
    input_.handle(finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f));
    frame();
    input_.release_all();
    const Input& f = frame();
    EXPECT_FALSE(f.pointer_held());
    EXPECT_EQ(f.axis_raw("Vertical"), 0.0f);
}

}  // namespace
}  // namespace vb::platform
