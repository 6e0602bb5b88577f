// The shop floor: room, door, the three tables with their signs, the user PC, the carry PC, the
// drop spots, the camera points, the camera and the player, and the marker spots.
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/mesh.h"
#include "engine/scene3d/mesh_renderer.h"
#include "engine/scene3d/particle_marker.h"
#include "engine/scene3d/physics3d.h"
#include "engine/scene3d/post_processing.h"
#include "scenes/game_scene/game_scene.h"
#include "scenes/ui_kit.h"
#include "workshop/GameManager.h"

namespace vb::game {
namespace {

using ui_kit::rgb;

// Materials shared by the fixed scenery, all made when the one Palette in build_shop_floor is
// constructed. The builders copy the shared_ptr they need, so the meshes keep their materials
// after that local goes out of scope.
struct Palette {
    // The second colour, where given, is emission: walls and ceiling add a little of their own
    // tone on top of the lighting.
    std::shared_ptr<Material> wall = colour_material(rgb(236, 228, 212), rgb(78, 72, 62));
    std::shared_ptr<Material> accent_wall = colour_material(rgb(206, 222, 216), rgb(92, 100, 98));
    std::shared_ptr<Material> ceiling = colour_material(rgb(246, 243, 236), rgb(70, 68, 64));
    std::shared_ptr<Material> skirting = colour_material(rgb(120, 84, 54));
    std::shared_ptr<Material> table_top = colour_material(rgb(178, 124, 74));
    std::shared_ptr<Material> table_edge = colour_material(rgb(140, 94, 54));
    std::shared_ptr<Material> table_leg = colour_material(rgb(92, 62, 40));
    std::shared_ptr<Material> shelf = colour_material(rgb(160, 112, 70));
    std::shared_ptr<Material> metal = colour_material(rgb(70, 74, 82));
    std::shared_ptr<Material> door = colour_material(rgb(134, 88, 52));
    std::shared_ptr<Material> door_frame = colour_material(rgb(240, 236, 228));
    std::shared_ptr<Material> brass = colour_material(rgb(214, 176, 90));
    std::shared_ptr<Material> bulb = colour_material(rgb(255, 244, 214), Vec4(1.0f, 0.9f, 0.7f, 1.0f));
    std::shared_ptr<Material> mat_green = colour_material(rgb(70, 120, 80));
};

// The tint is plain white so the picture keeps its own colours, and Unlit keeps room lighting off
// it, so signs read the same anywhere. Each call makes a new material, even for the same picture.
std::shared_ptr<Material> picture_material(const char* picture) {
    auto m = Material::create("Unlit", Vec4(1.0f));
    m->set_picture(picture);
    return m;
}

// Makes a flat one-sided picture or panel without a collider. At yaw 0 the quad faces -z; yaw 180
// turns it towards the door (+z), and yaw 90 towards -x.
Node& make_quad(World& world, Node* parent, std::string name, Vec3 position, float yaw, Vec2 size,
                std::shared_ptr<Material> material) {
    Node& n = world.create_node(std::move(name), parent);
    n.set_local_position(position);
    n.set_local_euler({0.0f, yaw, 0.0f});
    n.add<MeshRenderer>(Mesh::quad(size), std::move(material));
    return n;
}

// The mesh is centred on the node, so callers pass the middle height: a 0.36 tall pot standing on
// the floor sits at y 0.18.
Node& make_cylinder(World& world, Node* parent, std::string name, Vec3 position, float diameter, float height,
                    std::shared_ptr<Material> material) {
    Node& n = world.create_node(std::move(name), parent);
    n.set_local_position(position);
    n.add<MeshRenderer>(Mesh::cylinder(diameter, height), std::move(material));
    return n;
}

// Builds the shell from boxes placed just outside the inner limits. In the wall names Left means
// +x, which is the left hand side when looking from the door towards the far wall.
void build_room(World& world, Node& shop, const Palette& p) {
    // Inner faces of the room: x from -4.5 to 4.5, z from 8.5 (far wall) to 17.5 (door wall),
    // ceiling at 1.5. Other builders place the door, signs, lamps and shelves with their own
    // literal numbers, so a change here means moving those too.
    constexpr float kX = 4.5f, kZ0 = 8.5f, kZ1 = 17.5f, kTop = 1.5f;
    constexpr float kH = kTop - kFloorY;
    const float cx = 0.0f, cz = (kZ0 + kZ1) * 0.5f;

    // The floor is only what the player stands on: the boards below are all of it that shows (its
    // rim lies under the walls, and the porch starts at the door). Drawn, its top would be shaded
    // under every board pixel, the largest thing on the screen.
    {
        // 9.4 by 9.4, which is 0.2 past the inner limits on each side, so there is no gap at the
        // foot of the walls.
        const Vec3 size{2 * kX + 0.4f, 0.1f, kZ1 - kZ0 + 0.4f};
        Node& floor = world.create_node("Floor", &shop);
        // Lowered by half its 0.1 thickness, so the collider's top lies exactly at kFloorY.
        floor.set_local_position({cx, kFloorY - 0.05f, cz});
        floor.add<BoxCollider>(size);
    }
    {
        auto planks = Material::create("Standard", Vec4(1.0f));
        planks->set_picture("FloorPlanks");
        // Tiles of one picture keep the planks a believable width.
        constexpr int kTiles = 3;
        // Each tile is 3 by 3: 9 / 3 both ways.
        const Vec2 tile{2 * kX / kTiles, (kZ1 - kZ0) / kTiles};
        for (int i = 0; i < kTiles; ++i)
            for (int j = 0; j < kTiles; ++j) {
                // Names run from 0 to 8, as i * 3 + j. All nine tiles share the one planks
                // material.
                Node& boards = world.create_node("FloorBoards " + std::to_string(i * kTiles + j), &shop);
                // The half steps give tile centres: tile 0 is at x = -4.5 + 1.5 = -3 and z = 8.5 +
                // 1.5 = 10. The 0.001 lift puts the boards just above the collider's top.
                boards.set_local_position({-kX + tile.x * (i + 0.5f), kFloorY + 0.001f, kZ0 + tile.y * (j + 0.5f)});
                boards.add<MeshRenderer>(Mesh::plane(tile), planks);
            }
    }
    // Raised by half its thickness, so the underside is exactly at kTop.
    make_box(world, &shop, "Ceiling", {cx, kTop + 0.05f, cz}, {2 * kX + 0.4f, 0.1f, kZ1 - kZ0 + 0.4f}, p.ceiling);

    // Walls, with the door's gap in the wall behind the player's start.
    const float wy = kFloorY + kH * 0.5f;
    // Walls are 0.1 thick and centred 0.05 outside the limit, so the inner face falls on it: 4.55
    // - 0.05 = 4.5. The final true adds a collider of the same size, which is what makes the wall
    // solid.
    make_box(world, &shop, "Wall Left", {kX + 0.05f, wy, cz}, {0.1f, kH, kZ1 - kZ0}, p.wall, true);
    make_box(world, &shop, "Wall Right", {-kX - 0.05f, wy, cz}, {0.1f, kH, kZ1 - kZ0}, p.wall, true);
    make_box(world, &shop, "Wall Far", {cx, wy, kZ0 - 0.05f}, {2 * kX, kH, 0.1f}, p.accent_wall, true);
    constexpr float kDoorHalf = 0.5f, kDoorTop = 1.0f;
    // Width of wall left on each side of the 1.0 wide gap: 4.5 - 0.5 = 4.0. Centred at x = 2.5 it
    // runs from 0.5 to 4.5, meeting both the gap and the corner.
    const float side_w = kX - kDoorHalf;
    make_box(world, &shop, "Wall Door Left", {kDoorHalf + side_w * 0.5f, wy, kZ1 + 0.05f}, {side_w, kH, 0.1f}, p.wall,
             true);
    make_box(world, &shop, "Wall Door Right", {-kDoorHalf - side_w * 0.5f, wy, kZ1 + 0.05f}, {side_w, kH, 0.1f}, p.wall,
             true);
    // Fills the wall above the gap, from y 1.0 to 1.5, so it is centred at 1.25 and 0.5 high.
    make_box(world, &shop, "Wall Door Lintel", {0.0f, (kDoorTop + kTop) * 0.5f, kZ1 + 0.05f},
             {2 * kDoorHalf, kTop - kDoorTop, 0.1f}, p.wall);
    // Door frame.
    make_box(world, &shop, "Door Frame Top", {0.0f, kDoorTop + 0.03f, kZ1 - 0.01f},
             {2 * kDoorHalf + 0.12f, 0.06f, 0.04f}, p.door_frame);
    // The posts stand outside the opening, from x 0.5 to 0.56, and so do not narrow it. The extra
    // 0.12 on the top piece covers both of their widths.
    make_box(world, &shop, "Door Frame L", {kDoorHalf + 0.03f, (kFloorY + kDoorTop) * 0.5f, kZ1 - 0.01f},
             {0.06f, kDoorTop - kFloorY, 0.04f}, p.door_frame);
    make_box(world, &shop, "Door Frame R", {-kDoorHalf - 0.03f, (kFloorY + kDoorTop) * 0.5f, kZ1 - 0.01f},
             {0.06f, kDoorTop - kFloorY, 0.04f}, p.door_frame);

    // Skirting boards.
    const float sy = kFloorY + 0.05f;
    // Centred half its thickness inside the wall, so its back is flush with the wall face. The
    // door wall has no skirting.
    make_box(world, &shop, "Skirting Left", {kX - 0.01f, sy, cz}, {0.02f, 0.1f, kZ1 - kZ0}, p.skirting);
    make_box(world, &shop, "Skirting Right", {-kX + 0.01f, sy, cz}, {0.02f, 0.1f, kZ1 - kZ0}, p.skirting);
    make_box(world, &shop, "Skirting Far", {cx, sy, kZ0 + 0.01f}, {2 * kX, 0.1f, 0.02f}, p.skirting);
}

// The door swings on its hinge: the node is the pivot at the left post, the panel hangs off it.
Node& build_door(World& world, Node& shop, const Palette& p) {
    // Everything below is offset by half the panel's width, 0.49, so turning this node's yaw
    // swings the panel about its edge at x = -0.5 and not about its middle.
    Node& door = world.create_node("Door", &shop);
    door.set_local_position({-0.5f, kFloorY, 17.48f});
    const float h = 2.08f;
    // The collider sits on the hinge node with the same offset and size as the panel, so it turns
    // together with it. At 0.98 wide the door leaves 0.02 free in the 1.0 gap.
    door.add<BoxCollider>(Vec3(0.98f, h, 0.05f), Vec3(0.49f, h * 0.5f, 0.0f));
    make_box(world, &door, "Door Panel", {0.49f, h * 0.5f, 0.0f}, {0.98f, h, 0.05f}, p.door);
    // The insets rest on the room side of the panel: its face is at z -0.025, and an inset 0.01
    // thick centred at -0.03 starts exactly there.
    make_box(world, &door, "Door Inset Top", {0.49f, h * 0.72f, -0.03f}, {0.7f, 0.62f, 0.01f}, p.table_edge);
    make_box(world, &door, "Door Inset Bottom", {0.49f, h * 0.27f, -0.03f}, {0.7f, 0.62f, 0.01f}, p.table_edge);
    // Near the free edge at 0.98, away from the hinge.
    make_box(world, &door, "Door Handle", {0.86f, h * 0.48f, -0.05f}, {0.12f, 0.03f, 0.03f}, p.brass);
    return door;
}

// A table with its long side along x (yaw 0) or z (yaw 90); the top sits at kTableTopY.
Node& build_table(World& world, Node& shop, const char* name, Vec3 centre, Vec2 size, bool along_z, const Palette& p) {
    Node& table = world.create_node(name, &shop);
    // The node stands on the floor, so centre.y is ignored and all heights below are measured from
    // the floor.
    table.set_local_position({centre.x, kFloorY, centre.z});
    const float len = size.x, depth = size.y;
    // Direction is handled by swapping the box sizes; the node itself is never turned. Table A,
    // {1.8, 0.8} along z, gets a top of 0.8 by 0.05 by 1.8.
    const Vec3 top_size = along_z ? Vec3(depth, 0.05f, len) : Vec3(len, 0.05f, depth);
    const float top_y = kTableTopY - kFloorY;
    // Half the thickness is taken off, so the upper face is exactly at kTableTopY, the height from
    // which things on the tables are placed.
    make_box(world, &table, "Top", {0.0f, top_y - 0.025f, 0.0f}, top_size, p.table_top);
    // The scaling makes it 0.05 * 1.6 = 0.08 thick. Centred 0.09 down, it starts 0.05 below the
    // surface, right where the top ends.
    make_box(world, &table, "Apron", {0.0f, top_y - 0.09f, 0.0f}, top_size * Vec3(0.94f, 1.6f, 0.94f), p.table_edge);
    // Leg centres sit 0.06 in from the edges of the top, after the same swap of axes. For Table A
    // that gives 0.4 - 0.06 = 0.34 in x and 0.9 - 0.06 = 0.84 in z.
    const float lx = (along_z ? depth : len) * 0.5f - 0.06f;
    const float lz = (along_z ? len : depth) * 0.5f - 0.06f;
    int k = 0;
    // The sign pairs give the four corners. Each leg is top_y - 0.05 tall, so it ends at the
    // underside of the top.
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            make_box(world, &table, "Leg " + std::to_string(k++), {sx * lx, (top_y - 0.05f) * 0.5f, sz * lz},
                     {0.06f, top_y - 0.05f, 0.06f}, p.table_leg);
    // A shelf under the top keeps the bench tidy.
    make_box(world, &table, "Undershelf", {0.0f, 0.18f, 0.0f}, top_size * Vec3(0.9f, 0.6f, 0.9f), p.table_edge);
    // One solid block stands for the whole table, so nothing passes between the legs. It is 0.05
    // taller than top_y and centred at half of it, so it reaches 0.025 above the surface and 0.025
    // below the floor.
    table.add<BoxCollider>(top_size + Vec3(0.0f, top_y, 0.0f), Vec3(0.0f, top_y * 0.5f, 0.0f));
    return table;
}

// The position given is where the bulb hangs; the cord grows upwards from there.
void build_lamp(World& world, Node& shop, const char* name, Vec3 at, const Palette& p) {
    Node& lamp = world.create_node(name, &shop);
    lamp.set_local_position(at);
    // 1.5 is the ceiling height, kTop in build_room, and must follow it. A lamp at y 0.9 gets a
    // 0.6 long cord centred 0.3 above the bulb.
    const float drop = 1.5f - at.y;
    make_cylinder(world, &lamp, "Cord", {0.0f, drop * 0.5f, 0.0f}, 0.01f, drop, p.metal);
    make_cylinder(world, &lamp, "Shade", {0.0f, 0.06f, 0.0f}, 0.34f, 0.12f, p.metal);
    Node& bulb = world.create_node("Bulb", &lamp);
    // The glow is only the material's emission; no light source is added here.
    bulb.add<MeshRenderer>(Mesh::sphere(0.12f), p.bulb);
}

// The position is the middle of the unit's foot. At z 8.72 with a depth of 0.34, the back is at
// 8.55, clear of the far wall at 8.5 and its skirting.
void build_shelves(World& world, Node& shop, const char* name, Vec3 at, const Palette& p) {
    Node& unit = world.create_node(name, &shop);
    unit.set_local_position(at);
    make_box(world, &unit, "Side L", {-0.8f, 0.7f, 0.0f}, {0.04f, 1.4f, 0.34f}, p.shelf);
    make_box(world, &unit, "Side R", {0.8f, 0.7f, 0.0f}, {0.04f, 1.4f, 0.34f}, p.shelf);
    const Vec4 boxes[] = {rgb(60, 130, 200),  rgb(230, 160, 50), rgb(200, 70, 60),  rgb(90, 160, 90),
                          rgb(240, 240, 235), rgb(60, 60, 70),   rgb(150, 110, 190)};
    // Counts on across the levels, so box names stay unique within a unit and the colours do not
    // restart on each board.
    int k = 0;
    for (int level = 0; level < 4; ++level) {
        // Boards at 0.05, 0.47, 0.89 and 1.31.
        const float y = 0.05f + level * 0.42f;
        make_box(world, &unit, "Board " + std::to_string(level), {0.0f, y, 0.0f}, {1.6f, 0.03f, 0.34f}, p.shelf);
        // The top board stays empty.
        if (level == 3) break;
        float x = -0.7f;
        while (x < 0.65f) {
            // Sizes come from k and not from a random source, so every build looks the same and
            // both units match. Widths cycle through 0.14, 0.22 and 0.30, heights through 0.16,
            // 0.28 and 0.22; the tallest still fits under the next board, 0.42 up.
            const float w = 0.14f + 0.08f * ((k * 7) % 3);
            const float h = 0.16f + 0.06f * ((k * 5) % 3);
            // The 0.015 is half the board's thickness, so the box stands on the board and not in
            // it.
            make_box(world, &unit, "Stock Box " + std::to_string(k), {x + w * 0.5f, y + 0.015f + h * 0.5f, 0.02f},
                     {w, h, 0.26f}, colour_material(boxes[k % 7]));
            // Moves to the next left edge with a 0.05 gap: after the first box, -0.7 + 0.14 + 0.05
            // = -0.51.
            x += w + 0.05f;
            ++k;
        }
    }
}

void build_sign(World& world, Node& parent, const char* name, const char* picture, Vec3 at, float yaw) {
    Node& sign = make_quad(world, &parent, name, at, yaw, {0.8f, 0.4f}, picture_material(picture));
    (void)sign;
}

// The shop's own computer: a monitor with its screen (material 1) and an LED strip (material 2),
// and a small tower beside it, all one renderer so the glow is set per material.
Node& build_user_pc(World& world, Node& shop) {
    Node& pc = world.create_node("User PC", &shop);
    pc.set_local_position({3.95f, kTableTopY, 12.5f});
    // The front of the model is local -z; this yaw turns it to world -x, away from the wall and
    // towards the room.
    pc.set_local_euler({0.0f, 90.0f, 0.0f});
    // Places a mesh inside the combined one by translation only.
    auto part = [](std::shared_ptr<const Mesh> mesh, Vec3 at) {
        return Mesh::Part{std::move(mesh), glm::translate(Mat4(1.0f), at)};
    };
    const std::vector<Mesh::Part> parts = {
        // material 0: body (bezel, stand, tower)
        part(Mesh::box({0.62f, 0.38f, 0.03f}), {0.0f, 0.33f, 0.0f}),
        // material 1: the screen, just in front of the bezel
        part(Mesh::quad({0.57f, 0.33f}), {0.0f, 0.33f, -0.016f}),
        // material 2: the status lights under the screen and on the tower, one submesh: the
        // glow is set on the renderer's own copy of each slot, so a second slot sharing the
        // lights' material would stay dark.
        part(Mesh::combine("User PC Lights", {part(Mesh::box({0.3f, 0.012f, 0.005f}), {0.0f, 0.135f, -0.016f}),
                                              part(Mesh::box({0.004f, 0.2f, 0.01f}), {0.45f, 0.22f, -0.131f})}),
             {0.0f, 0.0f, 0.0f}),
        part(Mesh::box({0.05f, 0.13f, 0.1f}), {0.0f, 0.065f, 0.03f}),
        part(Mesh::box({0.26f, 0.015f, 0.18f}), {0.0f, 0.0075f, 0.03f}),
        part(Mesh::box({0.16f, 0.36f, 0.36f}), {0.45f, 0.18f, 0.05f}),
        part(Mesh::box({0.34f, 0.01f, 0.12f}), {0.0f, 0.005f, -0.2f}),
    };
    auto body = colour_material(rgb(44, 46, 54));
    auto screen = Material::create("Standard", rgb(20, 24, 32));
    screen->set_picture("UserPcScreen");
    auto lights = colour_material(rgb(40, 40, 40));
    auto keyboard = colour_material(rgb(60, 62, 70));
    // One material per part, in the order of the list above. Adding, removing or moving a part
    // means changing this list in step, and moving the screen or lights also changes the slot
    // numbers used to set their glow.
    pc.add<MeshRenderer>(Mesh::combine("User PC", parts),
                         std::vector<std::shared_ptr<Material>>{body, screen, lights, body, body, body, keyboard});
    // A single box around monitor and tower, x -0.3 to 0.7, so pointing at either one hits the PC.
    pc.add<BoxCollider>(Vec3(1.0f, 0.55f, 0.45f), Vec3(0.2f, 0.27f, 0.0f));
    pc.set_layer(kInteractLayer);
    return pc;
}

// The closed case the player carries; the customer's own PC shows on the bench.
Node& build_empty_pc(World& world) {
    // A root node, unlike the user PC, so it can be moved about without the shop as its parent. It
    // starts on Table B.
    Node& pc = world.create_node("Empty PC");
    pc.set_position({-3.9f, kTableTopY, 12.0f});
    // Turns the front, local -z, towards +x, out into the room.
    pc.set_euler({0.0f, -90.0f, 0.0f});
    auto part = [](std::shared_ptr<const Mesh> mesh, Vec3 at) {
        return Mesh::Part{std::move(mesh), glm::translate(Mat4(1.0f), at)};
    };
    const std::vector<Mesh::Part> parts = {
        part(Mesh::box({0.22f, 0.44f, 0.44f}), {0.0f, 0.22f, 0.0f}),       // 0 case
        part(Mesh::box({0.16f, 0.012f, 0.006f}), {0.0f, 0.36f, -0.222f}),  // 1 front light strip
        part(Mesh::box({0.18f, 0.12f, 0.006f}), {0.0f, 0.12f, -0.222f}),   // 2 front grille
        part(Mesh::box({0.2f, 0.02f, 0.4f}), {0.0f, 0.01f, 0.0f}),         // 3 feet
    };
    // The four materials follow the part numbers 0 to 3 above.
    pc.add<MeshRenderer>(
        Mesh::combine("Empty PC", parts),
        std::vector<std::shared_ptr<Material>>{colour_material(rgb(58, 62, 72)),
                                               colour_material(rgb(80, 200, 255), Vec4(0.1f, 0.4f, 0.6f, 1.0f)),
                                               colour_material(rgb(34, 36, 42)), colour_material(rgb(24, 24, 28))});
    pc.add<BoxCollider>(Vec3(0.22f, 0.44f, 0.44f), Vec3(0.0f, 0.22f, 0.0f));
    pc.set_layer(kInteractLayer);

    // Its power button, child 0: pressed in the world once the repair is done.
    Node& button = make_box(world, &pc, "ONClickWindowInsatallBtn", {0.0f, 0.3f, -0.226f}, {0.05f, 0.05f, 0.012f},
                            colour_material(rgb(255, 255, 255), Vec4(0.2f, 0.9f, 0.4f, 1.0f)), true);
    button.set_layer(kInteractLayer);
    // Has its own switch: showing the PC does not show the button.
    button.set_active(false);
    pc.set_active(false);
    return pc;
}

// What the centre dot must find, marked as plainly as the other targets: a glowing frame round
// the pad and an arrow over its middle, both on the spot itself and shown with it.
void mark_drop_spot(World& world, Node& spot) {
    // One material for all the bars and the arrow of this spot.
    auto glow = colour_material(Vec4(0.4f, 0.95f, 1.0f, 1.0f), Vec4(0.15f, 0.55f, 0.65f, 1.0f));
    constexpr float kBar = 0.02f;
    struct Bar {
        const char* name;
        Vec3 at;
        Vec3 size;
    };
    // The bars are centred on the edges of the 0.3 by 0.5 pad. Front and back are longer by kBar,
    // 0.32 in all, so they reach the outer faces of the side bars and close the corners.
    const Bar bars[] = {
        {"Frame Front", {0.0f, 0.01f, 0.25f}, {0.3f + kBar, kBar, kBar}},
        {"Frame Back", {0.0f, 0.01f, -0.25f}, {0.3f + kBar, kBar, kBar}},
        {"Frame Left", {-0.15f, 0.01f, 0.0f}, {kBar, kBar, 0.5f}},
        {"Frame Right", {0.15f, 0.01f, 0.0f}, {kBar, kBar, 0.5f}},
    };
    for (const Bar& b : bars) make_box(world, &spot, b.name, b.at, b.size, glow);
    Node& arrow = world.create_node("Arrow", &spot);
    arrow.set_local_position({0.0f, 0.24f, 0.0f});
    make_box(world, &arrow, "Stem", {0.0f, 0.06f, 0.0f}, {0.025f, 0.1f, 0.025f}, glow);
    Node& head = make_box(world, &arrow, "Head", {0.0f, 0.0f, 0.0f}, {0.06f, 0.06f, 0.06f}, glow);
    // Tilted on two axes, the cube points a corner downwards and reads as an arrow head instead of
    // a block.
    head.set_local_euler({45.0f, 0.0f, 45.0f});
}

Node& build_drop_spots(World& world) {
    Node& spots = world.create_node("PcPickDropPos");
    struct Spot {
        Vec3 at;
        float yaw;
    };
    // Child 0 is the bench spot and child 1 the one on Table B. Both nodes have the same name, so
    // only their order tells them apart. The yaw matches the carried PC's, which lines the pad up
    // with the case.
    const Spot poses[] = {{{kBenchSpotX, kTableTopY, kBenchSpotZ}, -90.0f}, {{-3.9f, kTableTopY, 13.1f}, -90.0f}};
    auto outline = Material::create("Transparent", Vec4(0.3f, 0.9f, 1.0f, 0.35f));
    outline->set_emission_color(Vec4(0.1f, 0.35f, 0.4f, 1.0f));
    for (const Spot& s : poses) {
        Node& spot = world.create_node("PC Pos", &spots);
        spot.set_position(s.at);
        spot.set_euler({0.0f, s.yaw, 0.0f});
        // Wider than the pad, so the dot finds the spot without a fine aim.
        spot.add<BoxCollider>(Vec3(0.5f, 0.3f, 0.7f), Vec3(0.0f, 0.15f, 0.0f));
        spot.set_layer(kInteractLayer);
        Node& pad = world.create_node("Spot Pad", &spot);
        pad.set_local_position({0.0f, 0.004f, 0.0f});
        pad.add<MeshRenderer>(Mesh::plane({0.3f, 0.5f}), outline);
        mark_drop_spot(world, spot);
        // Each spot is hidden on its own while the holder stays active, so one can be shown
        // without the other.
        spot.set_active(false);
    }
    return spots;
}

// Camera points; camPos stays at the origin so their local poses are world targets.
Node& build_camera_points(World& world) {
    Node& cam_pos = world.create_node("camPos");
    struct Point {
        const char* name;
        Vec3 at;
        Vec3 euler;
    };
    const Point points[] = {
        {"0", {0.0f, 0.65f, 16.3f}, {22.0f, 180.0f, 0.0f}},  // unused
        {"1", {3.35f, -0.02f, 12.5f}, {5.0f, 90.0f, 0.0f}},  // the user PC's screen
        {"2", {0.2f, 0.0f, 13.5f}, {20.0f, 180.0f, 0.0f}},   // into the open bench PC
        // The bench right after placing: far enough back that a swipe across the view slides
        // the cover off on a narrow window too.
        {"3", {0.2f, 0.25f, 14.05f}, {21.0f, 180.0f, 0.0f}},
        {"4", {1.0f, 0.1f, 13.85f}, {18.0f, 180.0f, 0.0f}},  // powering up, OS install
    };
    // Names and child order agree, so keep both when adding a point. As a worked case, point 1 at
    // x 3.35 looks along +x at the screen, whose face is at 3.95 - 0.016 = 3.934, a little under
    // 0.6 away.
    for (const Point& p : points) {
        Node& n = world.create_node(p.name, &cam_pos);
        n.set_local_position(p.at);
        n.set_local_euler(p.euler);
    }
    return cam_pos;
}

Node& build_camera(World& world) {
    Node& camera = world.create_node("Main Camera");
    camera.set_tag("MainCamera");
    // The same pose as camera point 0, and above the player's start. The camera is a root node,
    // not a child of the player.
    camera.set_position({0.0f, 0.65f, 16.3f});
    camera.set_euler({22.0f, 180.0f, 0.0f});
    // A child of the camera, so whatever is placed at this point follows the view: 0.82 ahead, 0.5
    // down and 0.16 to the side.
    Node& hold = world.create_node("HoldPoint", &camera);
    hold.set_local_position({0.16f, -0.5f, 0.82f});
    // The field of view is GameManager's own constant, so the starting view and the value used
    // there cannot drift apart.
    camera.add<Camera>(GameManager::kPowerUpFieldOfView, 0.05f, 60.0f);
    auto& effect = camera.add<PostProcessing>();
    effect.set_bloom_intensity(0.8f);
    effect.set_bloom_threshold(0.85f);
    return camera;
}

// Only a named node with a starting pose; no collider or body is added here. It stands 1.2 inside
// the door wall, facing the tables.
Node& build_player(World& world) {
    Node& player = world.create_node("Player");
    player.set_position({0.0f, kFloorY + 0.9f, 16.3f});
    player.set_euler({0.0f, 180.0f, 0.0f});
    return player;
}

void build_marker(World& world, ShopFloor& out) {
    // One spot per table, 0.05 above its surface, in the order A, B, C. The order carries over to
    // marker_spots, so an index there means a table.
    const Vec3 spots[] = {
        {3.6f, kTableTopY + 0.05f, 11.8f}, {-3.6f, kTableTopY + 0.05f, 12.5f}, {0.9f, kTableTopY + 0.05f, 12.75f}};
    Node& holder = world.create_node("ParticlePos");
    int k = 0;
    for (const Vec3& at : spots) {
        Node& spot = world.create_node(std::to_string(k++), &holder);
        spot.set_position(at);
        out.marker_spots.push_back(&spot);
    }
    // A single marker serves all spots. It is a separate root node that starts at spot 0, so it
    // can be moved between them by world position.
    Node& marker = world.create_node("Particle");
    marker.set_position(spots[0] + Vec3(0.0f, 0.0f, 0.0f));
    auto& fx = marker.add<ParticleMarker>();
    fx.color = Vec4(1.0f, 0.78f, 0.2f, 1.0f);
    fx.size = 0.04f;
    fx.radius = 0.18f;
    fx.rise_speed = 0.5f;
    out.marker = &marker;
}

void build_tutorial_hints(World& world, ShopFloor& out) {
    // One small glowing arrow per world step, above where the step happens.
    const Vec3 at[] = {
        {3.7f, 0.25f, 12.5f}, {-3.9f, 0.2f, 12.0f}, {0.2f, 0.15f, 13.0f}, {1.3f, -0.15f, 13.25f}, {3.7f, 0.25f, 12.0f}};
    auto glow = colour_material(Vec4(1.0f, 0.8f, 0.2f, 1.0f), Vec4(0.35f, 0.22f, 0.04f, 1.0f));
    Node& holder = world.create_node("TutorialHints");
    // The bound must match the number of positions above. The index becomes both the node's name
    // and its place in tutorial_hints.
    for (int k = 0; k < 5; ++k) {
        Node& hint = world.create_node(std::to_string(k), &holder);
        hint.set_position(at[k]);
        make_box(world, &hint, "Stem", {0.0f, 0.06f, 0.0f}, {0.025f, 0.1f, 0.025f}, glow);
        Node& head = make_box(world, &hint, "Head", {0.0f, 0.0f, 0.0f}, {0.06f, 0.06f, 0.06f}, glow);
        head.set_local_euler({45.0f, 0.0f, 45.0f});
        // All hints start hidden, and each can be shown alone.
        hint.set_active(false);
        out.tutorial_hints.push_back(&hint);
    }
}

}  // namespace

// Makes a new material on every call, so changing one later leaves others of the same colour
// alone. A zero emission is not set at all, which leaves the material as Standard creates it.
std::shared_ptr<Material> colour_material(Vec4 colour, Vec4 emission) {
    auto m = Material::create("Standard", colour);
    if (emission != Vec4(0.0f)) m->set_emission_color(emission);
    return m;
}

// The position is relative to the parent. The size goes into the mesh and not into the node's
// scale, so children keep normal units: the toolbox handle is not stretched by the box it belongs
// to.
Node& make_box(World& world, Node* parent, std::string name, Vec3 position, Vec3 size,
               std::shared_ptr<Material> material, bool collider) {
    Node& n = world.create_node(std::move(name), parent);
    n.set_local_position(position);
    n.add<MeshRenderer>(Mesh::box(size), std::move(material));
    // Same size and centre as the mesh, so what is seen is what is hit.
    if (collider) n.add<BoxCollider>(size);
    return n;
}

// Builds everything once and hands back plain pointers to the nodes the rest of the scene needs.
// The nodes belong to the world, so the pointers hold only as long as those nodes exist.
ShopFloor build_shop_floor(World& world) {
    const Palette p;
    ShopFloor out;
    Node& shop = world.create_node("Shop");
    build_room(world, shop, p);
    out.door = &build_door(world, shop, p);

    // With a depth of 0.8 around x 3.9 the table ends at 4.3, 0.2 short of the wall. Table B
    // mirrors it.
    build_table(world, shop, "Table A", {3.9f, 0.0f, 12.5f}, {1.8f, 0.8f}, true, p);
    build_table(world, shop, "Table B", {-3.9f, 0.0f, 12.5f}, {1.8f, 0.8f}, true, p);
    build_table(world, shop, "Table C", {0.8f, 0.0f, 13.0f}, {2.4f, 0.8f}, false, p);
    // Hung 0.06 in front of the wall faces at 4.5 and -4.5. The opposite yaws turn both signs
    // towards the room.
    build_sign(world, shop, "Sign Table A", "SignTableA", {4.44f, 0.55f, 12.5f}, 90.0f);
    build_sign(world, shop, "Sign Table B", "SignTableB", {-4.44f, 0.55f, 12.5f}, -90.0f);
    {
        Node& hanger = world.create_node("Sign Table C", &shop);
        hanger.set_local_position({0.8f, 0.78f, 13.0f});
        // The wires run from 0.2 to 0.72 above the sign's centre: from its top edge up to 0.78 +
        // 0.72 = 1.5, the ceiling.
        make_cylinder(world, &hanger, "Wire L", {-0.35f, 0.46f, 0.0f}, 0.008f, 0.52f, p.metal);
        make_cylinder(world, &hanger, "Wire R", {0.35f, 0.46f, 0.0f}, 0.008f, 0.52f, p.metal);
        // Two quads back to back, 0.008 apart, so the picture reads the right way round from the
        // door and from the far side.
        make_quad(world, &hanger, "Face Door", {0.0f, 0.0f, 0.004f}, 180.0f, {0.8f, 0.4f},
                  picture_material("SignTableC"));
        make_quad(world, &hanger, "Face Far", {0.0f, 0.0f, -0.004f}, 0.0f, {0.8f, 0.4f},
                  picture_material("SignTableC"));
    }
    build_lamp(world, shop, "Lamp A", {3.6f, 0.9f, 12.5f}, p);
    build_lamp(world, shop, "Lamp B", {-3.6f, 0.9f, 12.5f}, p);
    build_lamp(world, shop, "Lamp C1", {0.1f, 1.05f, 13.0f}, p);
    build_lamp(world, shop, "Lamp C2", {1.5f, 1.05f, 13.0f}, p);
    build_shelves(world, shop, "Shelves Far L", {-2.4f, kFloorY, 8.72f}, p);
    build_shelves(world, shop, "Shelves Far R", {2.4f, kFloorY, 8.72f}, p);
    make_quad(world, &shop, "Poster", {0.0f, 0.35f, 8.56f}, 180.0f, {1.2f, 0.75f}, picture_material("ShopPoster"));
    {
        Node& plant = world.create_node("Plant", &shop);
        plant.set_local_position({-4.0f, kFloorY, 16.9f});
        make_cylinder(world, &plant, "Pot", {0.0f, 0.18f, 0.0f}, 0.3f, 0.36f, colour_material(rgb(190, 110, 70)));
        Node& leaves = world.create_node("Leaves", &plant);
        leaves.set_local_position({0.0f, 0.62f, 0.0f});
        leaves.add<MeshRenderer>(Mesh::sphere(0.55f), p.mat_green);
    }
    // The bench: an anti-static mat, a toolbox and a parts tray; a parcel waits on Table 'B'.
    make_box(world, &shop, "Bench Mat", {0.8f, kTableTopY + 0.003f, 13.0f}, {2.2f, 0.006f, 0.7f},
             colour_material(rgb(52, 110, 96)));
    {
        // Kept as a reference because the handle is its child and moves with it. The 0.07 is half
        // the box's height, so it stands on the table surface.
        Node& box = make_box(world, &shop, "Toolbox", {1.85f, kTableTopY + 0.07f, 13.2f}, {0.36f, 0.14f, 0.18f},
                             colour_material(rgb(200, 56, 46)));
        make_box(world, &box, "Handle", {0.0f, 0.09f, 0.0f}, {0.2f, 0.03f, 0.03f}, p.metal);
        make_box(world, &shop, "Parts Tray", {1.3f, kTableTopY + 0.02f, 13.25f}, {0.3f, 0.04f, 0.2f},
                 colour_material(rgb(70, 110, 170)));
        make_box(world, &shop, "Screwdriver", {1.0f, kTableTopY + 0.012f, 12.8f}, {0.2f, 0.02f, 0.02f},
                 colour_material(rgb(240, 190, 40)));
    }
    make_box(world, &shop, "Parcel", {-3.75f, kTableTopY + 0.08f, 11.72f}, {0.26f, 0.16f, 0.2f},
             colour_material(rgb(196, 160, 110)));
    // A rug by the door keeps the floor from looking empty where the player starts.
    make_box(world, &shop, "Rug", {0.0f, kFloorY + 0.006f, 15.9f}, {1.6f, 0.01f, 1.1f},
             colour_material(rgb(150, 60, 54)));

    // Door and user PC hang under Shop; the nodes built from here on are roots, so their positions
    // are world positions whatever happens to Shop.
    out.user_pc = &build_user_pc(world, shop);
    out.empty_pc = &build_empty_pc(world);
    out.drop_spots = &build_drop_spots(world);
    out.cam_pos = &build_camera_points(world);
    out.camera = &build_camera(world);
    out.player = &build_player(world);
    build_marker(world, out);
    build_tutorial_hints(world, out);
    return out;
}

}  // namespace vb::game
