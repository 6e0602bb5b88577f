#pragma once
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/scene3d/geometry.h"

namespace vb {
class Node;
class World;
}  // namespace vb

// What the scenario runner reads off the engine, as a player would see it: where a node is on
// screen, the text it shows, whether its control reacts. Kept apart from the commands so that
// the runner's script logic knows no widget or collider type.
namespace vb::app::probe {

// The pixel (top-left origin) a click on `node` lands on: the centre of a UI element's screen
// rectangle, or the projected centre of a 3D node's collider. `error` when there is none or it
// is off screen.
struct ScreenPoint {
    std::optional<Vec2> pixel;
    std::string error;
};
ScreenPoint screen_point(World& world, Node& node);

// The centre of a UI element's screen rectangle (pixels, top-left origin); none for a node that
// is not under a canvas.
std::optional<Vec2> ui_centre(const Node& node);

// The world centre of the node's box collider.
std::optional<Vec3> collider_centre(const Node& node);

// The text of the label on the node, or of the first label below it: the first shown one, else
// the first hidden one (a hidden panel's text can still be checked).
std::optional<std::string> label_text(const Node& node);

// The interactable flag of the control (button, toggle, slider ...) on the node; none when it
// holds no control.
std::optional<bool> interactable(const Node& node);

// Where a world point shows on screen through the main camera (pixels, top-left origin); none
// when there is no camera or the point is behind it.
std::optional<Vec2> project(World& world, const Vec3& point);
// The pointer's ray through a pixel, from the main camera; none without a camera.
std::optional<Ray> pointer_ray(World& world, Vec2 pixel);
// The main camera's vertical field of view in degrees; none without a camera.
std::optional<float> field_of_view(World& world);
// The name of the picture the image on the node shows; none without an image, empty text when
// it shows no picture.
std::optional<std::string> picture_name(const Node& node);

// The camera's world position; none without a camera.
std::optional<Vec3> camera_position(World& world);

// Puts the main camera `distance` in front of `target`, looking straight at it, coming from
// where the camera stands now. Returns the eye position, or an error text.
struct Aim {
    std::optional<Vec3> eye;
    std::string error;
};
Aim aim_camera(World& world, const Vec3& target, float distance);

}  // namespace vb::app::probe
