/*
 * Loads the real game scene into a fresh test world and checks that its nodes, components and
 * starting state are laid out the way the workshop code expects. Tests build a SceneWorld, then
 * reach the rest of the scene mainly through the GameManager it finds, comparing child positions,
 * names, layers and active flags. Some go further and drive behaviour: they press the PC's power
 * button, show a toast, generate a bill or toggle the shop window, then run frames before
 * measuring. Worlds are not shared, but static state such as GlobalValues and the singleton
 * instances lives outside them.
 */
#include <gtest/gtest.h>

#include <set>

#include "computer/DesktopManager.h"
#include "core/GlobalValues.h"
#include "engine/core/node.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/mesh_renderer.h"
#include "engine/scene3d/physics3d.h"
#include "engine/scene3d/post_processing.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "game_fixture.h"
#include "player/CameraZoom.h"
#include "scenes/scenes.h"
#include "shop/Shop_Inventory.h"
#include "ui/Instruction.h"
#include "ui/SoundManager.h"
#include "ui/TutorialManager.h"
#include "workshop/Components.h"
#include "workshop/GameController.h"
#include "workshop/GameManager.h"

namespace {

using vb::Node;

// The real "Game Scene", loaded into a test world: checks the scene data the workshop relies on.
struct SceneWorld {
    vb::test::GameWorld g;
    // Looked up once in the constructor and null if the scene holds no GameManager; the first test
    // asserts that it was found.
    GameManager* gm = nullptr;

    // The order matters: services are requested and scenes registered before the load, because
    // load_scene finds the scene by its registered name. One frame then runs before the lookup, so
    // the tests see the scene after its first update rather than as raw loaded data.
    SceneWorld() {
        g.world->service<vb::EventSystem>();
        g.world->service<vb::Physics3D>();
        g.world->service<vb::Tweens>();
        vb::game::register_scenes(*g.world, false);
        g.world->load_scene("Game Scene");
        g.frames(1);
        gm = g.world->find_behaviour<GameManager>(true);
    }
};

TEST(GameSceneTest, TheCameraCarriesTheControllerAndItsNeighbours) {
    SceneWorld s;
    ASSERT_NE(s.gm, nullptr);
    Node& camera = s.gm->node();
    EXPECT_EQ(camera.tag(), "MainCamera");
    EXPECT_EQ(vb::Camera::main(*s.g.world), camera.get<vb::Camera>());
    ASSERT_NE(camera.get<GameController>(), nullptr);
    // The controller and the zoom must be present but switched off at the start.
    EXPECT_FALSE(camera.get<GameController>()->enabled());
    ASSERT_NE(camera.get<CameraZoom>(), nullptr);
    EXPECT_FALSE(camera.get<CameraZoom>()->enabled());
    EXPECT_NE(camera.get<vb::PostProcessing>(), nullptr);
    // The zoom was already found on the camera itself, so a total of one means no child carries a
    // second.
    std::vector<CameraZoom*> zooms;
    camera.get_all_in_children<CameraZoom>(zooms, true);
    EXPECT_EQ(zooms.size(), 1u) << "one zoom on the camera";
    // Child order is part of the scene's contract here: the hold point is the camera's first
    // child, and below, the centre point is the image on the third child of Movement. Reordering
    // those children breaks these checks.
    EXPECT_EQ(s.gm->HoldPoint(), camera.child(0));
    EXPECT_EQ(s.gm->camZoomScript.get(), camera.get<CameraZoom>());
    EXPECT_NE(s.gm->CenterPoint.get(), nullptr);
    EXPECT_EQ(s.gm->CenterPoint->node().parent(), s.gm->Movement.get());
    EXPECT_EQ(s.gm->CenterPoint.get(), s.gm->Movement->child(2)->get<vb::Image>());
    EXPECT_NE(Instruction::instance, nullptr);
    EXPECT_NE(SoundManager::instance, nullptr);
    EXPECT_NE(TutorialManager::Instance, nullptr);
}

TEST(GameSceneTest, InteractablesAreNamedAndOnTheInteractionLayer) {
    SceneWorld s;
    struct Row {
        Node* node;
        const char* name;
    };
    const Row rows[] = {{s.gm->UserPC.get(), "User PC"},
                        {s.gm->EmptyPC.get(), "Empty PC"},
                        {s.gm->PcPickDropPos->child(0), "PC Pos"},
                        {s.gm->PcPickDropPos->child(1), "PC Pos"}};
    for (const Row& r : rows) {
        // Stops the test before the null node would be dereferenced on the next lines.
        ASSERT_NE(r.node, nullptr) << r.name;
        EXPECT_EQ(r.node->name(), r.name);
        EXPECT_EQ(r.node->layer(), GameManager::kInteractLayer) << r.name;
        EXPECT_NE(r.node->get<vb::BoxCollider>(), nullptr) << r.name;
    }
    // Without a parent, local and world pose are the same numbers, so world values can be written
    // straight into the local pose.
    EXPECT_EQ(s.gm->EmptyPC->parent(), nullptr) << "the carry PC's local pose is tweened to world values";
    EXPECT_NE(s.gm->EmptyPC->child(0), nullptr) << "its power button";
    // Three materials guarantee that slot 2 exists, the slot whose glow changes with the PC's
    // power.
    EXPECT_GE(s.gm->UserPC->get<vb::MeshRenderer>()->material_count(), 3u);
    EXPECT_NE(s.g.world->find_node("Door")->get<vb::BoxCollider>(), nullptr);
}

TEST(GameSceneTest, CameraPointsSitUnderAnUntransformedParent) {
    SceneWorld s;
    Node* points = s.gm->camPos.get();
    ASSERT_NE(points, nullptr);
    // Zero position, unit scale and zero rotation make each direct child's local pose equal to its
    // world pose. Moving this parent would shift all the camera points under it.
    EXPECT_EQ(points->position(), vb::Vec3(0.0f));
    EXPECT_EQ(points->local_scale(), vb::Vec3(1.0f));
    EXPECT_EQ(points->local_euler(), vb::Vec3(0.0f));
    EXPECT_GE(points->child_count(), 5u);
}

TEST(GameSceneTest, CustomerPcsAreCompleteAndDiffer) {
    SceneWorld s;
    ASSERT_GE(s.gm->PcTemplates.size(), 3u);
    // A set drops duplicates, so its size matches the template count only if all names differ:
    // three templates with two names alike would give 2 against 3.
    std::set<std::string> names;
    bool some_two_slots = false;
    for (const vb::Template* t : s.gm->PcTemplates) {
        // Templates are checked through a live instance, destroyed at the end of each pass so that
        // PCs don't pile up in the world.
        Node& pc = s.g.world->instantiate(*t);
        names.insert(pc.name());
        EXPECT_NE(pc.get<vb::BoxCollider>(), nullptr) << pc.name();
        EXPECT_EQ(pc.layer(), GameManager::kInteractLayer);
        ASSERT_NE(pc.child(0), nullptr);
        EXPECT_NE(pc.child(0)->get<vb::BoxCollider>(), nullptr) << "the cover";
        auto* record = pc.get<Components>();
        ASSERT_NE(record, nullptr);
        ASSERT_NE(record->FullTransparentMat, nullptr);
        EXPECT_TRUE(record->FullTransparentMat->see_through());
        // The array order must match the category index given to SlotCount and SlotComponent: 0 is
        // CPU, 3 is FAN, 5 is Supply.
        const char* categories[] = {"CPU", "GPU", "RAM", "FAN", "HD", "Supply"};
        for (int k = 0; k < 6; ++k) {
            ASSERT_GE(record->SlotCount(k), 1) << pc.name() << " " << categories[k];
            // Gathers over all categories and templates, so a single category with two slots on
            // one PC is enough.
            some_two_slots |= record->SlotCount(k) >= 2;
            for (int slot = 0; slot < record->SlotCount(k); ++slot) {
                Node* part = record->SlotComponent(k, slot);
                ASSERT_NE(part, nullptr);
                EXPECT_EQ(part->name(), categories[k]);
                EXPECT_TRUE(part->is_descendant_of(pc));
                EXPECT_NE(part->get<vb::MeshRenderer>(), nullptr);
            }
        }
        s.g.world->destroy(pc);
    }
    EXPECT_EQ(names.size(), s.gm->PcTemplates.size());
    EXPECT_TRUE(some_two_slots);
}

// The glow is set on the renderer's own copy of a slot, so every part of the user PC that looks
// like its lights must be drawn with slot 2 itself, or it stays dark at power on.
TEST(GameSceneTest, AllOfTheUserPcsLightsGlowWithItsPower) {
    SceneWorld s;
    auto* renderer = s.gm->UserPC->get<vb::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_EQ(renderer->mesh()->submeshes.size(), renderer->material_count()) << "no submesh borrows the last slot";
    // Taken before the power press, as the reference for finding the slots that look like the
    // lights.
    const vb::Vec4 lights = renderer->material(2)->color();
    s.gm->_OnClickPCPowerBtn();
    const vb::Vec4 on{1.0f, 1.0f, 0.0f, 1.0f};
    int lit = 0;
    for (std::size_t i = 0; i < renderer->material_count(); ++i) {
        // Slot 1 is left out whatever its colour; other slots count only when their base colour
        // equals that of slot 2.
        if (i == 1 || renderer->material(i)->color() != lights) continue;
        EXPECT_EQ(renderer->material(i)->emission_color(), on) << "slot " << i;
        ++lit;
    }
    // Slot 2 matches its own colour, so a count of one means no other slot shares it. A second
    // light-coloured slot would raise the count to 2 and fail here, even if it glowed.
    EXPECT_EQ(lit, 1);
    s.gm->_CloseScreenBtn();
    // Closing the screen takes the glow from yellow back to mid grey, not to black.
    EXPECT_EQ(renderer->material(2)->emission_color(), vb::Vec4(0.5f, 0.5f, 0.5f, 1.0f));
}

TEST(GameSceneTest, StartsWaitingForTheTap) {
    SceneWorld s;
    EXPECT_TRUE(s.gm->TapToPlayObj->active_in_hierarchy());
    EXPECT_FALSE(s.gm->Movement->active_in_hierarchy());
    EXPECT_FALSE(s.gm->Interactor->active_in_hierarchy());
    EXPECT_FALSE(s.gm->EmptyPC->active_in_hierarchy());
    // Reads the node's own flag, so an inactive parent can't make this pass by itself.
    EXPECT_FALSE(s.gm->PcPickDropPos->child(0)->active_self());
    EXPECT_FALSE(s.gm->PcPickDropPos->child(1)->active_self());
    EXPECT_EQ(s.gm->DollarTxt->text(), "100");
    EXPECT_FLOAT_EQ(Instruction::instance->InstructionPnlRect->anchored_y(), Instruction::kHiddenY);
    EXPECT_TRUE(Instruction::instance->OnOffbtn->active_self());
    EXPECT_FALSE(Instruction::instance->ToastPnl->active_self());
    EXPECT_GE(Instruction::instance->ParticlePos.size(), 3u);
}

// A toast only tells: a press where it shows reaches what is under it (here the shop floor), not the toast.
TEST(GameSceneTest, AToastDoesNotCatchPresses) {
    SceneWorld s;
    Instruction* instruction = Instruction::instance;
    ASSERT_NE(instruction, nullptr);
    Node* tap_to_play = s.g.world->find_node("TapToPlayObj");
    ASSERT_NE(tap_to_play, nullptr);
    tap_to_play->set_active(false);  // past tap to play: the shop floor's own controls are under the toast
    instruction->Set_Toast("CONGRATULATION! You Buy New Part");
    // Gives the toast a second to appear; the assertion below confirms it is still showing when
    // the press is tested.
    s.g.seconds(1.0);
    Node* toast = instruction->ToastPnl.get();
    ASSERT_NE(toast, nullptr);
    ASSERT_TRUE(toast->active_in_hierarchy());
    const vb::Rect at = vb::ui_screen_rect(*toast);
    Node* hit = s.g.world->service<vb::EventSystem>().hit_test(*s.g.world, at.centre());
    // The hit may be a child of the toast, such as its text, so the walk climbs from the hit node
    // through each parent. If nothing was hit, the loop doesn't run.
    for (Node* n = hit; n; n = n->parent()) EXPECT_NE(n, toast) << "the press landed on " << hit->path();
}

// The largest bill has four lines: every row, the total and the pay button must all show, the
// button over none of them, on a wide and on a narrow screen.
TEST(GameSceneTest, TheLargestBillShowsEveryRowAboveThePayButton) {
    for (const vb::Vec2 screen : {vb::Vec2(1280, 720), vb::Vec2(1920, 1080), vb::Vec2(1024, 768)}) {
        SCOPED_TRACE(testing::Message() << "screen " << screen.x << "x" << screen.y);
        // A new world for each screen size, so no bill rows or panel positions carry over from the
        // previous size.
        SceneWorld s;
        s.g.world->scripted_input().set_screen_size(screen);
        std::vector<Node*> parts;
        for (const char* name : {"Supply", "GPU", "RAM", "RAM"}) parts.push_back(&s.g.world->create_node(name));
        // This list is static and outlives the world, so it is emptied before filling and again at
        // the end of each pass. Leftover entries would add lines to the next bill and change its
        // total.
        GlobalValues::DamageItems222.clear();
        for (Node* p : parts) GlobalValues::DamageItems222.push_back(p);
        s.gm->generateBill();
        // Rectangles are read only after 1.2 seconds of frames, leaving time for any opening
        // movement to run.
        s.g.seconds(1.2);

        Node* rows = s.gm->BillList.get();
        ASSERT_NE(rows, nullptr);
        ASSERT_EQ(rows->child_count(), 5u) << "four line rows and the total";
        // The total sits in the last row, index 4 after four part lines, and its amount is in that
        // row's second child.
        EXPECT_EQ(rows->child(4)->child(1)->get_in_children<vb::TextLabel>()->text(), "1700")
            << "900 + 200 + 300 + 300";
        const vb::Rect bill = vb::ui_screen_rect(*s.gm->BillPnl);
        const vb::Rect pay = vb::ui_screen_rect(s.gm->PayBillBtn->node());
        // Needs a shared area, so touching edges don't count: spans 0 to 10 and 10 to 20 meet with
        // zero width.
        auto overlaps = [](const vb::Rect& a, const vb::Rect& b) {
            const vb::Rect i = a.intersect(b);
            return i.w > 0.0f && i.h > 0.0f;
        };
        // Edges may coincide: x 10 with width 90 fits an outer box from 0 to 100, since 100 <=
        // 100.
        auto inside = [](const vb::Rect& a, const vb::Rect& outer) {
            return a.x >= outer.x && a.y >= outer.y && a.x + a.w <= outer.x + outer.w && a.y + a.h <= outer.y + outer.h;
        };
        EXPECT_TRUE(inside(pay, bill));
        for (std::size_t i = 0; i < rows->child_count(); ++i) {
            Node* row = rows->child(i);
            EXPECT_TRUE(row->active_in_hierarchy()) << "row " << i;
            for (std::size_t k = 0; k < 2; ++k) {
                const vb::Rect r = vb::ui_screen_rect(*row->child(k));
                EXPECT_TRUE(inside(r, bill)) << "row " << i << " label " << k << " leaves the bill";
                EXPECT_FALSE(overlaps(r, pay)) << "row " << i << " label " << k << " is under the pay button";
            }
        }
        for (Node* p : parts) s.g.world->destroy(*p);
        GlobalValues::DamageItems222.clear();
    }
}

// The shop window starts closed with its first-run stock seeded, and the desktop's toggle then
// opens and closes it as often as the player asks.
TEST(GameSceneTest, TheShopWindowStartsClosedAndOpensEveryTimeItIsAskedTo) {
    SceneWorld s;
    // The window's node is expected to be inactive, so the lookup passes true to find behaviours
    // on inactive nodes as well.
    Shop_Inventory* shop = s.g.world->find_behaviour<Shop_Inventory>(true);
    DesktopManager* desktop = s.g.world->find_behaviour<DesktopManager>(true);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(desktop, nullptr);
    Node& window = shop->node();
    EXPECT_FALSE(window.active_self()) << "the shop window is open at the start";
    // The second round shows that closing leaves the window in a state from which it can open
    // again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The same call opens and closes, depending on the window's current state. Half a second
        // passes before each check, so the active flag is read once the change has had time to
        // finish.
        desktop->_Scale(&window);
        s.g.seconds(0.5);
        EXPECT_TRUE(window.active_self()) << "the shop window did not open";
        desktop->_Scale(&window);
        s.g.seconds(0.5);
        EXPECT_FALSE(window.active_self()) << "the shop window did not close";
    }
}

}  // namespace
