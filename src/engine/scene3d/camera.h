#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/scene3d/geometry.h"

namespace vb {

class World;

// A perspective camera looking along its node's forward (+z). Position and rotation come from
// the node; its scale is ignored.
//
// The world is left-handed (y up, +z forward, +x right) while GL clip space expects a
// right-handed eye space looking down -z. view_matrix() therefore mirrors z after the inverse
// camera pose: eye = diag(1, 1, -1) * inverse(pose). projection_matrix() is the standard GL
// perspective (depth -1..1). The mirror flips triangle winding: meshes from Mesh are wound so
// that front faces come out counter-clockwise on screen, the GL default.
class Camera : public Behaviour {
public:
    explicit Camera(float field_of_view = 60.0f, float near_clip = 0.1f, float far_clip = 200.0f);

    // Vertical field of view in degrees on a 16:9 screen. A narrower screen keeps the width of
    // that view and sees more above and below, so a 4:3 window shows what a 16:9 one does; a
    // wider screen keeps the height and sees more at the sides.
    float field_of_view() const { return field_of_view_; }
    // The vertical field of view in degrees on the world's screen now.
    float vertical_field_of_view() const;
    static constexpr float kReferenceAspect = 16.0f / 9.0f;
    void set_field_of_view(float degrees) { field_of_view_ = degrees; }
    float near_clip() const { return near_; }
    float far_clip() const { return far_; }
    void set_clip_planes(float near_clip, float far_clip);
    // Width over height of the world's screen.
    float aspect() const;
    Vec2 screen_size() const;

    Mat4 view_matrix() const;
    Mat4 projection_matrix() const;

    // Pixels with a top-left origin; z is the depth in world units along the camera's forward.
    // z <= 0 flags a point at or behind the camera, whose x and y mean nothing.
    Vec3 world_to_screen(const Vec3& world) const;
    // The ray from the near plane through a pixel (top-left origin), unit direction.
    Ray screen_ray(Vec2 pixel) const;

    // The active camera tagged "MainCamera", else the first active camera; null when none.
    static Camera* main(World& world);

protected:
    void on_enabled() override;
    void on_disabled() override;

private:
    float field_of_view_;
    float near_;
    float far_;
};

}  // namespace vb
