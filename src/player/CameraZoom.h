#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace vb {
class Bindings;
class Camera;
}  // namespace vb

// Two-finger pinch on the main camera's field of view, while enabled (the open bench). On a
// desktop the mouse wheel and the zoom keys stand in for the pinch.
class CameraZoom : public vb::Behaviour {
public:
    vb::Ref<vb::Camera> cam;
    float zoomSpeed = 10.0f;  // degrees of field of view per pixel of pinch change
    float minFOV = 15.0f;
    float maxFOV = 90.0f;
    // Pixels of pinch that one wheel notch counts as; 0 turns the wheel off.
    float wheelPinchPixels = 40.0f;
    // Wheel notches a second that a held zoom key counts as.
    float keyNotchesPerSecond = 6.0f;

protected:
    void on_created() override;
    void on_frame() override;

private:
    void change_view(float pinchPixels);
};

// What scripts may reach of CameraZoom (CameraZoom_bindings.cpp).
void bind_CameraZoom(vb::Bindings& bindings);
