#pragma once
// The pieces of "Game Scene", built by the files of this folder and wired together in
// game_scene.cpp. Poses are in world units: the floor is at y = -1.1, the table tops at
// y = -0.4, and the camera walks at eye height 0.65.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "workshop/GameManager.h"

namespace vb {
class Material;
class Node;
class World;
struct Picture;
struct Template;
}  // namespace vb

namespace vb::game {

inline constexpr float kFloorY = -1.1f;
inline constexpr float kTableTopY = -0.4f;
inline constexpr int kInteractLayer = GameManager::kInteractLayer;
// The bench spot on Table 'C' where the customer PC opens, facing along -x.
inline constexpr float kBenchSpotX = 0.2f;
inline constexpr float kBenchSpotZ = 13.0f;

struct ShopFloor {
    Node* door = nullptr;
    Node* user_pc = nullptr;
    Node* empty_pc = nullptr;
    Node* drop_spots = nullptr;  // PcPickDropPos
    Node* cam_pos = nullptr;
    Node* player = nullptr;
    Node* camera = nullptr;           // the main camera; child 0 is the hold point
    Node* marker = nullptr;           // the particle marker
    std::vector<Node*> marker_spots;  // 0 Table 'A', 1 Table 'B', 2 Table 'C'
    std::vector<Node*> tutorial_hints;
};

struct ScreenCanvas {
    Node* canvas = nullptr;
    Node* tap_to_play = nullptr;
    Node* movement = nullptr;  // joystick, look area, centre dot (child 2)
    Node* joystick = nullptr;
    Node* look_area = nullptr;
    Node* interactor = nullptr;
    Node* dollar_bar = nullptr;
    Node* dollar_txt = nullptr;
    Node* instruction_pnl = nullptr;
    Node* toast_pnl = nullptr;
    Node* user_pc_btn = nullptr;  // userPCBtn
    Node* screen_btn = nullptr;   // ScreenBtn
    Node* desktop = nullptr;      // DesktopApps
    Node* email = nullptr;
    Node* bill_pnl = nullptr;
    Node* pay_bill_btn = nullptr;
    Node* swipe = nullptr;
    Node* zoom = nullptr;
    Node* screen_tut = nullptr;
};

struct BenchControls {
    Node* component_pnl = nullptr;       // ComponentPnl: a part button per category
    Node* component_list_pnl = nullptr;  // ComponentListPnl: a checklist row per category
    Node* repairing_done_btn = nullptr;
    Node* window_software = nullptr;
    Node* shop_window = nullptr;  // "Shop & Inventory"
    const Picture* done_icon = nullptr;
};

// Builds a box with its renderer (and a collider when asked) under `parent`.
Node& make_box(World& world, Node* parent, std::string name, Vec3 position, Vec3 size,
               std::shared_ptr<Material> material, bool collider = false);
std::shared_ptr<Material> colour_material(Vec4 colour, Vec4 emission = Vec4(0.0f));

ShopFloor build_shop_floor(World& world);
// Registers the customer PC templates and returns them in offer order.
std::vector<const Template*> register_pc_templates(World& world);
ScreenCanvas build_screen_canvas(World& world, bool touch);
// The replacement parts beside the bench PC: child i is the part of category index i.
Node& build_spare_parts(World& world);
// The bench's screen controls, the installer's window and the shop window, added to `canvas`.
BenchControls build_bench_controls(World& world, Node& canvas);
// The repaired PC's installer over the whole screen (windowSoftware), with its wizard, hidden.
Node& build_installer(World& world, Node& canvas);
// The coin container of the payment (DollarAnimPnl) with its coins, flying to `target`.
Node& build_coin_burst(World& world, Node& canvas, Node& target);
// The stamp comes down on the bill each time it is shown.
void press_stamp_when_shown(Node& stamp);

}  // namespace vb::game
