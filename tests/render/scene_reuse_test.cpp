// A still 3D scene behind the UI is drawn once and copied back while nothing in it changes; any
// change to what it is made of draws it again. Each frame is checked against a renderer of its
// own that draws the same records from scratch, so a stale copy shows as different pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/picture.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/mesh.h"
#include "engine/scene3d/mesh_renderer.h"
#include "engine/scene3d/post_processing.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "render/renderer.h"
#include "render_fixture.h"

namespace vb::render::testing {
namespace {

// Everything a frame of the test scene is made from.
struct State {
    int width = 320, height = 240;
    Vec3 eye{0.0f, 1.5f, -4.0f};
    Vec3 box{0.0f, 0.5f, 0.0f};
    Vec4 colour{0.3f, 0.5f, 0.8f, 1.0f};
    Vec3 emission{0.6f, 0.5f, 0.2f};  // bright enough to glow
    Vec3 light_colour{0.85f, 0.82f, 0.78f};
    bool glow = true;
    std::uint8_t picture_red = 200;
    Vec4 panel{20.0f, 150.0f, 120.0f, 60.0f};  // a solid UI rectangle over part of the scene
    bool with_small = false;                   // a small box, as a light blinking somewhere
    Vec3 small{0.0f, 0.5f, 0.0f};
    Vec4 small_colour{0.9f, 0.9f, 0.2f, 1.0f};
};

// Pixels that differ between two frames (all of them when the sizes do).
std::size_t differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    if (a.size() != b.size()) return std::max(a.size(), b.size()) / 4;
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.size(); i += 4) n += !std::equal(&a[i], &a[i] + 4, &b[i]);
    return n;
}

class SceneReuseTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped()) return;
        picture_.name = "Boards";
        picture_.width = picture_.height = 16;
        box_ = Mesh::box(Vec3(1.0f));
        floor_ = Mesh::box(Vec3(6.0f, 0.1f, 6.0f));
        small_ = Mesh::box(Vec3(0.2f));
    }

    std::unique_ptr<Renderer> make_renderer() {
        auto r = std::make_unique<Renderer>();
        std::string error;
        EXPECT_TRUE(r->init(&error)) << error;
        return r;
    }

    // The records of the state, with `r`'s own meshes and textures.
    void records(Renderer& r, const State& s, SceneFrame& scene, std::vector<UiDraw>& ui) {
        if (picture_.rgba.empty() || painted_red_ != s.picture_red) {
            picture_.rgba.assign(16 * 16 * 4, 255);
            for (std::size_t i = 0; i < picture_.rgba.size(); i += 4) {
                picture_.rgba[i] = (i / 4) % 3 == 0 ? s.picture_red : 90;
            }
            painted_red_ = s.picture_red;
            ++picture_.version;
        }
        scene.clear();
        scene.has_camera = true;
        scene.view = glm::lookAt(s.eye, Vec3(0.0f, 0.3f, 0.0f), Vec3(0.0f, 1.0f, 0.0f));
        scene.projection = glm::perspective(glm::radians(60.0f), float(s.width) / float(s.height), 0.1f, 50.0f);
        scene.camera_position = s.eye;
        scene.light_colour = s.light_colour;
        scene.bloom = s.glow;
        scene.bloom_threshold = 0.6f;
        SceneDraw floor;
        floor.mesh = r.meshes().get(*floor_);
        floor.texture = r.textures().get(picture_);
        floor.model = glm::translate(Mat4(1.0f), Vec3(0.0f, -0.05f, 0.0f));
        floor.solid = 1;
        scene.draws.push_back(floor);
        SceneDraw box;
        box.mesh = r.meshes().get(*box_);
        box.model = glm::translate(Mat4(1.0f), s.box);
        box.colour = s.colour;
        box.emission = s.emission;
        box.solid = 1;
        scene.draws.push_back(box);
        if (s.with_small) {
            SceneDraw small = box;
            small.mesh = r.meshes().get(*small_);
            small.model = glm::translate(Mat4(1.0f), s.small);
            small.colour = s.small_colour;
            small.emission = Vec3(0.0f);
            scene.draws.push_back(small);
        }
        ui.clear();
        UiDraw panel;
        panel.rect = s.panel;
        panel.colour = {0.1f, 0.1f, 0.15f, 1.0f};
        panel.covers = true;
        ui.push_back(panel);
        UiDraw label = panel;
        label.rect = {s.panel.x + 10.0f, s.panel.y + 10.0f, 40.0f, 20.0f};
        label.colour = {1.0f, 0.8f, 0.2f, 0.7f};
        label.covers = false;
        ui.push_back(label);
    }

    std::vector<std::uint8_t> frame(Renderer& r, const State& s) {
        records(r, s, scene_, ui_);
        r.render(scene_, ui_, s.width, s.height);
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        r.read_pixels(rgba, w, h);
        EXPECT_EQ(w, s.width);
        EXPECT_EQ(h, s.height);
        return rgba;
    }

    Picture picture_;
    int painted_red_ = -1;
    std::shared_ptr<const Mesh> box_, floor_, small_;
    SceneFrame scene_;
    std::vector<UiDraw> ui_;
};

TEST_F(SceneReuseTest, StillSceneIsCopiedBackAndEveryChangeDrawsItAgain) {
    struct Case {
        const char* what;
        std::function<void(State&)> change;
    };
    const Case cases[] = {
        {"a moved box", [](State& s) { s.box.x += 0.4f; }},
        {"a changed colour",
         [](State& s) {
             s.colour = {0.8f, 0.3f, 0.2f, 1.0f};
         }},
        {"a changed emission",
         [](State& s) {
             s.emission = {1.0f, 0.9f, 0.4f};
         }},
        {"a changed light",
         [](State& s) {
             s.light_colour = {0.3f, 0.3f, 0.9f};
         }},
        {"the camera moved", [](State& s) { s.eye.x += 0.5f; }},
        {"the window resized", [](State& s) { s.width = 300, s.height = 200; }},
        {"the glow switched off", [](State& s) { s.glow = false; }},
        {"a picture's pixels changed", [](State& s) { s.picture_red = 30; }},
        {"a solid panel moved", [](State& s) { s.panel.x += 60.0f; }},
    };
    auto kept = make_renderer();
    const State base;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        State changed = base;
        c.change(changed);
        // The reference draws each state once, fresh: no two of its frames in a row are alike.
        auto reference = make_renderer();
        const std::vector<std::uint8_t> want_base = frame(*reference, base);
        const std::vector<std::uint8_t> want_changed = frame(*reference, changed);
        EXPECT_FALSE(reference->scene_reused());
        ASSERT_GT(differing(want_base, want_changed), 0u) << "the change shows nowhere, so it proves nothing";

        // Drawn, drawn and kept, then copied back.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(differing(frame(*kept, base), want_base), 0u) << "still frame " << i;
        EXPECT_TRUE(kept->scene_reused()) << "the third still frame drew the scene again";
        // The first frame after the change draws it again; once it is still, it is kept anew.
        EXPECT_EQ(differing(frame(*kept, changed), want_changed), 0u) << "the copy of the old scene came back";
        EXPECT_FALSE(kept->scene_reused());
        for (int i = 0; i < 2; ++i) EXPECT_EQ(differing(frame(*kept, changed), want_changed), 0u);
        EXPECT_TRUE(kept->scene_reused());
    }
}

// What changes wholly off the screen, or wholly under one solid rectangle, keeps the copy; what
// changes where any of it shows draws the scene again.
TEST_F(SceneReuseTest, OnlyChangesThatCanBeSeenDrawTheSceneAgain) {
    State base;
    base.glow = false;
    base.with_small = true;
    base.small = {-1.5f, 1.2f, 1.0f};
    // The panel around where the small box shows, with room to spare.
    {
        const Mat4 view = glm::lookAt(base.eye, Vec3(0.0f, 0.3f, 0.0f), Vec3(0.0f, 1.0f, 0.0f));
        const Mat4 projection = glm::perspective(glm::radians(60.0f), 320.0f / 240.0f, 0.1f, 50.0f);
        const Vec3 at = glm::project(base.small, view, projection, Vec4(0, 0, 320, 240));
        base.panel = {at.x - 40.0f, 240.0f - at.y - 40.0f, 80.0f, 80.0f};
    }
    struct Case {
        const char* what;
        std::function<void(State&)> change;
        bool kept;
    };
    const Case cases[] = {
        {"the small box recoloured under the panel",
         [](State& s) {
             s.small_colour = {0.2f, 0.9f, 0.9f, 1};
         },
         true},
        {"the small box moved a little under the panel", [](State& s) { s.small.y += 0.05f; }, true},
        {"the small box moved from under the panel to off the screen",
         [](State& s) {
             s.small = {40.0f, 0.5f, 1.0f};
         },
         true},
        {"the small box moved partly out from under the panel", [](State& s) { s.small.x += 1.0f; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto kept = make_renderer();
        State changed = base;
        c.change(changed);
        for (int i = 0; i < 3; ++i) frame(*kept, base);
        ASSERT_TRUE(kept->scene_reused());
        auto reference = make_renderer();
        const std::vector<std::uint8_t> want = frame(*reference, changed);
        EXPECT_EQ(differing(frame(*kept, changed), want), 0u);
        EXPECT_EQ(kept->scene_reused(), c.kept);
    }
    // Once off the screen, moving on beyond it keeps the copy.
    auto kept = make_renderer();
    State away = base;
    away.small = {40.0f, 0.5f, 1.0f};
    for (int i = 0; i < 3; ++i) frame(*kept, away);
    away.small.x += 5.0f;
    frame(*kept, away);
    EXPECT_TRUE(kept->scene_reused()) << "a change wholly off the screen drew the scene again";
}

// Through the world as the game draws it: a still camera behind a window keeps the scene; a node
// that moves in it draws it again.
TEST_F(SceneReuseTest, StillWorldKeepsItsSceneUntilANodeMoves) {
    Node& cam = world_.create_node("Main Camera");
    cam.set_tag("MainCamera");
    cam.set_position({0, 1.5f, -4});
    cam.set_euler({15, 0, 0});
    cam.add<Camera>(60.0f, 0.1f, 100.0f);
    cam.add<PostProcessing>().set_bloom_enabled(true);
    Node& box = world_.create_node("Box");
    box.set_position({0, 0.5f, 0});
    auto material = Material::create("Standard", {0.9f, 0.9f, 0.9f, 1});
    material->set_emission_color({0.6f, 0.5f, 0.2f, 1});
    box.add<MeshRenderer>(Mesh::box(Vec3(1.0f)), material);
    Node& canvas = world_.create_node("Canvas");
    canvas.add<Canvas>();
    Node& window = canvas.add_child("Window");
    window.add<UiRect>().place({0.5f, 0.5f}, {0, 40}, {200, 80});
    window.add<Image>(Vec4(0.2f, 0.25f, 0.3f, 1));

    std::vector<bool> reused;
    for (int i = 0; i < 4; ++i) {
        render();
        reused.push_back(drawer_->renderer().scene_reused());
    }
    EXPECT_EQ(reused, (std::vector<bool>{false, false, true, true}));
    const std::vector<std::uint8_t> still = pixels_;
    box.set_position({0.6f, 0.5f, 0});
    render();
    EXPECT_FALSE(drawer_->renderer().scene_reused()) << "the moved box was not drawn";
    EXPECT_GT(differing(pixels_, still), 0u);
}

}  // namespace
}  // namespace vb::render::testing
