// Drawing a frame that did not change allocates nothing: every list, batch and cache keeps its
// storage between frames. Counted by the test support's allocation counter.
#include <gtest/gtest.h>

#include "engine/scene3d/camera.h"
#include "engine/scene3d/mesh_renderer.h"
#include "engine/scene3d/particle_marker.h"
#include "engine/scene3d/post_processing.h"
#include "engine/ui/canvas.h"
#include "engine/ui/cutout_filter.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "render_fixture.h"
#include "support/allocation_counter.h"

namespace vb::render::testing {
namespace {

class SteadyStateTest : public RenderTest {};

// Builds a scene mixing many kinds of drawing, warms it up, then counts allocations over ten
// further frames. A new kind of draw is covered only if it is added to this scene before the
// warm-up.
TEST_F(SteadyStateTest, RedrawingAnUnchangedFrameAllocatesNothing) {
    if (!vb::test::allocations_counted()) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    Node& cam = world_.create_node("Main Camera");
    cam.set_position({0, 2, -6});
    cam.set_euler({15, 0, 0});
    cam.add<Camera>();
    cam.add<PostProcessing>().set_bloom_enabled(true);
    // Twenty boxes in rows of five, x from -2 to 2 and z from 0 to 3. Every fourth is see-through
    // and every fifth glows, so box 0 is both. Each has its own mesh and material.
    for (int i = 0; i < 20; ++i) {
        Node& b = world_.create_node("Box");
        b.set_position({float(i % 5) - 2.0f, 0.5f, float(i / 5)});
        auto m = Material::create(i % 4 == 0 ? "Transparent" : "Standard", {0.5f, 0.6f, 0.7f, i % 4 == 0 ? 0.5f : 1});
        if (i % 4 == 0) m->set_transparency(Transparency::SeeThrough);
        if (i % 5 == 0) m->set_emission_color({1, 1, 0.5f, 1});
        b.add<MeshRenderer>(Mesh::box(Vec3(0.8f)), m);
    }
    world_.create_node("Marker").add<ParticleMarker>().advance(0.5f);

    Node& canvas = world_.create_node("Canvas");
    canvas.add<Canvas>();
    for (int i = 0; i < 10; ++i) {
        Node& n = canvas.add_child("Element");
        n.add<UiRect>().place({0.5f, 0.5f}, {float(i) * 100 - 450, 0}, {90, 60});
        // Odd elements are partly filled images, even ones are labels whose markup and wrapping
        // exercise text layout.
        if (i % 2) {
            n.add<Image>(Vec4(0.2f, 0.3f, 0.4f, 1)).set_fill_amount(0.4f);
        } else {
            n.add<TextLabel>("<b>Label</b> with <color=#FF9900>colour</color> that wraps", 18.0f);
        }
    }
    // A sliced panel: its nine pieces are cut every frame, on the stack.
    Picture corners;
    corners.name = "Corners";
    corners.width = corners.height = 12;
    // A border of 4 cuts the 12 x 12 picture into nine pieces of 4 x 4.
    corners.slice_border = 4;
    corners.rgba.assign(12 * 12 * 4, 255);
    Node& sliced = canvas.add_child("Sliced");
    sliced.add<UiRect>().place({0.5f, 0.5f}, {0, 100}, {300, 80});
    auto& sliced_image = sliced.add<Image>(Vec4(1.0f));
    // The image is given a pointer to the world's stored picture; the local one has been moved
    // from and must not be used afterwards.
    sliced_image.set_picture(&world_.pictures().add(std::move(corners)));
    sliced_image.set_slice_border(8.0f);
    Node& overlay = canvas.add_child("Overlay");
    overlay.add<Image>(Vec4(0, 0, 0, 0.5f));
    overlay.add<CutoutFilter>().set_target(canvas.child(1));

    // Drawn into the window as the game shows it, and offscreen as a screenshot is.
    for (int i = 0; i < 3; ++i) {
        // Lists and caches may grow during these frames, which is why they run before counting
        // starts.
        render();
        drawer_->present(kWidth, kHeight);
    }
    const long allocations = vb::test::allocations_during([&] {
        for (int i = 0; i < 10; ++i) {
            // Calls the drawer directly and never steps the world, so only drawing and presenting
            // are counted and the contents stay the same.
            drawer_->draw(world_, kWidth, kHeight);
            drawer_->present(kWidth, kHeight);
        }
    });
    EXPECT_EQ(allocations, 0) << "allocations while drawing 10 unchanged frames";
    // Guards against a hollow pass: zero allocations would prove nothing if the boxes, particles
    // or UI had not been drawn. The 9 stands for the sliced panel's pieces.
    EXPECT_EQ(drawer_->scene().draws.size(), 20u);
    EXPECT_GT(drawer_->scene().particles.size(), 0u);
    EXPECT_GT(drawer_->ui().size(), 15u + 9u);
}

}  // namespace
}  // namespace vb::render::testing
