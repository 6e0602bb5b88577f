/*
 * Registers CameraZoom for scripts by name, together with its cam field.
 */
#include "player/CameraZoom.h"

#include "engine/core/bindings.h"
#include "engine/scene3d/camera.h"

void bind_CameraZoom(vb::Bindings& bindings) {
    bindings.bind_class<CameraZoom>("CameraZoom").field("cam", &CameraZoom::cam);
}
