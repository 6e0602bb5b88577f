/*
 * Derives view and projection matrices from a camera's node and lens settings, and converts
 * between world points and pixels. Both directions use the same screen size, aspect and vertical
 * field of view, so a ray through a pixel meets the points drawn there. Enabled cameras enter
 * themselves in a list kept by their world, from which main() picks one.
 */
#include "engine/scene3d/camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world.h"

namespace vb {

namespace {

// The cameras that are live (enabled on an active node), in the order they came alive.
class LiveCameras : public Service {
public:
    // Raw pointers, valid because on_disabled() takes a camera out again.
    std::vector<Camera*> cameras;
};

}  // namespace

Camera::Camera(float field_of_view, float near_clip, float far_clip)
    : field_of_view_(field_of_view), near_(near_clip), far_(far_clip) {}

void Camera::set_clip_planes(float near_clip, float far_clip) {
    near_ = near_clip;
    far_ = far_clip;
}

Vec2 Camera::screen_size() const {
    const Vec2 s = world().input().screen_size();
    // At least one pixel each way, so the divisions in aspect() and screen_ray() never meet a
    // zero.
    return {std::max(s.x, 1.0f), std::max(s.y, 1.0f)};
}

float Camera::aspect() const {
    const Vec2 s = screen_size();
    return s.x / s.y;
}

Mat4 Camera::view_matrix() const {
    // The conjugate equals the inverse only for a unit quaternion. The node's scale plays no part.
    const Mat4 inverse_rotation = glm::mat4_cast(glm::conjugate(node().rotation()));
    const Mat4 inverse_translation = glm::translate(Mat4(1.0f), -node().position());
    // The camera looks along +z, while the right-handed projection expects -z in front.
    const Mat4 mirror_z = glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f));
    return mirror_z * inverse_rotation * inverse_translation;
}

float Camera::vertical_field_of_view() const {
    const float a = aspect();
    if (a >= kReferenceAspect) return field_of_view_;
    // On a screen narrower than the reference the vertical angle grows so that the horizontal one
    // stays the same. At half the reference aspect, 60 degrees become about 98.
    const float tan_half = std::tan(glm::radians(field_of_view_) * 0.5f) * kReferenceAspect / a;
    return glm::degrees(2.0f * std::atan(tan_half));
}

Mat4 Camera::projection_matrix() const {
    return glm::perspectiveRH_NO(glm::radians(vertical_field_of_view()), aspect(), near_, far_);
}

Vec3 Camera::world_to_screen(const Vec3& world_point) const {
    const Vec2 size = screen_size();
    const Vec4 clip = projection_matrix() * view_matrix() * Vec4(world_point, 1.0f);
    const float depth = glm::dot(world_point - node().position(), node().forward());
    // A point in the camera's own plane has no pixel. Points behind the camera do get one, so
    // callers have to check that depth is positive.
    if (std::abs(clip.w) < 1e-12f) return {0.0f, 0.0f, depth};
    const Vec2 ndc = Vec2(clip) / clip.w;
    return {(ndc.x + 1.0f) * 0.5f * size.x, (1.0f - ndc.y) * 0.5f * size.y, depth};
}

Ray Camera::screen_ray(Vec2 pixel) const {
    const Vec2 size = screen_size();
    const Vec2 ndc(pixel.x / size.x * 2.0f - 1.0f, 1.0f - pixel.y / size.y * 2.0f);
    const float tan_half = std::tan(glm::radians(vertical_field_of_view()) * 0.5f);
    const Vec3 local(ndc.x * tan_half * aspect(), ndc.y * tan_half, 1.0f);
    const Vec3 through = node().rotation() * local;  // reaches depth 1 along forward
    // The direction is scaled before it is normalized: with depth 1 along forward, multiplying by
    // near_ starts the ray exactly on the near plane.
    return Ray{node().position() + through * near_, glm::normalize(through)};
}

Camera* Camera::main(World& world) {
    auto* live = world.find_service<LiveCameras>();
    if (!live || live->cameras.empty()) return nullptr;
    for (Camera* c : live->cameras) {
        // The first live camera with the tag wins; without one, the camera enabled earliest is
        // used.
        if (c->node().tag() == "MainCamera") return c;
    }
    return live->cameras.front();
}

void Camera::on_enabled() { world().service<LiveCameras>().cameras.push_back(this); }

void Camera::on_disabled() {
    if (auto* live = world().find_service<LiveCameras>()) std::erase(live->cameras, this);
}

}  // namespace vb
