/*
 * Sets up a fixed 3D scene with the UI controls floating over it. The world is given build as a
 * function; it creates the camera, floor, boxes and marker, then calls build_ui_fixture and alters
 * the canvas made there, so that order has to stay.
 */
#include "support/showcase/showcase_scene.h"

#include "engine/core/world.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/mesh_renderer.h"
#include "engine/scene3d/particle_marker.h"
#include "engine/scene3d/post_processing.h"
#include "engine/ui/image.h"
#include "support/showcase/ui_fixture.h"

namespace vb::game {
namespace {

// Each caller passes half the height as y, such as 0.8 for a box 1.6 high.
Node& box(World& w, const char* name, Vec3 position, Vec3 size, std::shared_ptr<Material> material, float yaw = 0) {
    Node& n = w.create_node(name);
    n.set_position(position);
    n.set_euler({0, yaw, 0});
    n.add<MeshRenderer>(Mesh::box(size), std::move(material));
    return n;
}

// An 8x8 checker in two blues, for a box that shows pictures map onto faces.
const Picture& checker(World& w) {
    Picture p;
    p.name = "Showcase/Checker";
    p.width = p.height = 64;
    p.rgba.resize(64 * 64 * 4);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Cells are 8 pixels wide: pixel (9, 3) lies in cell (1, 0), an odd sum, so it is
            // dark; (9, 8) lies in (1, 1) and is light.
            const bool light = ((x / 8) + (y / 8)) % 2 == 0;
            std::uint8_t* px = &p.rgba[std::size_t(y * 64 + x) * 4];
            px[0] = light ? 230 : 40;
            px[1] = light ? 235 : 90;
            px[2] = light ? 240 : 160;
            px[3] = 255;
        }
    }
    // The local picture is moved away here, so callers must use the returned reference.
    return w.pictures().add(std::move(p));
}

void build(World& w) {
    Node& camera = w.create_node("Main Camera");
    camera.set_tag("MainCamera");
    // Looking out level from above, so the objects sit low on the screen, under the controls.
    camera.set_position({0.9f, 2.5f, -5.0f});
    camera.set_euler({2, 0, 0});
    camera.add<Camera>(60.0f, 0.1f, 100.0f);
    camera.add<PostProcessing>().set_bloom_enabled(true);

    Node& floor = w.create_node("Floor");
    floor.add<MeshRenderer>(Mesh::plane({14, 14}), Material::create("Standard", {0.42f, 0.4f, 0.37f, 1}));

    box(w, "Lit Box", {-2.6f, 0.5f, 0.5f}, Vec3(1.0f), Material::create("Standard", {0.85f, 0.85f, 0.82f, 1}), 30);
    box(w, "Tall Box", {-1.2f, 0.8f, 2.2f}, {0.8f, 1.6f, 0.8f}, Material::create("Standard", {0.3f, 0.65f, 0.4f, 1}),
        -20);

    box(w, "Coloured Box", {0.6f, 0.5f, 1.8f}, Vec3(1.0f), Material::create("Standard", {0.9f, 0.2f, 0.15f, 1}), 10);
    auto glass = Material::create("Transparent", {0.35f, 0.6f, 1.0f, 0.35f});
    glass->set_transparency(Transparency::SeeThrough);
    // At z 0.3 it stands between the camera at z -5 and the red box at z 1.8.
    box(w, "See-through Box", {0.5f, 0.6f, 0.3f}, {1.4f, 1.2f, 0.3f}, glass);

    auto glow = Material::create("Standard", {0.2f, 0.15f, 0.05f, 1});
    glow->set_emission_color({1.6f, 1.1f, 0.3f, 1});
    box(w, "Emissive Box", {2.4f, 0.4f, 0.8f}, Vec3(0.8f), glow, 45);

    auto textured = Material::create("Standard", Vec4(1.0f));
    // The checker is added to the world's pictures before the material takes its name.
    textured->set_picture(checker(w).name);
    box(w, "Textured Box", {2.2f, 0.5f, 3.0f}, Vec3(1.0f), textured, -35);

    Node& marker = w.create_node("Table Marker");
    // Just above the Lit Box, whose top is at 0.5 + 0.5 = 1.0.
    marker.set_position({-2.6f, 1.05f, 0.5f});
    marker.add<ParticleMarker>().size = 0.09f;

    build_ui_fixture(w);
    // The fixture's backdrop would hide the scene; here the controls float over it instead.
    if (Node* canvas = w.find_node("FixtureCanvas")) {
        // Alpha 0 makes the backdrop invisible while the component stays in place.
        if (auto* backdrop = canvas->get<Image>()) backdrop->set_color({0.1f, 0.12f, 0.16f, 0.0f});
    }
}

}  // namespace

void register_showcase_scene(World& world) { world.register_scene("Showcase", build); }

}  // namespace vb::game
