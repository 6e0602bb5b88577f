/*
 * Checks who shares a material and who owns one, and that generated meshes are well formed. Two
 * renderers start with the same two materials; asking one for its own material replaces its shared
 * entries by clones, while shared_materials() shows what is drawn without cloning. Further tests
 * cover colours looked up by name, fallback of unknown shaders and the lifetime each material
 * carries. The mesh tests check reuse per size and then run each shape through the same structural
 * checks.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world.h"
#include "engine/scene3d/material.h"
#include "engine/scene3d/mesh.h"
#include "engine/scene3d/mesh_renderer.h"

using namespace vb;

namespace {

// Both renderers hold the very same two material objects, so a change seen through one but not the
// other proves that a clone was made.
class RendererMaterials : public ::testing::Test {
protected:
    RendererMaterials() {
        shared_body->set_name("Body");
        a = &w.create_node("A").add<MeshRenderer>(Mesh::box(), std::vector{shared_body, shared_glow});
        b = &w.create_node("B").add<MeshRenderer>(Mesh::box(), std::vector{shared_body, shared_glow});
    }
    // Members are initialised in this order before the constructor body runs, so the world and
    // both materials exist when the renderers are built from them.
    World w;
    // A colour other than white lets a test see that a clone copied it.
    std::shared_ptr<Material> shared_body = Material::create("Standard", {0.2f, 0.2f, 0.2f, 1});
    std::shared_ptr<Material> shared_glow = Material::create("Standard");
    MeshRenderer* a = nullptr;
    MeshRenderer* b = nullptr;
};

}  // namespace

TEST_F(RendererMaterials, OwnInstancesLeaveTheSharedOnesAlone) {
    // Asking for slot 1 clones slot 0 as well, which the "Body (Instance)" check below relies on.
    Material* glow = a->material(1);
    ASSERT_NE(glow, nullptr);
    EXPECT_NE(glow, shared_glow.get()) << "first access clones";
    glow->set_emission_color({0, 0.5f, 0.5f, 1});
    EXPECT_EQ(shared_glow->emission_color(), Vec4(0, 0, 0, 1));
    EXPECT_EQ(b->material_count(), 2u);
    EXPECT_EQ(b->shared_materials()[1], shared_glow) << "the other renderer still draws the shared one";
    EXPECT_EQ(a->shared_materials()[1].get(), glow) << "this renderer now draws its instance";
    EXPECT_EQ(a->shared_materials()[0]->name(), "Body (Instance)") << "every slot got its own";
    EXPECT_EQ(a->shared_materials()[0]->color(), Vec4(0.2f, 0.2f, 0.2f, 1));
}

TEST_F(RendererMaterials, InstancesAreMadeOnce) {
    Material* first = a->material(1);
    // The whole list is asked for after a single slot was; it has to hand back the clone already
    // made, or pointers kept by callers would no longer be the drawn material.
    const auto& all = a->materials();
    EXPECT_EQ(all[1].get(), first) << "no second clone";
    first->set_color({1, 0, 0, 1});
    EXPECT_EQ(a->material(1)->color(), Vec4(1, 0, 0, 1));
    // A slot past the end gives null instead of growing the list.
    EXPECT_EQ(a->material(7), nullptr);
}

// Nobody has asked for an own instance here, so both renderers still point at shared_body and see
// its new colour without being told.
TEST_F(RendererMaterials, ChangingASharedMaterialReachesEveryHolder) {
    shared_body->set_color({0, 1, 0, 1});
    EXPECT_EQ(a->shared_materials()[0]->color(), Vec4(0, 1, 0, 1));
    EXPECT_EQ(b->shared_materials()[0]->color(), Vec4(0, 1, 0, 1));
}

TEST_F(RendererMaterials, SettingAMaterialPutsItInSlotZeroAsGiven) {
    auto see_through = Material::create("Transparent", {1, 1, 1, 0});
    // Slot 0 already holds an instance before the replacement. Without this call the test would
    // not show that set_material also ends the slot's status as an own instance.
    a->material(0);  // own instances first
    a->set_material(see_through);
    EXPECT_EQ(a->shared_materials()[0], see_through);
    // Only slot 0 is replaced; slot 1 stays, so the count is still 2.
    EXPECT_EQ(a->material_count(), 2u);
    EXPECT_NE(a->material(0), see_through.get())
        << "a given material is shared again, so asking for the own one clones";
    EXPECT_TRUE(a->material(0)->see_through());
    // A renderer without materials reports null, and setting one creates slot 0.
    MeshRenderer& empty = w.create_node("Empty").add<MeshRenderer>();
    EXPECT_EQ(empty.shared_material(), nullptr);
    empty.set_material(see_through);
    EXPECT_EQ(empty.material_count(), 1u);
}

// The named and the dedicated accessors read and write the same value, in both directions:
// emission is set by name and read directly, the main colour the other way round. A name never set
// reads as all zeros, and has_color tells that apart from a zero that was stored.
TEST(MaterialTest, NamedColoursShareTheMainAndEmissionSlots) {
    Material m("Unlit");
    m.set_color(kEmissionColor, {1, 1, 0, 1});
    EXPECT_EQ(m.emission_color(), Vec4(1, 1, 0, 1));
    m.set_color({0.1f, 0.2f, 0.3f, 0.4f});
    EXPECT_EQ(m.get_color("_Color"), Vec4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_FALSE(m.has_color("_NewColor"));
    EXPECT_EQ(m.get_color("_NewColor"), Vec4(0.0f));
    m.set_color("_NewColor", {0, 0, 1, 1});
    EXPECT_EQ(m.get_color("_NewColor"), Vec4(0, 0, 1, 1));
    EXPECT_FALSE(m.lit());
}

// Transparent is see-through and still lit, so the two properties are independent of each other.
TEST(MaterialTest, ShadersSetTheirKind) {
    EXPECT_FALSE(Material("Standard").see_through());
    EXPECT_TRUE(Material("Transparent").see_through());
    EXPECT_TRUE(Material("Transparent").lit());
    Material unknown("Glitter");
    EXPECT_EQ(unknown.shader(), "Standard") << "an unknown shader falls back";
    Material pictured;
    pictured.set_picture("wallpaper_2");
    EXPECT_EQ(pictured.clone()->picture(), "wallpaper_2");
}

// ---- meshes

TEST(MeshTest, BuiltOnceAndSharedPerSize) {
    // Equality of the handles means the same mesh object, not merely equal contents. Sizes that
    // differ in one component must also get different ids.
    EXPECT_EQ(Mesh::box({1, 2, 3}), Mesh::box({1, 2, 3}));
    EXPECT_NE(Mesh::box({1, 2, 3}), Mesh::box({1, 2, 4}));
    EXPECT_NE(Mesh::box({1, 2, 3})->id, Mesh::box({1, 2, 4})->id);
}

// Bounds are given by their upper corner only: the shapes are centred on the origin, so the lower
// corner is its negative.
struct MeshCase {
    const char* what;
    std::shared_ptr<const Mesh> mesh;
    Vec3 bounds_max;
    std::size_t submeshes;
    bool solid;  // closed around its centre, so every normal points away from it
};

class MeshTable : public ::testing::TestWithParam<MeshCase> {};

TEST_P(MeshTable, IsWellFormed) {
    const MeshCase& c = GetParam();
    const Mesh& m = *c.mesh;
    // These size checks are ASSERTs because the loop at the end reads normals by position index
    // and would run past the end otherwise.
    ASSERT_EQ(m.normals.size(), m.positions.size()) << c.what;
    ASSERT_EQ(m.uvs.size(), m.positions.size()) << c.what;
    ASSERT_EQ(m.indices.size() % 3, 0u) << c.what;
    for (std::uint32_t i : m.indices) ASSERT_LT(i, m.positions.size()) << c.what;
    EXPECT_NEAR(glm::length(m.bounds_max - c.bounds_max), 0.0f, 1e-4f) << c.what;
    EXPECT_NEAR(glm::length(m.bounds_min + c.bounds_max), 0.0f, 1e-4f) << c.what << ": centred";
    ASSERT_EQ(m.submeshes.size(), c.submeshes) << c.what;
    // Submeshes must cover the index list in order without gap or overlap: each starts where the
    // previous one stopped, and the sum equals the index count.
    std::uint32_t covered = 0;
    for (const SubMesh& s : m.submeshes) {
        EXPECT_EQ(s.first_index, covered) << c.what;
        covered += s.index_count;
    }
    EXPECT_EQ(covered, m.indices.size()) << c.what;
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        EXPECT_NEAR(glm::length(m.normals[i]), 1.0f, 1e-4f) << c.what;
        if (c.solid) {
            // An outward normal makes an acute angle with the vector from the centre to its
            // vertex. A flat shape through the centre gives 0 here, which is why plane and quad
            // are not marked solid.
            EXPECT_GT(glm::dot(m.normals[i], m.positions[i]), 0.0f) << c.what << " vertex " << i;
        }
    }
}

// Cylinder and sphere take a diameter, not a radius: 0.5 gives bounds of 0.25. In the combined
// mesh the quad sits at z = -0.49, just inside the box, so the bounds stay those of the box while
// each part keeps its own submesh.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshTable,
    ::testing::Values(MeshCase{"box", Mesh::box({2, 1, 0.5f}), {1, 0.5f, 0.25f}, 1, true},
                      MeshCase{"box faces", Mesh::box_faces({1, 1, 1}), {0.5f, 0.5f, 0.5f}, 6, true},
                      MeshCase{"cylinder", Mesh::cylinder(0.5f, 2.0f, 12), {0.25f, 1.0f, 0.25f}, 1, true},
                      MeshCase{"plane", Mesh::plane({4, 2}), {2, 0, 1}, 1, false},
                      MeshCase{"quad", Mesh::quad({4, 2}), {2, 1, 0}, 1, false},
                      MeshCase{"sphere", Mesh::sphere(1.0f, 16), {0.5f, 0.5f, 0.5f}, 1, true},
                      MeshCase{"combined",
                               Mesh::combine("pc", {{Mesh::box({1, 1, 1}), Mat4(1.0f)},
                                                    {Mesh::quad({0.5f, 0.5f}),
                                                     glm::translate(Mat4(1.0f), Vec3(0, 0, -0.49f))}}),
                               {0.5f, 0.5f, 0.5f},
                               2,
                               false}));

TEST(MaterialTest, LifetimeEndsWithTheMaterialAndACloneHasItsOwn) {
    auto original = Material::create("Standard");
    const auto watch_original = original->lifetime().watch();
    auto copy = original->clone();
    const auto watch_copy = copy->lifetime().watch();
    // This handle is the only owner, so the reset destroys the material and ends its lifetime.
    original.reset();
    EXPECT_TRUE(watch_original.expired());
    EXPECT_FALSE(watch_copy.expired()) << "a clone outlives the material it came from";
}
