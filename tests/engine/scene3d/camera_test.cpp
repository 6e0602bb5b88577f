/*
 * Checks that the camera's conversions agree with one another: pixel to ray, world point to pixel,
 * and the view and projection matrices. The fixture sets a screen size, steps the world so that it
 * takes effect, then poses the camera; the parameterised tests run for a landscape and a portrait
 * screen. Pixels count from the top left with y down, while normalised device space has y up, so y
 * is flipped when the two are compared. A separate test covers how the main camera is chosen by
 * tag and active state.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/mesh.h"

using namespace vb;

namespace {

class CameraTest : public ::testing::TestWithParam<Vec2> {
protected:
    void SetUp() override {
        w.scripted_input().set_screen_size(GetParam());
        w.step(1.0 / 60.0);  // the screen size reaches the input at the next stamp
        node.set_position({1.0f, 2.0f, -3.0f});
        // Turned about two axes and moved off the origin, so that a swapped or negated axis
        // changes the results.
        node.set_euler({20.0f, 35.0f, 0.0f});
    }
    World w;
    Node& node = w.create_node("Camera");
    Camera& camera = node.add<Camera>(60.0f, 0.1f, 100.0f);
};

}  // namespace

TEST_P(CameraTest, ScreenRayAndWorldToScreenAgree) {
    const Vec2 size = GetParam();
    const Vec2 pixels[] = {{0.0f, 0.0f},
                           {size.x * 0.5f, size.y * 0.5f},
                           {size.x - 1.0f, 3.0f},
                           {17.0f, size.y - 5.0f},
                           {size.x * 0.8f, size.y * 0.3f}};
    for (const Vec2& px : pixels) {
        const Ray ray = camera.screen_ray(px);
        // Points along one ray must land on the same pixel whatever their distance; these lie
        // between the near plane at 0.1 and the far plane at 100.
        for (float distance : {0.5f, 4.0f, 40.0f}) {
            const Vec3 back = camera.world_to_screen(ray.point_at(distance));
            EXPECT_NEAR(back.x, px.x, 0.05f) << "pixel " << px.x << "," << px.y << " at " << distance;
            EXPECT_NEAR(back.y, px.y, 0.05f) << "pixel " << px.x << "," << px.y << " at " << distance;
            EXPECT_GT(back.z, 0.0f);
        }
    }
}

TEST_P(CameraTest, ScreenIsTopLeftWithRightAndUpWhereTheyLook) {
    const Vec2 size = GetParam();
    const Vec3 ahead = node.position() + node.forward() * 5.0f;
    const Vec3 centre = camera.world_to_screen(ahead);
    EXPECT_NEAR(centre.x, size.x * 0.5f, 0.01f);
    EXPECT_NEAR(centre.y, size.y * 0.5f, 0.01f);
    EXPECT_NEAR(centre.z, 5.0f, 1e-4f) << "depth is world units along forward";
    EXPECT_GT(camera.world_to_screen(ahead + node.right()).x, centre.x);
    EXPECT_LT(camera.world_to_screen(ahead + node.up()).y, centre.y) << "up is toward the top row";
    EXPECT_LT(camera.world_to_screen(node.position() - node.forward()).z, 0.0f) << "behind is flagged";
}

TEST_P(CameraTest, MatricesProjectLikeWorldToScreen) {
    const Vec2 size = GetParam();
    const Vec3 p = node.position() + node.forward() * 3.0f + node.right() * 0.7f - node.up() * 0.4f;
    // Column vectors, so the view matrix applies first and the projection second.
    const Vec4 clip = camera.projection_matrix() * camera.view_matrix() * Vec4(p, 1.0f);
    const Vec3 ndc = Vec3(clip) / clip.w;
    EXPECT_GT(ndc.z, -1.0f);
    EXPECT_LT(ndc.z, 1.0f) << "inside the GL depth range";
    const Vec3 screen = camera.world_to_screen(p);
    EXPECT_NEAR((ndc.x + 1.0f) * 0.5f * size.x, screen.x, 0.01f);
    // y is flipped because ndc.y = 1 is the top row: on a 720-high screen, ndc.y = 0.5 gives 0.5 *
    // 0.5 * 720 = 180.
    EXPECT_NEAR((1.0f - ndc.y) * 0.5f * size.y, screen.y, 0.01f);
    EXPECT_NEAR(camera.aspect(), size.x / size.y, 1e-5f);
}

TEST_P(CameraTest, FrontFacesComeOutCounterClockwise) {
    // A box in front of the camera: every triangle facing the camera must be counter-clockwise
    // in normalised device space (y up), the GL front-face default.
    const auto box = Mesh::box(Vec3(1.0f));
    const Vec3 at = node.position() + node.forward() * 4.0f;
    const Mat4 mvp = camera.projection_matrix() * camera.view_matrix();
    int facing = 0;
    for (std::size_t i = 0; i < box->indices.size(); i += 3) {
        Vec2 s[3];
        for (int k = 0; k < 3; ++k) {
            const Vec4 c = mvp * Vec4(at + box->positions[box->indices[i + k]], 1.0f);
            s[k] = Vec2(c) / c.w;
        }
        const Vec3 n = box->normals[box->indices[i]];
        // The box is moved but not turned, so its mesh normals hold in world space. A positive dot
        // product means the face looks toward the camera.
        const bool towards = glm::dot(n, node.position() - (at + box->positions[box->indices[i]])) > 0.0f;
        // Twice the signed area, positive for counter-clockwise order with y up: (0,0), (1,0),
        // (0,1) gives 1.
        const float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
        if (towards) {
            ++facing;
            EXPECT_GT(area, 0.0f) << "triangle " << i / 3;
        } else {
            EXPECT_LT(area, 0.0f) << "triangle " << i / 3;
        }
    }
    // A visible face has two triangles; without this check the loop could pass having seen no
    // front face.
    EXPECT_GE(facing, 2);
}

INSTANTIATE_TEST_SUITE_P(Aspects, CameraTest, ::testing::Values(Vec2(1280.0f, 720.0f), Vec2(720.0f, 1600.0f)));

TEST(CameraMain, PrefersTheTaggedActiveCamera) {
    World w;
    EXPECT_EQ(Camera::main(w), nullptr);
    Node& first = w.create_node("First");
    Camera& a = first.add<Camera>();
    EXPECT_EQ(Camera::main(w), &a) << "no tag: the first camera";
    Node& tagged = w.create_node("Tagged");
    tagged.set_tag("MainCamera");
    Camera& b = tagged.add<Camera>();
    EXPECT_EQ(Camera::main(w), &b);
    tagged.set_active(false);
    EXPECT_EQ(Camera::main(w), &a);
    tagged.set_active(true);
    w.destroy(tagged);
    // The destruction is carried out by this step, after which the choice falls back to the
    // untagged camera.
    w.step(1.0 / 60.0);
    EXPECT_EQ(Camera::main(w), &a);
}
