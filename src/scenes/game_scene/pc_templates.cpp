// The customer PCs that come in for repair: an open case seen from its cover side, the parts
// inside named after their categories, and the per-PC component record that draws the damage.
#include <string>

#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/scene3d/mesh.h"
#include "engine/scene3d/mesh_renderer.h"
#include "engine/scene3d/physics3d.h"
#include "scenes/game_scene/game_scene.h"
#include "scenes/ui_kit.h"
#include "workshop/Components.h"
#include "workshop/PcCover.h"

namespace vb::game {
namespace {

using ui_kit::rgb;

// How one model differs from another: case, size, accent and which categories have two slots.
struct PcLook {
    const char* name;
    Vec3 size;  // case, outer
    Vec4 case_colour;
    Vec4 accent;  // front strip and fan light
    Vec4 board;
    int ram_slots;
    int fan_slots;
    int hd_slots;
};

const PcLook kLooks[] = {
    {"Customer PC Classic", {0.22f, 0.44f, 0.44f}, rgb(214, 208, 196), rgb(90, 160, 230), rgb(40, 110, 70), 2, 1, 1},
    {"Customer PC Gamer", {0.24f, 0.48f, 0.46f}, rgb(34, 34, 40), rgb(240, 60, 60), rgb(30, 30, 36), 2, 2, 1},
    {"Customer PC Office", {0.2f, 0.4f, 0.42f}, rgb(236, 240, 246), rgb(60, 200, 170), rgb(30, 80, 120), 1, 1, 2},
};

std::shared_ptr<Material> solid(Vec4 c, Vec4 emission = Vec4(0.0f)) { return colour_material(c, emission); }

// The PC is built in its own units and scaled down to its size on the bench: its cover then
// counts as off after sliding one of those units, about its own length, which a swipe across the
// bench view reaches from camera point 3 on any window shape.
constexpr float kPcScale = 0.4f;
constexpr float kUnits = 1.0f / kPcScale;  // PC units per world unit

// Inside the case there is little light; parts glow a little so their colours read.
// Positions and sizes are given in world units and converted here.
Node& part(World& world, Node& parent, const char* name, Vec3 at, Vec3 size, Vec4 colour) {
    return make_box(world, &parent, name, at * kUnits, size * kUnits, solid(colour, colour * 0.3f));
}

Node& build_pc(World& world, const PcLook& look) {
    Node& root = world.create_node(look.name);
    root.set_local_scale(Vec3(kPcScale));
    const Vec3 s = look.size;
    const float hw = s.x * 0.5f, hd = s.z * 0.5f, t = 0.01f;
    // The bench faces away from the light; a little glow of its own keeps the case's colour.
    auto shell = solid(look.case_colour, look.case_colour * 0.2f);
    auto shell_box = [&](Node& parent, const char* name, Vec3 at, Vec3 size, std::shared_ptr<Material> m) -> Node& {
        return make_box(world, &parent, name, at * kUnits, size * kUnits, std::move(m));
    };

    // The cover comes first: the drag framework finds it as child 0. It slides along the PC's
    // local z, across the bench view.
    Node& cover = shell_box(root, "Cover", {hw - t * 0.5f, s.y * 0.5f, 0.0f}, {t, s.y, s.z}, shell);
    {
        cover.add<BoxCollider>(Vec3(t * 2.0f, s.y, s.z) * kUnits).set_enabled(false);
        auto& drag = cover.add<PcCover>();
        // On the bench the PC's local z runs along the world's -x, to the right of the bench
        // view; the cover slides only that way, clear of the replacement parts on the left.
        drag._canMoveX = true;
        drag._directionLimit = true;
        drag._limitXMovement = {kBenchSpotX - 2.0f * s.z, kBenchSpotX};
        // A vent window on the cover, so the closed case reads as a PC from the side.
        for (int slot = 0; slot < 6; ++slot)
            shell_box(cover, ("Vent " + std::to_string(slot)).c_str(),
                      {t * 0.6f, 0.06f + 0.02f * float(slot - 3), 0.03f}, {0.002f, 0.008f, s.z * 0.5f},
                      solid(rgb(60, 64, 72)));
        shell_box(cover, "Window", {t * 0.6f, -0.08f, 0.0f}, {0.002f, s.y * 0.35f, s.z * 0.7f},
                  solid(rgb(30, 34, 42), look.accent * 0.25f));
    }

    Node& chassis = world.create_node("Chassis", &root);
    shell_box(chassis, "Side", {-hw + t * 0.5f, s.y * 0.5f, 0.0f}, {t, s.y, s.z}, shell);
    shell_box(chassis, "Top", {0.0f, s.y - t * 0.5f, 0.0f}, {s.x, t, s.z}, shell);
    shell_box(chassis, "Bottom", {0.0f, t * 0.5f, 0.0f}, {s.x, t, s.z}, shell);
    shell_box(chassis, "Front", {0.0f, s.y * 0.5f, -hd + t * 0.5f}, {s.x, s.y, t}, shell);
    shell_box(chassis, "Back", {0.0f, s.y * 0.5f, hd - t * 0.5f}, {s.x, s.y, t}, solid(look.case_colour * 0.8f));
    shell_box(chassis, "Front Strip", {0.0f, s.y * 0.8f, -hd - 0.002f}, {s.x * 0.6f, 0.012f, 0.004f},
              solid(look.accent, look.accent * 0.8f));
    shell_box(chassis, "Board", {-hw + t + 0.004f, s.y * 0.6f, 0.02f}, {0.006f, s.y * 0.62f, s.z * 0.7f},
              solid(look.board, look.board * 0.5f));

    auto& record = root.add<Components>();
    const float bx = -hw + t + 0.008f;  // the board's face, where parts sit
    record.CPU.push_back(
        {part(world, root, "CPU", {bx + 0.015f, s.y * 0.72f, 0.04f}, {0.03f, 0.06f, 0.06f}, rgb(190, 194, 200)).ref(),
         true});
    record.GPU.push_back(
        {part(world, root, "GPU", {bx + 0.04f, s.y * 0.45f, 0.02f}, {0.08f, 0.035f, s.z * 0.6f}, rgb(60, 62, 70)).ref(),
         true});
    for (int i = 0; i < look.ram_slots; ++i)
        record.RAM.push_back({part(world, root, "RAM", {bx + 0.008f, s.y * 0.72f, -0.05f - 0.022f * i},
                                   {0.016f, 0.1f, 0.01f}, rgb(40, 90, 200))
                                  .ref(),
                              true});
    for (int i = 0; i < look.fan_slots; ++i) {
        Node& fan = world.create_node("FAN", &root);
        fan.set_local_position(Vec3(0.0f, s.y * (i == 0 ? 0.74f : 0.3f), i == 0 ? hd - t - 0.014f : -hd + t + 0.014f) *
                               kUnits);
        fan.set_local_euler({90.0f, 0.0f, 0.0f});
        fan.add<MeshRenderer>(Mesh::cylinder(0.11f * kUnits, 0.025f * kUnits),
                              solid(rgb(70, 74, 84), look.accent * 0.35f));
        record.FAN.push_back({fan.ref(), true});
    }
    for (int i = 0; i < look.hd_slots; ++i)
        record.HD.push_back({part(world, root, "HD", {0.01f, s.y * 0.2f + 0.035f * i, -hd + 0.1f},
                                  {0.1f, 0.025f, 0.14f}, rgb(150, 156, 166))
                                 .ref(),
                             true});
    record.Supply.push_back(
        {part(world, root, "Supply", {0.0f, 0.06f, hd - 0.09f}, {s.x - 0.03f, 0.09f, 0.15f}, rgb(50, 52, 58)).ref(),
         true});
    auto see_through = Material::create("Transparent", Vec4(1.0f, 0.35f, 0.3f, 0.18f));
    see_through->set_name("FullTransparentMat");
    record.FullTransparentMat = see_through;

    root.add<BoxCollider>(s * kUnits, Vec3(0.0f, s.y * 0.5f, 0.0f) * kUnits);
    root.set_layer_recursive(kInteractLayer);
    return root;
}

}  // namespace

std::vector<const Template*> register_pc_templates(World& world) {
    std::vector<const Template*> out;
    for (const PcLook& look : kLooks) {
        out.push_back(
            &world.templates().add(Template{look.name, [&look](World& w) -> Node& { return build_pc(w, look); }}));
    }
    return out;
}

}  // namespace vb::game
