#include <gtest/gtest.h>

#include "player/CameraZoom.h"
#include "player_fixture.h"

namespace {

using player_test::WorldFixture;

class CameraZoomTest : public WorldFixture {
protected:
    CameraZoomTest() : zoom(cameraNode->add<CameraZoom>()) {}

    // Puts `fingers` fingers down 100 px apart around the screen centre, then moves the first
    // two so that their distance changes by `change` pixels in one frame.
    void pinch(int fingers, float change) {
        for (int id = 0; id < fingers; ++id) input().touch_down(id, {540.0f + 100.0f * id, 360.0f});
        frames(1);
        if (fingers >= 1) input().touch_move(0, {540.0f - change * 0.5f, 360.0f});
        if (fingers >= 2) input().touch_move(1, {640.0f + change * 0.5f, 360.0f});
        frames(1);
    }

    CameraZoom& zoom;
};

struct PinchCase {
    int fingers;
    float zoomSpeed;
    float change;  // spread (+) or pinch (-) in pixels
    float expectedFov;
};

TEST_F(CameraZoomTest, OnlyTwoFingersChangeTheFieldOfViewWithinItsLimits) {
    const PinchCase cases[] = {
        {1, 0.1f, 40.0f, 65.0f},    // one finger never zooms
        {3, 0.1f, 40.0f, 65.0f},    // nor do three
        {2, 0.1f, 40.0f, 61.0f},    // spreading narrows the view
        {2, 0.1f, -40.0f, 69.0f},   // pinching widens it
        {2, 10.0f, 40.0f, 15.0f},   // the default speed runs into the lower limit at once
        {2, 10.0f, -40.0f, 90.0f},  // and into the upper one
    };
    for (const PinchCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fingers << " fingers, speed " << c.zoomSpeed << ", change " << c.change);
        camera->set_field_of_view(65.0f);
        zoom.zoomSpeed = c.zoomSpeed;
        pinch(c.fingers, c.change);
        EXPECT_NEAR(camera->field_of_view(), c.expectedFov, 1e-3f);
        for (int id = 0; id < 3; ++id) input().touch_up(id);
        frames(2);
    }
}

TEST_F(CameraZoomTest, DisabledZoomLeavesTheViewAlone) {
    zoom.zoomSpeed = 0.1f;
    zoom.set_enabled(false);
    pinch(2, 40.0f);
    EXPECT_FLOAT_EQ(camera->field_of_view(), 65.0f);
}

TEST_F(CameraZoomTest, WheelStandsInForAPinchOnTheDesktop) {
    zoom.zoomSpeed = 0.1f;
    input().scroll(1.0f);  // one notch up: zoom in
    frames(1);
    const float afterNotch = 65.0f - zoom.wheelPinchPixels * 0.1f;
    EXPECT_NEAR(camera->field_of_view(), afterNotch, 1e-3f);
    frames(1);  // a notch counts once, not every frame after it
    EXPECT_NEAR(camera->field_of_view(), afterNotch, 1e-3f);
    input().scroll(-100.0f);
    frames(1);
    EXPECT_FLOAT_EQ(camera->field_of_view(), zoom.maxFOV);
}

}  // namespace
