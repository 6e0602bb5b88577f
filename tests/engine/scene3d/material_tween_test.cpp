/*
 * Checks colour tweens on materials, driven by stepping the world's frames: a plain run to its
 * end, back-and-forth loops, and a material destroyed while its tween is still running.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/scene3d/material.h"
#include "engine/scene3d/material_tween.h"
#include "engine/scene3d/mesh_renderer.h"

using namespace vb;

TEST(MaterialTween, EasesTheMainColourToItsEnd) {
    World w;
    auto material = Material::create("Standard", {0, 0, 0, 1});
    bool completed = false;
    tween_color(w.service<Tweens>(), *material, {1, 0, 0, 1}, 1.0f).ease(Ease::Linear).on_complete([&] {
        completed = true;
    });
    // 30 frames are half of the one second, so linear easing gives about 0.5; the 40 further
    // frames go past the end.
    w.step_frames(30);
    EXPECT_GT(material->color().r, 0.3f);
    EXPECT_LT(material->color().r, 0.7f) << "half way after half the time";
    w.step_frames(40);
    EXPECT_TRUE(completed);
    EXPECT_EQ(material->color(), Vec4(1, 0, 0, 1));
    EXPECT_EQ(material->emission_color(), Vec4(0, 0, 0, 1)) << "only the main colour moves";
}

TEST(MaterialTween, YoyoLoopsEndOnTheEndColour) {
    World w;
    MeshRenderer& r = w.create_node("Carry PC")
                          .add<MeshRenderer>(Mesh::box(), std::vector{Material::create("Standard"),
                                                                      Material::create("Standard", {0, 0, 1, 1})});
    // Each pass counts as one loop, so an odd 15 ends on the end colour. After 8.5 seconds the
    // ninth pass is half way; after 16.5 all 15 are over.
    tween_color(w.service<Tweens>(), *r.material(1), {1, 0, 0, 1}, 1.0f).loops(15, LoopType::Yoyo);
    w.step_frames(60 * 8 + 30);
    EXPECT_LT(r.material(1)->color().r, 0.99f) << "still going back and forth";
    w.step_frames(60 * 8);
    EXPECT_EQ(r.material(1)->color(), Vec4(1, 0, 0, 1));
}

TEST(MaterialTween, DroppedWhenTheMaterialGoes) {
    World w;
    auto material = Material::create("Standard", {0, 0, 0, 1});
    bool completed = false;
    tween_color(w.service<Tweens>(), *material, {1, 1, 1, 1}, 0.5f).on_complete([&] { completed = true; });
    w.step_frames(5);
    // The tween must not keep the material alive or write to it afterwards; it is removed without
    // completing.
    material.reset();  // a renderer swapped it out, say
    w.step_frames(60);
    EXPECT_FALSE(completed);
    EXPECT_EQ(w.service<Tweens>().active_count(), 0u);
}
