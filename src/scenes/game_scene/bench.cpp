// The repair bench on Table 'C': the replacement parts beside the bench PC, and the screen's
// bench controls (part buttons, repair checklist, repair-done button), the installer's window
// and the shop window.
#include <algorithm>
#include <string>

#include "core/ComponentCatalogue.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/scene3d/material.h"
#include "engine/scene3d/mesh.h"
#include "engine/scene3d/mesh_renderer.h"
#include "engine/scene3d/physics3d.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "scenes/game_scene/game_scene.h"
#include "scenes/game_scene/pictures.h"
#include "scenes/game_scene/shop_window.h"
#include "scenes/ui_kit.h"
#include "workshop/Comp_POS.h"

namespace vb::game {
namespace {

using style::kDone;
using style::kInk;
using style::kNight;
using style::kPaper;
using ui_kit::element;
using ui_kit::label;
using ui_kit::panel;
using ui_kit::picture;
using ui_kit::rgb;

// ---- the replacement parts -------------------------------------------------------------------

// What a replacement of each category looks like; the same look goes into the slot it fills.
struct SpareLook {
    Vec3 size;
    Vec4 colour;
    bool round;   // a fan
    float depth;  // how far in front of the bench spot its slots sit
};

const SpareLook kSpareLooks[] = {
    {{0.06f, 0.06f, 0.03f}, rgb(190, 194, 200), false, -0.077f},  // CPU
    {{0.2f, 0.035f, 0.08f}, rgb(60, 62, 70), false, -0.052f},     // GPU
    {{0.01f, 0.1f, 0.016f}, rgb(40, 90, 200), false, -0.084f},    // RAM
    {{0.11f, 0.11f, 0.025f}, rgb(70, 74, 84), true, 0.0f},        // FAN
    {{0.14f, 0.025f, 0.1f}, rgb(150, 156, 166), false, 0.01f},    // HD
    {{0.15f, 0.09f, 0.19f}, rgb(50, 52, 58), false, 0.0f},        // Supply
};

// Beside the bench PC on the mat, on the left of the bench view, each at the depth of its
// category's slots: the parts follow the pointer across the PC's open face and keep that depth,
// so a part drawn over its ghost is on its slot.
constexpr float kSpareX = kBenchSpotX + 0.33f;
constexpr float kSpareY = kTableTopY + 0.07f;
constexpr float kSpareDropDistance = 0.1f;

Node& build_spare(World& world, Node& parent, const ComponentCategory& category, const SpareLook& look,
                  const std::shared_ptr<Material>& ghost, const std::shared_ptr<Material>& clear) {
    Node& spare = world.create_node(std::string(category.name), &parent);
    spare.set_position({kSpareX, kSpareY, kBenchSpotZ + look.depth});
    auto actual = colour_material(look.colour, look.colour * 0.3f);
    actual->set_name(std::string(category.name) + " Part");
    if (look.round) {
        Node& body = world.create_node("Body", &spare);
        body.set_local_euler({90.0f, 0.0f, 0.0f});
        body.add<MeshRenderer>(Mesh::cylinder(look.size.x, look.size.z), actual);
    } else {
        spare.add<MeshRenderer>(Mesh::box(look.size), actual);
    }
    // A little larger than the part, so a finger finds even the thin ones.
    spare.add<BoxCollider>(glm::max(look.size, Vec3(0.05f)));

    auto& part = spare.add<Comp_POS>();
    part.ActualTexture = actual;
    part.TransparentTexture = ghost;
    part.FullTransparentTexture = clear;
    part.Distance = kSpareDropDistance;
    part._canMoveX = true;
    part._canMoveY = true;
    part._backToOriginalAllowed = true;
    spare.set_active(false);
    return spare;
}

// ---- pictures of the bench controls ----------------------------------------------------------

void draw_part_icon(PictureCanvas& c, int index);

void draw_icon(World& world, int index) {
    const std::string name = "PartIcon " + std::string(CategoryByIndex(index)->name);
    add_drawn(world, name, 64, 64, [index](PictureCanvas& c) { draw_part_icon(c, index); });
}

void draw_part_icon(PictureCanvas& c, int index) {
    const Vec4 ink = Vec4(1.0f), dim = Vec4(1.0f, 1.0f, 1.0f, 0.55f);
    switch (index) {
        case 0:  // CPU: a chip with pins
            for (int k = 0; k < 4; ++k) {
                c.fill_rect(18 + k * 8, 8, 4, 8, dim);
                c.fill_rect(18 + k * 8, 48, 4, 8, dim);
                c.fill_rect(8, 18 + k * 8, 8, 4, dim);
                c.fill_rect(48, 18 + k * 8, 8, 4, dim);
            }
            c.fill_round_rect(14, 14, 36, 36, 4, ink);
            c.fill_rect(24, 24, 16, 16, rgb(60, 70, 90));
            break;
        case 1:  // GPU: a card with two fans
            c.fill_round_rect(4, 18, 56, 28, 4, ink);
            c.ring(20, 32, 9, 3, rgb(60, 70, 90));
            c.ring(44, 32, 9, 3, rgb(60, 70, 90));
            c.fill_rect(10, 46, 30, 6, dim);
            break;
        case 2:  // RAM: a stick with chips
            c.fill_round_rect(4, 22, 56, 20, 3, ink);
            for (int k = 0; k < 4; ++k) c.fill_rect(9 + k * 13, 26, 9, 10, rgb(60, 70, 90));
            c.fill_rect(8, 42, 48, 4, dim);
            break;
        case 3:  // FAN: a ring with a hub
            c.ring(32, 32, 26, 5, ink);
            c.fill_circle(32, 32, 7, ink);
            for (int k = 0; k < 3; ++k) c.fill_circle(32 + (k - 1) * 12.0f, 32 - (k == 1 ? 12.0f : -6.0f), 5, dim);
            break;
        case 4:  // HD: a drive with its platter
            c.fill_round_rect(10, 6, 44, 52, 5, ink);
            c.ring(32, 28, 14, 3, rgb(60, 70, 90));
            c.fill_circle(32, 28, 3, rgb(60, 70, 90));
            c.fill_rect(18, 48, 28, 4, rgb(60, 70, 90));
            break;
        default:  // Supply: a box with a bolt
            c.fill_round_rect(6, 12, 52, 40, 5, ink);
            c.fill_rect(30, 18, 8, 14, rgb(255, 190, 40));
            c.fill_rect(26, 30, 8, 14, rgb(255, 190, 40));
            break;
    }
}

const Picture& draw_tick(World& world) {
    return add_drawn(world, "doneIcon", 48, 48, [](PictureCanvas& c) {
        c.fill_circle(24, 24, 22, kDone);
        // A check mark of short strokes.
        for (int k = 0; k < 8; ++k) c.fill_rect(11 + k, 22 + k, 5, 5, Vec4(1.0f));
        for (int k = 0; k < 14; ++k) c.fill_rect(18 + k, 29 - k, 5, 5, Vec4(1.0f));
    });
}

const Picture& draw_pending(World& world) {
    return add_drawn(world, "PendingIcon", 48, 48, [](PictureCanvas& c) { c.ring(24, 24, 20, 4, kInk); });
}

// ---- screen controls -------------------------------------------------------------------------

// One button per category along the bottom edge; only the ones still needed are shown.
Node& build_part_buttons(World& world, Node& canvas) {
    constexpr float kSize = 100.0f, kGap = 10.0f;
    const float width = 6 * kSize + 5 * kGap + 24.0f;
    // Clear of the house banner along the bottom edge.
    Node& pnl = element(world, canvas, "ComponentPnl", {0.5f, 0.0f}, {0.0f, 100.0f}, {width, kSize + 24.0f});
    panel(world, pnl, kNight, 20);
    for (const ComponentCategory& category : ComponentCategories) {
        const float x = -width * 0.5f + 12.0f + kSize * 0.5f + float(category.index) * (kSize + kGap);
        Node& btn = element(world, pnl, std::string(category.name), {0.5f, 0.5f}, {x, 0.0f}, {kSize, kSize});
        panel(world, btn, style::kPartButton, 16);
        btn.add<Button>();
        Node& icon = element(world, btn, "Icon", {0.5f, 0.5f}, {0.0f, 12.0f}, {58.0f, 58.0f});
        picture(world, icon, ("PartIcon " + std::string(category.name)).c_str());
        Node& name = element(world, btn, "Label", {0.5f, 0.0f}, {0.0f, 16.0f}, {kSize, 26.0f});
        label(name, std::string(category.name), 20.0f, Vec4(1.0f)).set_style(kTextBold);
    }
    pnl.set_active(false);
    return pnl;
}

// The repair checklist at the right edge, clear of the parts on the left of the bench view: a
// row per category, its tick image first.
Node& build_checklist(World& world, Node& canvas) {
    constexpr float kRow = 46.0f;
    Node& list = element(world, canvas, "ComponentListPnl", {1.0f, 0.5f}, {-144.0f, 40.0f}, {240.0f, 6 * kRow + 20.0f});
    panel(world, list, kPaper, 16);
    for (const ComponentCategory& category : ComponentCategories) {
        Node& row = element(world, list, std::string(category.name), {0.5f, 1.0f},
                            {0.0f, -10.0f - kRow * 0.5f - float(category.index) * kRow}, {220.0f, kRow});
        Node& tick = element(world, row, "Tick", {0.0f, 0.5f}, {24.0f, 0.0f}, {32.0f, 32.0f});
        auto& img = tick.add<Image>(Vec4(1.0f));
        img.set_picture(world.pictures().find("PendingIcon"));
        img.set_color(Vec4(1.0f));  // the pictures carry their own colours
        img.set_raycast_target(false);
        Node& name = element(world, row, "Label", {0.0f, 0.5f}, {120.0f, 0.0f}, {150.0f, 36.0f});
        label(name, std::string(category.name), 24.0f, kInk, TextAlign::Left);
    }
    list.set_active(false);
    return list;
}

Node& build_repair_done(World& world, Node& canvas) {
    Node& btn = element(world, canvas, "RepairingDoneBtn", {0.5f, 0.0f}, {0.0f, 100.0f}, {320.0f, 76.0f});
    panel(world, btn, kDone, style::kPanelRadius);
    btn.add<Button>();
    Node& caption = element(world, btn, "Label", {0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 60.0f});
    label(caption, TextId{"bench.repair_done"}, 32.0f, Vec4(1.0f)).set_style(kTextBold);
    btn.set_active(false);
    return btn;
}

}  // namespace

Node& build_spare_parts(World& world) {
    Node& spares = world.create_node("SpwanComponet");
    auto ghost = Material::create("Transparent", Vec4(0.3f, 1.0f, 0.5f, 0.5f));
    ghost->set_emission_color(Vec4(0.1f, 0.5f, 0.2f, 1.0f));
    ghost->set_name("TransparentTexture");
    auto clear = Material::create("Transparent", Vec4(1.0f, 1.0f, 1.0f, 0.0f));
    clear->set_name("FullTransparentTexture");
    for (const ComponentCategory& category : ComponentCategories)
        build_spare(world, spares, category, kSpareLooks[category.index], ghost, clear);
    return spares;
}

void draw_bench_pictures(World& world) {
    for (int k = 0; k < 6; ++k) draw_icon(world, k);
    draw_tick(world);
    draw_pending(world);
}

BenchControls build_bench_controls(World& world, Node& canvas) {
    draw_bench_pictures(world);
    BenchControls out;
    out.done_icon = &draw_tick(world);
    out.component_pnl = &build_part_buttons(world, canvas);
    out.component_list_pnl = &build_checklist(world, canvas);
    out.repairing_done_btn = &build_repair_done(world, canvas);
    out.window_software = &build_installer(world, canvas);
    out.shop_window = &build_shop_window(world, canvas);
    return out;
}

}  // namespace vb::game
