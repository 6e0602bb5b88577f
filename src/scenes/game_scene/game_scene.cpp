// "Game Scene": builds the shop floor, the templates and the screen canvas, then puts the
// game's behaviours on them and wires their fields and controls.
#include "scenes/game_scene/game_scene_builder.h"

#include "core/AdManager.h"
#include "core/ComponentCatalogue.h"
#include "core/GlobalValues.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "player/CameraZoom.h"
#include "scenes/game_scene/ambient_decor.h"
#include "scenes/game_scene/apps_screen.h"
#include "scenes/game_scene/contrast_marks.h"
#include "scenes/game_scene/desktop_screen.h"
#include "scenes/game_scene/game_scene.h"
#include "scenes/game_scene/minigame_panels.h"
#include "scenes/game_scene/pause_button.h"
#include "scenes/game_scene/pictures.h"
#include "scenes/game_scene/player_rig.h"
#include "scenes/game_scene/screen_tutorial.h"
#include "scenes/game_scene/shop_window.h"
#include "scenes/pad_controls.h"
#include "scenes/sound_manager_node.h"
#include "scenes/ui_kit.h"
#include "ui/Instruction.h"
#include "ui/SoundManager.h"
#include "ui/TutorialManager.h"
#include "ui/UITutorialManager.h"
#include "workshop/GameController.h"
#include "workshop/GameManager.h"
#include "workshop/make_btn.h"

namespace vb::game {
namespace {

using ui_kit::on_click;

// The stick and its handle; the player's rig puts the walking and looking behaviours around it.
void add_stick(const ScreenCanvas& ui) {
    // The handle is found by position, so it has to stay the joystick node's first child. With no
    // child the stick gets no handle but is still passed to the walking controls.
    auto& stick = ui.joystick->add<Joystick>();
    if (Node* handle = ui.joystick->child(0)) stick.set_handle(handle->get<UiRect>());
    PadControls::use_walking_controls(ui.joystick->world(), stick);
}

// Bench controls go under the hints and the guidance panels, over the desktop and the bill.
void place_bench_controls(const ScreenCanvas& ui, const BenchControls& bench) {
    // The swipe hint's index is read again for each control, because putting one in front of it
    // pushes the hint up by one. With the hint at 5, component_pnl takes 5 and the hint moves to
    // 6, which component_list_pnl takes next. The list therefore runs from the lowest control to
    // the highest.
    for (Node* control : {bench.component_pnl, bench.component_list_pnl, bench.repairing_done_btn,
                          bench.window_software, bench.shop_window})
        control->set_sibling_index(ui.swipe->sibling_index());
}

// Runs after add_game_manager, since it only fills fields of a manager that already exists.
void wire_bench(GameManager& gm, Node& spares, const BenchControls& bench) {
    gm.SpwanComponet = &spares;
    gm.ComponentPnl = bench.component_pnl;
    gm.ComponentListPnl = bench.component_list_pnl;
    gm.RepairingDoneBtn = bench.repairing_done_btn;
    gm.doneIcon = bench.done_icon;
    gm.windowSoftware = bench.window_software;
    // The category's index, not its place in the catalogue, picks the button, so the panel's
    // children must stand in index order. The spare parts follow the same numbering.
    for (const ComponentCategory& category : ComponentCategories) {
        const int index = category.index;
        // The index is captured by value because the handler outlives this turn of the loop.
        on_click(bench.component_pnl->child(std::size_t(index)), gm, [&gm, index] { gm._OnClickComponentBtn(index); });
    }
    on_click(bench.repairing_done_btn, gm, [&gm] { gm._ONClickRepaingDoneBtn(); });
}

// Puts the manager on the main camera's node and gives it the floor and canvas nodes. The returned
// reference is still incomplete: add_coin_burst and wire_bench fill in the rest.
GameManager& add_game_manager(World& world, const ShopFloor& floor, const ScreenCanvas& ui, bool touch) {
    Node& camera = *floor.camera;
    camera.add<GameController>().set_enabled(false);
    // The player's rig is built earlier on this same camera and may have added a zoom already.
    // That one is kept as it stands; only a zoom added here is switched off.
    if (!camera.get<CameraZoom>()) camera.add<CameraZoom>().set_enabled(false);
    auto& gm = camera.add<GameManager>();
    gm.rayFollowsDot = !touch;
    gm.TapToPlayObj = ui.tap_to_play;
    gm.Movement = ui.movement;
    gm.Interactor = ui.interactor;
    gm.camPos = floor.cam_pos;
    gm.UserPC = floor.user_pc;
    gm.userPCBtn = ui.user_pc_btn;
    gm.DesktopApps = ui.desktop;
    gm.Email = ui.email;
    gm.PcTemplates = register_pc_templates(world);
    gm.EmptyPC = floor.empty_pc;
    gm.PcPickDropPos = floor.drop_spots;
    gm.ScreenBtn = ui.screen_btn;
    gm.BillPnl = ui.bill_pnl;
    // Both parts of the stamp are looked up by name inside the bill, so renaming them there breaks
    // the link without an error: the field just keeps its default.
    if (Node* stamp = ui.bill_pnl->find("stempObj")) gm.stempObj = stamp;
    if (Node* mark = ui.bill_pnl->find("stempImg")) gm.stempImg = mark;
    gm.PayBillBtn = ui.pay_bill_btn->get<Button>();
    gm.DollarTxt = ui.dollar_txt->get<TextLabel>();
    // Reads the field set above, so a bill with no stamp node skips the press animation.
    if (Node* stamp = gm.stempObj.get()) press_stamp_when_shown(*stamp);

    on_click(ui.tap_to_play, gm, [&gm] { gm._TapToPlay(); });
    on_click(ui.interactor, gm, [&gm] { gm._OnClickIntectBtn(); });
    on_click(ui.user_pc_btn, gm, [&gm] { gm._OnClickPCPowerBtn(); });
    on_click(ui.screen_btn, gm, [&gm] { gm._OnClickScreenBtn(); });
    on_click(ui.dollar_bar, gm, [&gm] { gm._OnClickDollarBar(); });
    on_click(ui.pay_bill_btn, gm, [&gm] { gm._ApplyStemp(); });
    // The empty PC stands on the shop floor, not on the canvas, so its first child gets a make_btn
    // where the canvas controls use on_click.
    if (Node* power = floor.empty_pc->child(0)) {
        power->add<make_btn>().clickEvent.add(gm, [&gm] { gm._ONClickWindowInsatallBtn(); });
    }
    return gm;
}

// The coins fly over the bill and the dollar bar, into the bar's coin.
void add_coin_burst(World& world, const ScreenCanvas& ui, GameManager& gm) {
    Node* target = ui.dollar_bar->find("Coin");
    // If the bar has no child called "Coin", the coins fly to the bar itself.
    Node& coins = build_coin_burst(world, *ui.canvas, target ? *target : *ui.dollar_bar);
    // One place above the bill: with the bill at 7 the coins go to 8, over it but under whatever
    // is placed higher.
    coins.set_sibling_index(ui.bill_pnl->sibling_index() + 1);
    gm.DollarAnimPnl = &coins;
}

// Sets up three separate helpers: the instruction panel with its floor marker, the hints in the
// shop, and the hints on the screen.
void add_guidance(World& world, const ShopFloor& floor, const ScreenCanvas& ui) {
    Node& node = world.create_node("Instruction");
    auto& guide = node.add<Instruction>();
    guide.InstructionPnl = ui.instruction_pnl;
    guide.Particle = floor.marker;
    for (Node* spot : floor.marker_spots) guide.ParticlePos.emplace_back(spot);
    guide.ToastPnl = ui.toast_pnl;
    // The panel's buttons are known by position: child 1 closes the panel and child 2 shows the
    // instruction. Reordering the children would swap what they do.
    on_click(ui.instruction_pnl->child(1), guide, [&guide] { guide.CloseInstructionPnl(); });
    on_click(ui.instruction_pnl->child(2), guide, [&guide] { guide.showInstruction(); });

    // The shop tutorial goes on the node that holds the hints, found through the first hint. The
    // floor must therefore supply at least one hint, and that hint must have a parent.
    Node& hints = *floor.tutorial_hints.front()->parent();
    auto& world_tutorial = hints.add<TutorialManager>();
    for (Node* hint : floor.tutorial_hints) world_tutorial.Aray.emplace_back(hint);

    Node& screen = world.create_node("UITutorialManager");
    auto& screen_tutorial = screen.add<UITutorialManager>();
    screen_tutorial.ScreenTut = ui.screen_tut;
    screen_tutorial.Swipe = ui.swipe;
    screen_tutorial.Zoom = ui.zoom;
}

}  // namespace

// A screen with pictures of its own needs its draw call here as well, or a scene that prepares
// them ahead will miss them.
void add_game_scene_pictures(World& world) {
    draw_game_scene_pictures(world);
    draw_desktop_pictures(world);
    draw_app_pictures(world);
    draw_bench_pictures(world);
    draw_installer_pictures(world);
    draw_shop_pictures(world);
    draw_minigame_pictures(world);
    draw_contrast_pictures(world);
    // The rounded panels' corners, by the radii the scene's panels use.
    for (int radius : style::kRadiiInUse) rounded_corner_picture(world, radius);
}

// The order follows what each step takes from earlier ones. The floor and canvas come first, the
// rig before the manager because both deal with the camera's zoom, and the bench controls before
// the desktop, which needs the shop window.
void build_game_scene(World& world, bool touch) {
    // Held until the function returns, so the whole build happens inside one scope.
    World::BuildScope build(world);
    add_game_scene_pictures(world);
    // Started from the loading scene, the settings object is already here and stays.
    if (!SoundManager::instance) build_sound_manager(world);
    const ShopFloor floor = build_shop_floor(world);
    const ScreenCanvas ui = build_screen_canvas(world, touch);
    add_stick(ui);
    rig_player(world, {floor.player, floor.camera, ui.joystick, ui.look_area}, touch);
    add_ambient_decor(world);
    const BenchControls bench = build_bench_controls(world, *ui.canvas);
    place_bench_controls(ui, bench);
    // Needs the bench's checklist panel, so it can't move above build_bench_controls.
    add_contrast_marks(world, *ui.canvas, *ui.movement, *bench.component_list_pnl);
    if (touch) add_pause_button(world, *ui.movement);
    Node& spares = build_spare_parts(world);
    GameManager& gm = add_game_manager(world, floor, ui, touch);
    add_coin_burst(world, ui, gm);
    wire_bench(gm, spares, bench);
    add_guidance(world, floor, ui);
    add_desktop(world, ui, bench.shop_window);
    add_shop(*bench.shop_window);
    world.create_node("AdManager").add<AdManager>();
    build_screen_tutorial(world, *ui.screen_tut, *ui.desktop);
}

}  // namespace vb::game
