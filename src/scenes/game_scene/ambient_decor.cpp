#include "scenes/game_scene/ambient_decor.h"

#include <string>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/scene3d/mesh.h"
#include "engine/scene3d/mesh_renderer.h"
#include "player/Movement.h"
#include "player/sunRotation.h"
#include "scenes/game_scene/game_scene.h"

namespace vb::game {
namespace {

// A case fan on show: frame, hub and four blades, so that its swing reads from across the room.
void build_display_fan(World& world, const char* name, Vec3 at, Vec4 blade_colour) {
    Node& fan = world.create_node(name);
    fan.set_position(at);
    fan.set_local_scale(Vec3(1.8f));  // a 0.43 m show model, readable from the door
    auto frame = colour_material(Vec4(0.16f, 0.17f, 0.2f, 1.0f));
    auto blades = colour_material(blade_colour, blade_colour * 0.35f);
    make_box(world, &fan, "Frame Top", {0.0f, 0.11f, 0.0f}, {0.24f, 0.02f, 0.04f}, frame);
    make_box(world, &fan, "Frame Bottom", {0.0f, -0.11f, 0.0f}, {0.24f, 0.02f, 0.04f}, frame);
    make_box(world, &fan, "Frame L", {-0.11f, 0.0f, 0.0f}, {0.02f, 0.24f, 0.04f}, frame);
    make_box(world, &fan, "Frame R", {0.11f, 0.0f, 0.0f}, {0.02f, 0.24f, 0.04f}, frame);
    Node& hub = world.create_node("Hub", &fan);
    hub.set_local_euler({90.0f, 0.0f, 0.0f});
    hub.add<MeshRenderer>(Mesh::cylinder(0.07f, 0.03f), frame);
    for (int k = 0; k < 4; ++k) {
        Node& blade =
            make_box(world, &fan, "Blade " + std::to_string(k), {0.0f, 0.0f, 0.0f}, {0.19f, 0.05f, 0.01f}, blades);
        blade.set_local_euler({0.0f, 12.0f, 45.0f + 90.0f * static_cast<float>(k)});
    }
    fan.add<sunRotation>();
}

void build_cloud(World& world, const char* name, Vec3 at, float size, float drift) {
    Node& cloud = world.create_node(name);
    cloud.set_position(at);
    auto white = colour_material(Vec4(0.96f, 0.97f, 1.0f, 1.0f), Vec4(0.55f, 0.58f, 0.62f, 1.0f));
    const Vec3 puffs[] = {{0.0f, 0.0f, 0.0f}, {0.55f, -0.1f, 0.1f}, {-0.5f, -0.12f, -0.05f}, {0.2f, 0.22f, 0.0f}};
    int k = 0;
    for (const Vec3& p : puffs) {
        Node& puff = world.create_node("Puff " + std::to_string(k++), &cloud);
        puff.set_local_position(p * size);
        puff.add<MeshRenderer>(Mesh::sphere(size * (k == 1 ? 1.0f : 0.75f)), white);
    }
    cloud.add<Movement>().movementVector = Vec3(drift, 0.0f, 0.0f);
}

// Outside the door: a porch with a railing, so that a player who walks out has floor under the
// feet and comes back, instead of falling for ever.
void build_porch(World& world) {
    constexpr float kDoorZ = 17.5f, kDepth = 2.2f, kHalfWidth = 1.6f, kRail = 1.0f;
    Node& porch = world.create_node("Porch");
    auto boards = colour_material(Vec4(0.55f, 0.45f, 0.36f, 1.0f));
    auto rail = colour_material(Vec4(0.93f, 0.92f, 0.88f, 1.0f));
    const float cz = kDoorZ + kDepth * 0.5f;
    make_box(world, &porch, "Porch Floor", {0.0f, kFloorY - 0.05f, cz}, {2.0f * kHalfWidth, 0.1f, kDepth}, boards,
             true);
    const float ry = kFloorY + kRail * 0.5f;
    make_box(world, &porch, "Rail Far", {0.0f, ry, kDoorZ + kDepth}, {2.0f * kHalfWidth, kRail, 0.06f}, rail, true);
    make_box(world, &porch, "Rail L", {kHalfWidth, ry, cz}, {0.06f, kRail, kDepth}, rail, true);
    make_box(world, &porch, "Rail R", {-kHalfWidth, ry, cz}, {0.06f, kRail, kDepth}, rail, true);
}

}  // namespace

void add_ambient_decor(World& world) {
    // On top of the far shelf units, well above the stock boxes.
    build_display_fan(world, "Display Fan L", {-2.95f, 0.55f, 8.76f}, Vec4(0.3f, 0.7f, 1.0f, 1.0f));
    build_display_fan(world, "Display Fan R", {2.95f, 0.55f, 8.76f}, Vec4(1.0f, 0.55f, 0.2f, 1.0f));
    build_porch(world);
    // Outside, seen through the open door; slow enough to stay in view for a long session.
    build_cloud(world, "Cloud 1", {-3.0f, 2.4f, 26.0f}, 1.2f, 0.04f);
    build_cloud(world, "Cloud 2", {4.0f, 3.1f, 30.0f}, 1.6f, -0.03f);
}

}  // namespace vb::game
