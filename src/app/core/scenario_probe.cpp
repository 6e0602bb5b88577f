/*
 * Answers questions about nodes and the main camera for scripted play, and can move that camera.
 * The functions keep no state: those that need the camera look it up on the call and report its
 * absence through an empty optional or an error text. screen_point chooses between two routes, the
 * clipped rectangle for a node under a canvas and the projected collider for the rest. aim_camera
 * is the one that changes the world.
 */
#include "app/core/scenario_probe.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/core/picture.h"
#include "engine/core/world.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/physics3d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_control.h"
#include "engine/ui/ui_rect.h"

namespace vb::app::probe {
namespace {

// Right and bottom edges are outside: at a width of 800, x = 799.5 is on screen and 800 is not.
bool on_screen(Vec2 p, Vec2 screen) { return p.x >= 0 && p.y >= 0 && p.x < screen.x && p.y < screen.y; }

ScreenPoint project_collider(World& world, const Node& node) {
    const auto centre = collider_centre(node);
    if (!centre) return {std::nullopt, "it is neither a UI element nor a node with a collider"};
    Camera* camera = Camera::main(world);
    if (!camera) return {std::nullopt, "there is no active camera to see its collider through"};
    const Vec3 s = camera->world_to_screen(*centre);
    // Depth comes first, because a point behind the camera can still project to a plausible pixel.
    if (s.z <= 0.0f) return {std::nullopt, "its collider's centre is behind the camera"};
    const Vec2 pixel{s.x, s.y};
    if (!on_screen(pixel, camera->screen_size())) return {std::nullopt, "its collider's centre is off screen"};
    return {pixel, ""};
}

// A node under a canvas is pointed at through its screen rectangle, clipped by scroll views.
ScreenPoint ui_point(World& world, const Node& node) {
    // Takes the centre of the part left after clipping: a 100 pixel high button with its top 60
    // scrolled away is hit 20 pixels into the remaining 40. ui_centre, by contrast, uses the whole
    // rectangle.
    const Rect visible = ui_screen_rect(node).intersect(ui_clip_rect(node));
    if (visible.w <= 0.0f || visible.h <= 0.0f) return {std::nullopt, "its rectangle is empty or scrolled out of view"};
    const Vec2 pixel = visible.centre();
    if (!on_screen(pixel, world.input().screen_size())) return {std::nullopt, "its rectangle's centre is off screen"};
    return {pixel, ""};
}

}  // namespace

std::optional<Vec2> ui_centre(const Node& node) {
    if (!Canvas::of(node)) return std::nullopt;
    return ui_screen_rect(node).centre();
}

std::optional<Vec3> collider_centre(const Node& node) {
    const auto* collider = node.get<BoxCollider>();
    if (!collider) return std::nullopt;
    return collider->world_box().center;
}

ScreenPoint screen_point(World& world, Node& node) {
    if (Canvas::of(node)) return ui_point(world, node);
    return project_collider(world, node);
}

std::optional<std::string> label_text(const Node& node) {
    // A shown label wins over a hidden one, so a field reads as its text, not its placeholder.
    const auto* label = node.get_in_children<TextLabel>(false);
    if (!label) label = node.get_in_children<TextLabel>(true);
    if (!label) return std::nullopt;
    return label->text();
}

std::optional<bool> interactable(const Node& node) {
    const auto* control = node.get<UiControl>();
    if (!control) return std::nullopt;
    return control->interactable();
}

// Does not test the screen bounds, so the pixel can lie outside the window.
std::optional<Vec2> project(World& world, const Vec3& point) {
    Camera* camera = Camera::main(world);
    if (!camera) return std::nullopt;
    const Vec3 s = camera->world_to_screen(point);
    if (s.z <= 0.0f) return std::nullopt;
    return Vec2(s.x, s.y);
}

std::optional<Ray> pointer_ray(World& world, Vec2 pixel) {
    Camera* camera = Camera::main(world);
    if (!camera) return std::nullopt;
    return camera->screen_ray(pixel);
}

std::optional<float> field_of_view(World& world) {
    Camera* camera = Camera::main(world);
    if (!camera) return std::nullopt;
    return camera->field_of_view();
}

std::optional<std::string> picture_name(const Node& node) {
    const auto* image = node.get<Image>();
    if (!image) return std::nullopt;
    return image->picture() ? image->picture()->name : std::string();
}

std::optional<Vec3> camera_position(World& world) {
    Camera* camera = Camera::main(world);
    if (!camera) return std::nullopt;
    return camera->node().position();
}

Aim aim_camera(World& world, const Vec3& target, float distance) {
    Camera* camera = Camera::main(world);
    if (!camera) return {std::nullopt, "there is no active camera to aim"};
    Node& eye_node = camera->node();
    Vec3 direction = target - eye_node.position();
    const float length = glm::length(direction);
    // A camera already at the target has no direction to it; it keeps its own forward, which
    // avoids dividing by zero.
    direction = length > 1e-4f ? direction / length : eye_node.forward();
    // With the camera at the origin, target (10, 0, 0) and distance 4, the direction is (1, 0, 0),
    // the eye lands at (6, 0, 0) and yaw is 90.
    const Vec3 eye = target - direction * distance;
    const float yaw = glm::degrees(std::atan2(direction.x, direction.z));
    // The clamp guards asin against a length rounded just above 1. Looking up gives a negative
    // pitch: direction.y = 0.5 yields -30.
    const float pitch = glm::degrees(-std::asin(glm::clamp(direction.y, -1.0f, 1.0f)));
    eye_node.set_position(eye);
    eye_node.set_euler({pitch, yaw, 0.0f});
    return {eye, ""};
}

}  // namespace vb::app::probe
