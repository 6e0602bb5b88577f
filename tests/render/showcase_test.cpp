/*
 * Renders the showcase scene and checks that its boxes, particles, bloom and a UI button show up.
 * SetUp() loads the scene and draws ten frames; the tests read the result of the last one without
 * rendering again, from the drawer's lists or from pixels located through the nodes.
 */
#include <gtest/gtest.h>

#include "engine/scene3d/camera.h"
#include "engine/ui/ui_rect.h"
#include "render_fixture.h"
#include "support/showcase/showcase_scene.h"

namespace vb::render::testing {
namespace {

class ShowcaseTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // A skip in the base SetUp() returns from that call alone, so it is checked before the
        // world is used.
        if (IsSkipped()) return;
        game::register_showcase_scene(world_);
        world_.load_scene("Showcase");
        for (int i = 0; i < 10; ++i) render(640, 360);
        keep("showcase");
    }
    Vec2 on_screen(const char* node) {
        Node* n = world_.find_node(node);
        // A missing node is reported as a failure and gives (0, 0), so the test goes on without
        // dereferencing null.
        EXPECT_NE(n, nullptr) << node;
        return n ? Vec2(Camera::main(world_)->world_to_screen(n->position())) : Vec2(0.0f);
    }
};

TEST_F(ShowcaseTest, ShowsEveryKindOfSceneObjectUnderTheControls) {
    EXPECT_GE(drawer_->scene().draws.size(), 7u);
    EXPECT_GT(drawer_->scene().particles.size(), 0u);
    EXPECT_TRUE(drawer_->scene().bloom);

    const Rgba glow = average(on_screen("Emissive Box"));
    EXPECT_GT(glow.r, 230);
    EXPECT_GT(glow.g, 200);
    // The red box shows through the glass in front of it: red over blue, not glass alone.
    const Rgba glass = average(on_screen("See-through Box") + Vec2(10, 0));
    EXPECT_GT(glass.r, glass.g + 20) << "the coloured box behind the glass does not show";
    EXPECT_GT(glass.b, 60);
}

TEST_F(ShowcaseTest, FixtureControlsAreDrawnWithTheirLabels) {
    Node* button = world_.find_node("FixtureButton");
    ASSERT_NE(button, nullptr);
    const Rect r = ui_screen_rect(*button);
    int ink = 0, paper = 0;
    // A border of 2 pixels is left out. Levels from 100 to 180, such as blended glyph edges, count
    // as neither label nor face.
    for (int y = int(r.y) + 2; y < int(r.y + r.h) - 2; ++y) {
        for (int x = int(r.x) + 2; x < int(r.x + r.w) - 2; ++x) {
            const int l = at(x, y).luma();
            ink += l < 100 ? 1 : 0;
            paper += l > 180 ? 1 : 0;
        }
    }
    EXPECT_GT(paper, ink) << "the button's face is missing";
    EXPECT_GT(ink, 20) << "the button's label is missing";
}

}  // namespace
}  // namespace vb::render::testing
