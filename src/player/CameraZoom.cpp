/*
 * Turns a two-finger pinch, or the wheel and zoom keys while no finger is down, into a change of
 * the camera's field of view. Both routes hand change_view an amount in pinch pixels, so the same
 * zoomSpeed and limits apply to them.
 */
#include "player/CameraZoom.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/scene3d/camera.h"

void CameraZoom::on_created() {
    cam = node().get<vb::Camera>();
    if (!cam) cam = vb::Camera::main(world());
}

void CameraZoom::on_frame() {
    const vb::Input& in = world().input();
    int down = 0;
    const vb::Touch* fingers[2] = {nullptr, nullptr};
    for (const vb::Touch& t : in.touches()) {
        if (t.phase == vb::TouchPhase::Ended || t.phase == vb::TouchPhase::Canceled) continue;
        if (down < 2) fingers[down] = &t;
        // Counting goes on past two, so a third finger stops the pinch.
        ++down;
    }
    if (down == 2) {
        const vb::Vec2 p0 = fingers[0]->position, p1 = fingers[1]->position;
        // Position less delta is where each finger was: 100 pixels apart before and 110 now gives
        // -10, which narrows the view.
        const float before = glm::distance(p0 - fingers[0]->delta, p1 - fingers[1]->delta);
        const float now = glm::distance(p0, p1);
        change_view(before - now);
    } else if (down == 0) {
        // Wheel up zooms in, like spreading the fingers.
        const float keys = float(in.action_held(vb::Action::ZoomIn)) - float(in.action_held(vb::Action::ZoomOut));
        const float notches = in.wheel() + keys * keyNotchesPerSecond * world().time().delta();
        if (notches != 0.0f) change_view(-notches * wheelPinchPixels);
    }
}

void CameraZoom::change_view(float pinchPixels) {
    vb::Camera* camera = cam.get();
    if (!camera) return;
    camera->set_field_of_view(std::clamp(camera->field_of_view() + pinchPixels * zoomSpeed, minFOV, maxFOV));
}
