// The renderer starts with what a frame of UI needs: the 3D scene's shaders are built a step a
// frame after the first one (the frames of a loading screen), or all at once by the first frame
// that draws a scene, which then looks as it always did.
#include <gtest/gtest.h>

#include "engine/scene3d/camera.h"
#include "engine/scene3d/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "render_fixture.h"

namespace vb::render::testing {
namespace {

class StartUpTest : public RenderTest {};

TEST_F(StartUpTest, TheSceneShadersWaitForTheFramesAfterTheFirstAndAreReadyAFewFramesOn) {
    Node& canvas = world_.create_node("Canvas");
    canvas.add<Canvas>();
    Node& panel = canvas.add_child("Panel");
    panel.add<UiRect>().place({0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 200.0f});
    panel.add<Image>(Vec4(0.9f, 0.3f, 0.1f, 1.0f));
    world_.scripted_input().set_screen_size({float(kWidth), float(kHeight)});

    FrameDrawer fresh;
    std::string error;
    ASSERT_TRUE(fresh.init(&error)) << error;
    EXPECT_FALSE(fresh.renderer().scene_prepared()) << "the renderer built the scene's shaders at start";
    world_.step(1.0 / 60.0);
    fresh.draw(world_, kWidth, kHeight);
    fresh.present(kWidth, kHeight);
    EXPECT_FALSE(fresh.renderer().scene_prepared()) << "the first frame, all UI, built the scene's shaders";
    int frames = 1;
    while (!fresh.renderer().scene_prepared() && frames < 20) {
        world_.step(1.0 / 60.0);
        fresh.draw(world_, kWidth, kHeight);
        fresh.present(kWidth, kHeight);
        ++frames;
    }
    EXPECT_TRUE(fresh.renderer().scene_prepared()) << "the later frames never finished the start-up";
    EXPECT_GT(frames, 3) << "the start-up was not spread over frames";
    // The UI looked the same all along.
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    fresh.read_pixels(px, w, h);
    const std::size_t centre = (std::size_t(h / 2) * std::size_t(w) + std::size_t(w / 2)) * 4;
    EXPECT_GT(px[centre], 200);
    EXPECT_LT(px[centre + 2], 60);
}

TEST_F(StartUpTest, AFirstFrameWithASceneBuildsWhatIsLeftAndDrawsIt) {
    Node& cam = world_.create_node("Main Camera");
    cam.set_position({0, 0, -4});
    cam.add<Camera>(60.0f, 0.1f, 100.0f);
    Node& box = world_.create_node("Box");
    box.add<MeshRenderer>(Mesh::box(Vec3(1.5f)), Material::create("Unlit", {0.1f, 0.9f, 0.2f, 1}));
    world_.scripted_input().set_screen_size({float(kWidth), float(kHeight)});
    world_.step(1.0 / 60.0);

    FrameDrawer fresh;
    std::string error;
    ASSERT_TRUE(fresh.init(&error)) << error;
    fresh.draw(world_, kWidth, kHeight);
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    fresh.read_pixels(px, w, h);
    EXPECT_TRUE(fresh.renderer().scene_prepared());
    const std::size_t centre = (std::size_t(h / 2) * std::size_t(w) + std::size_t(w / 2)) * 4;
    EXPECT_GT(px[centre + 1], 150) << "the box is not drawn on the scene's first frame";
    EXPECT_LT(px[centre], 80);
}

}  // namespace
}  // namespace vb::render::testing
