/*
 * Runs the workshop game through its manager and checks what the player would see: buttons, hints,
 * marker, instruction text, camera and PCs. The interaction tests step frames so that the ray
 * picks an object and names the interact button; the dispatch and cycle tests set that name and
 * object by hand and press the button directly. Progress lives in GlobalValues, where PcPick runs
 * 0, 1, 2, 3 and back to 0 over one repair job. A frame is stepped before the manager's button
 * handlers are called, because its references are filled in by then. Effects checked straight
 * after a call are immediate, while those checked after settle() or some seconds take time.
 */
#include <gtest/gtest.h>

#include "core/GlobalValues.h"
#include "core/SavedKeys.h"
#include "engine/core/log.h"
#include "workshop_fixture.h"

namespace {

using vb::Node;
using vb::Vec3;
using vb::Vec4;
using vb::test::collider_on;
using vb::test::Workshop;

// Red is the dot on something the button can act on, and green is the dot when the ray finds
// nothing usable. Grey is the glow of the user PC's slots 1 and 2 while it is switched off.
const Vec4 kRed{1, 0, 0, 1};
const Vec4 kGreen{0, 1, 0, 1};
const Vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// The slot is the index of a material on the node's renderer. Neither the renderer nor the
// material is checked for null, so the node must have both.
Vec4 emission(Node* pc, int slot) {
    return pc->get<vb::MeshRenderer>()->material(static_cast<std::size_t>(slot))->emission_color();
}

// Bounds the length of the difference. It also serves for euler angles, where two spellings of one
// turn, such as -90 and 270 degrees, would count as far apart.
void expect_near(const Vec3& a, const Vec3& b, float tol = 1e-3f) {
    EXPECT_NEAR(glm::length(a - b), 0.0f, tol)
        << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

TEST(GameManagerStartTest, SetsUpBeforeTheFirstFrame) {
    Workshop w;
    // Switched on first, so that finding it off after the frame shows the manager's start did it.
    vb::log::set_diagnostics(true);
    w.g.frames(1);
    EXPECT_FALSE(vb::log::diagnostics());
    // The store was empty, so this is the opening balance written during the first frame.
    EXPECT_EQ(w.g.store.get_int(SavedKeys::Dollar), 100);
    EXPECT_EQ(w.gm->mainCamera.get(), w.camera);
    EXPECT_EQ(w.gm->CenterPoint.get(), w.dot);
    EXPECT_EQ(w.gm->GC.get(), w.camera->get<GameController>());
    EXPECT_EQ(w.gm->camZoomScript.get(), w.camera->get<CameraZoom>());
    EXPECT_EQ(w.gm->UserPCColider.get(), w.user_pc->get<vb::BoxCollider>());
    EXPECT_TRUE(w.hints[0]->active_self()) << "world tutorial step 0";
    EXPECT_EQ(emission(w.user_pc, 1), kGrey);
    EXPECT_EQ(emission(w.user_pc, 2), kGrey);
    // Cut down to three components because alpha does not matter for a slot that gives no light.
    EXPECT_EQ(Vec3(emission(w.user_pc, 0)), Vec3(0.0f)) << "only the screen and the lights glow";
    EXPECT_EQ(w.gm->componentPrices.size(), 6u);
    // at() throws when the key is missing, so a renamed entry fails here and is not quietly added
    // with a price of 0.
    EXPECT_FLOAT_EQ(w.gm->componentPrices.at("Supply"), 900.0f);
}

TEST(GameManagerStartTest, AStoredBalanceIsNeverReseeded) {
    Workshop w;
    // Zero is the telling value: a start that tested the balance for being non-zero, and not for
    // being stored, would hand a broke player 100 again. It has to be stored before the first
    // frame, when the seeding happens.
    w.g.store.set_int(SavedKeys::Dollar, 0);
    w.g.frames(1);
    EXPECT_EQ(GlobalValues::Dollar(), 0);
}

TEST(GameManagerStartTest, TapToPlayHandsOverToWalking) {
    Workshop w;
    w.g.frames(1);
    w.gm->_TapToPlay();
    EXPECT_EQ(w.clicks(), 1);
    EXPECT_FALSE(w.gm->TapToPlayObj->active_self());
    EXPECT_TRUE(w.movement->active_self());
    EXPECT_TRUE(GlobalValues::isGamePlay);
    EXPECT_EQ(w.ui.marker->position(), w.ui.spots[0]->position());
    // The text is compared after settling, unlike the button, marker and flags above, which have
    // changed by the time the call returns.
    w.settle();
    EXPECT_EQ(w.ui.text->text(), "Go to Table 'A'. there u can take order from mails & Play Games.");
}

// The interaction ray, one row a frame from a fresh start each: the camera at the origin looks
// along +z at a 0.2 box whose name, layer and distance the row sets.
struct RayRow {
    const char* name;
    int layer;
    float distance;  // to the box's centre; its face is 0.1 nearer
    bool held;
    bool shown;  // interact button afterwards
    // The button takes the name of whatever the ray hits, even when it stays hidden. A miss leaves
    // the name it had, which in a fresh workshop is "Interactor".
    const char* button_name;
    Vec4 dot;
    // Set for a hit object of any name on the right layer and in reach, so "Shelf" sets it
    // although the button stays hidden.
    bool hit_obj;  // HitObj is the box afterwards
};

class InteractionRay : public ::testing::TestWithParam<RayRow> {};

TEST_P(InteractionRay, ShowsRenamesAndColours) {
    const RayRow& row = GetParam();
    Workshop w;
    w.g.frames(1);
    GlobalValues::isGamePlay = true;
    // Neither red nor green, so a dot that was left alone can be told from one that was painted.
    // It must match kUntouched.
    w.dot->set_color(Vec4(0.2f));
    Node& box = w.g.world->create_node(row.name);
    box.set_position({0.0f, 0.0f, row.distance});
    box.add<vb::BoxCollider>(Vec3(0.2f));
    box.set_layer(row.layer);
    // The press is at the screen's centre, which sends the ray along the camera's forward axis to
    // the box.
    if (row.held) w.g.world->scripted_input().press({640.0f, 360.0f});
    w.g.frames(1);
    EXPECT_EQ(w.interactor->active_self(), row.shown);
    EXPECT_EQ(w.interactor->name(), row.button_name);
    EXPECT_EQ(w.dot->color(), row.dot);
    // Compared as a bool, so rows that expect no hit pass when HitObj is null or some other node.
    EXPECT_EQ(w.gm->HitObj.get() == &box, row.hit_obj);
}

const Vec4 kUntouched(0.2f);

// The two "Empty PC" rows bracket the reach: with a half size of 0.1 the faces lie at 1.45 and
// 1.55, and only the first is hit. The cases are named by index because object names repeat and
// contain spaces, which test names may not.
INSTANTIATE_TEST_SUITE_P(
    Rules, InteractionRay,
    ::testing::Values(
        RayRow{"User PC", 6, 1.0f, true, true, "User PC", kRed, true},
        RayRow{"Empty PC", 6, 1.55f, true, true, "Empty PC", kRed, true},        // face at 1.45: in reach
        RayRow{"Empty PC", 6, 1.65f, true, false, "Interactor", kGreen, false},  // face at 1.55: out of reach
        RayRow{"PC Pos", 6, 0.5f, true, true, "PC Pos", kRed, true},
        RayRow{"Shelf", 6, 1.0f, true, false, "Shelf", kGreen, true},      // found, but no "PC"
        RayRow{"user pc", 6, 1.0f, true, false, "user pc", kGreen, true},  // the substring is case-sensitive
        RayRow{"OldPCcase", 6, 1.0f, true, true, "OldPCcase", kRed, true},
        RayRow{"User PC", 0, 1.0f, true, false, "Interactor", kGreen, false},  // another layer is never seen
        RayRow{"User PC", 7, 1.0f, true, false, "Interactor", kGreen, false},
        RayRow{"User PC", 6, 1.0f, false, false, "Interactor", kUntouched, false}),  // pointer up: nothing
    [](const auto& info) { return "Row" + std::to_string(info.index); });

TEST(InteractionRayTest, LiftingTheFingerKeepsTheButtonAndItsName) {
    Workshop w;
    w.g.frames(1);
    GlobalValues::isGamePlay = true;
    // The trailing space is deliberate in the check below: the button must take the name
    // unchanged, and it still contains "PC".
    Node& box = w.g.world->create_node("Empty PC ");
    box.set_position({0.0f, 0.0f, 1.0f});
    box.add<vb::BoxCollider>(Vec3(0.2f));
    box.set_layer(GameManager::kInteractLayer);
    w.g.world->scripted_input().press({640.0f, 360.0f});
    w.g.frames(1);
    w.g.world->scripted_input().release();
    // Moved out of reach after the release. With the pointer up no ray is cast, so the button
    // stays as it was until the next press.
    box.set_position({0.0f, 0.0f, 5.0f});
    w.g.frames(3);
    EXPECT_TRUE(w.interactor->active_self());
    EXPECT_EQ(w.interactor->name(), "Empty PC ");
    w.g.world->scripted_input().press({640.0f, 360.0f});
    w.g.frames(1);
    EXPECT_FALSE(w.interactor->active_self()) << "held again, the ray finds nothing";
    EXPECT_EQ(w.interactor->name(), "Empty PC ") << "a miss does not rename";
    EXPECT_EQ(w.gm->HitObj.get(), &box) << "nor forget the last object";
}

// The desktop profile: the ray follows the dot with no press, the dot says when a target is in
// sight but out of reach, and E acts on what the dot is on now, as a click on the button would.
TEST(InteractionRayTest, OnADesktopTheRayFollowsTheDotAndEActs) {
    Workshop w;
    // Set before the first frame, so the manager runs in this mode from its start.
    w.gm->rayFollowsDot = true;
    w.g.frames(1);
    GlobalValues::isGamePlay = true;
    w.gm->Movement->set_active(true);  // walking, as after the tap to play
    Node& box = w.g.world->create_node("User PC");
    box.add<vb::BoxCollider>(Vec3(0.2f));
    box.set_layer(GameManager::kInteractLayer);
    struct Row {
        float distance;
        bool shown;
        Vec4 dot;
    };
    const Vec4 kTooFar{1.0f, 0.75f, 0.1f, 1.0f};
    // The three distances cover the three answers: in reach at 1, in sight but too far at 3, and
    // out of sight at 6. The last one leaves the box at 6 for the key check that follows.
    for (const Row r : {Row{1.0f, true, kRed}, Row{3.0f, false, kTooFar}, Row{6.0f, false, kGreen}}) {
        box.set_position({0.0f, 0.0f, r.distance});
        w.g.frames(1);
        EXPECT_EQ(w.interactor->active_self(), r.shown) << r.distance;
        EXPECT_EQ(w.dot->color(), r.dot) << r.distance;
        // On a target the dot must be larger than its normal scale of 1. For the green row the
        // bound is 0, which says no more than that the dot has not vanished.
        EXPECT_GT(w.dot->node().local_scale().x, r.dot == kGreen ? 0.0f : 1.0f) << "grows on a target";
    }
    EXPECT_EQ(w.clicks(), 0);
    // Down and up come before the next step, so the key is no longer held when the frame runs. The
    // tap itself has to be noticed.
    w.g.world->scripted_input().key(vb::Key::E, true);
    w.g.world->scripted_input().key(vb::Key::E, false);
    w.g.frames(1);
    EXPECT_EQ(w.clicks(), 0) << "out of reach: E does nothing";
    // No frame is stepped between this move and the key, so the button is still hidden from the
    // last one. The press works only if the ray is brought up to date in the same frame.
    box.set_position({0.0f, 0.0f, 1.0f});
    w.g.world->scripted_input().key(vb::Key::E, true);
    w.g.world->scripted_input().key(vb::Key::E, false);
    w.g.frames(1);
    EXPECT_EQ(w.clicks(), 1) << "tapped between two frames";
    EXPECT_FALSE(w.gm->Movement->active_self()) << "the user PC's view, as the button does";
}

TEST(InteractionRayTest, RunsOnlyInPlayAndWhileTheRayIsOn) {
    struct Row {
        bool play;
        bool ray;
        bool shown;
    };
    // Either flag being off is enough to keep the button hidden, even with a target in reach and a
    // finger down.
    for (const Row r : {Row{false, true, false}, Row{true, false, false}, Row{true, true, true}}) {
        Workshop w;
        w.g.frames(1);
        GlobalValues::isGamePlay = r.play;
        GlobalValues::useRay = r.ray;
        Node& box = w.g.world->create_node("User PC");
        box.set_position({0.0f, 0.0f, 1.0f});
        box.add<vb::BoxCollider>(Vec3(0.2f));
        box.set_layer(GameManager::kInteractLayer);
        w.g.world->scripted_input().touch_down(0, {640.0f, 360.0f});
        w.g.frames(1);
        EXPECT_EQ(w.interactor->active_self(), r.shown) << r.play << r.ray;
    }
}

// The interact button acts on its own name; only the three names it knows do anything more
// than the click sound.
TEST(InteractDispatchTest, ActsOnTheButtonsName) {
    // pick_after is the value of PcPick after one press, starting from 0. The instruction is the
    // text shown after settling, empty when the name leads to no step.
    struct Row {
        const char* name;
        bool camera_moves;
        int pick_after;
        const char* instruction;
    };
    const Row rows[] = {
        {"User PC", true, 0, "Click on Power Button"},
        {"Empty PC", false, 1, "Place PC on Table 'C'"},
        {"PC Pos", false, 1, "Place PC on Table 'C'"},  // the state decides what a placement means
        {"Shelf", false, 0, ""},
        {"empty pc", false, 0, ""},
    };
    for (const Row& row : rows) {
        Workshop w;
        w.g.frames(1);
        w.gm->GeneratePC();
        Node& target = w.g.world->create_node("Target");
        target.set_position({1.0f, 1.0f, 1.0f});
        if (std::string(row.name) == "PC Pos") {
            // Puts the PC in the hold without going through a pick-up, so PcPick is still 0. The
            // press then takes the step out of state 0 and ends at 1, even though the button says
            // "PC Pos".
            w.empty_pc->set_parent(w.hold, true);  // already carried
            w.gm->HitObj = w.spot(0);
        } else {
            w.gm->HitObj = std::string(row.name) == "Empty PC" ? w.empty_pc : &target;
        }
        const Vec3 camera_before = w.camera->position();
        w.interactor->set_name(row.name);
        w.interactor->set_active(true);
        // Counted before the press and compared as a difference, so clicks from the setup do not
        // matter.
        const int clicks = w.clicks();
        w.gm->_OnClickIntectBtn();
        EXPECT_EQ(w.clicks(), clicks + 1) << row.name;
        EXPECT_EQ(GlobalValues::PcPick, row.pick_after) << row.name;
        EXPECT_EQ(w.power_btn->active_self(), std::string(row.name) == "User PC") << row.name;
        w.settle();
        EXPECT_EQ(glm::length(w.camera->position() - camera_before) > 0.1f, row.camera_moves) << row.name;
        EXPECT_EQ(w.ui.text->text(), row.instruction) << row.name;
    }
}

TEST(GeneratePCTest, StartsAJob) {
    Workshop w;
    w.g.frames(1);
    // These three are switched on, and the ray below switched off, so that the checks show
    // GeneratePC() resetting them and do not pass on their starting state.
    w.desktop->set_active(true);
    w.email->set_active(true);
    w.screen_btn->set_active(true);
    GlobalValues::useRay = false;
    w.gm->GeneratePC();

    EXPECT_FALSE(w.desktop->active_self());
    EXPECT_FALSE(w.email->active_self());
    EXPECT_FALSE(w.screen_btn->active_self());
    EXPECT_TRUE(GlobalValues::useRay);
    EXPECT_TRUE(w.movement->active_self());
    EXPECT_FALSE(collider_on(w.user_pc)) << "the user PC is locked until the bill is paid";
    Node* pc = w.bench_pc();
    // An ASSERT because the lines below dereference the pointer.
    ASSERT_NE(pc, nullptr);
    EXPECT_EQ(pc->parent(), nullptr);
    EXPECT_FALSE(pc->active_self());
    expect_near(pc->position(), w.spot(0)->position());
    // The rotation gets a wider tolerance than the position, a hundredth of a degree, since these
    // are angles.
    expect_near(pc->euler(), w.spot(0)->euler(), 0.01f);
    EXPECT_EQ(w.gm->CurrentPCCollider.get(), pc->get<vb::BoxCollider>());
    EXPECT_TRUE(w.empty_pc->active_self());
    EXPECT_TRUE(collider_on(w.empty_pc));
    // The damage is drawn once the bench PC is shown, as the pick cycle test sees. Ten frames with
    // the PC hidden must leave the list empty.
    w.g.frames(10);
    EXPECT_TRUE(GlobalValues::CompListForRepir111.empty()) << "no draw while the bench PC is hidden";
}

TEST(GeneratePCTest, TheNextOrderClearsTheLastJobsPcFromTheBench) {
    Workshop w;
    w.g.frames(1);
    w.gm->GeneratePC();
    w.g.frames(1);
    // A Ref reads as null once its node is destroyed, which is what the check after the loop
    // needs. A raw pointer would be left dangling.
    const vb::Ref<Node> first = w.gm->CurrentPC;
    ASSERT_NE(first.get(), nullptr);
    // The baseline is taken with one job in the scene and a frame already run. A single behaviour
    // left over per job would raise the count by five after the loop.
    const std::size_t behaviours = w.g.world->behaviour_count();
    for (int job = 0; job < 5; ++job) {
        w.gm->GeneratePC();
        // Gives the PC replaced by the new job a frame in which to go away before the next order.
        w.g.frames(1);
    }
    EXPECT_EQ(first.get(), nullptr) << "the first job's PC is still in the scene";
    ASSERT_NE(w.gm->CurrentPC.get(), nullptr);
    EXPECT_EQ(w.bench_pc(), w.gm->CurrentPC.get());
    EXPECT_EQ(w.g.world->behaviour_count(), behaviours) << "each job leaves something behind";
}

TEST(GeneratePCTest, PicksTemplatesAtRandomAcrossSeeds) {
    std::set<std::string> seen;
    // With even odds, 20 draws miss one of the three templates about once in 1100 runs: 3 times
    // (2/3) to the 20th is roughly 0.0009. The seeds are fixed, so the result does not change from
    // run to run.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        Workshop w(seed);
        w.gm->PcTemplates.clear();
        // Static because the manager's list holds addresses. The templates are built on the first
        // pass and outlive each of the 20 worlds that point to them.
        static const vb::Template a{"A", [](vb::World& tw) -> Node& { return tw.create_node("PC A"); }};
        static const vb::Template b{"B", [](vb::World& tw) -> Node& { return tw.create_node("PC B"); }};
        static const vb::Template c{"C", [](vb::World& tw) -> Node& { return tw.create_node("PC C"); }};
        w.gm->PcTemplates = {&a, &b, &c};
        w.g.frames(1);
        w.gm->GeneratePC();
        seen.insert(w.bench_pc()->name());
    }
    EXPECT_EQ(seen.size(), 3u);
}

// One whole pick cycle: each row is one press of the interact button, with what the player then
// sees. Between rows 1 and 2 the repair happens (the carry PC comes back with its collider).
TEST(PcPickCycleTest, ZeroOneTwoThreeAndBackToZero) {
    Workshop w;
    w.g.frames(1);
    w.gm->_TapToPlay();
    w.gm->GeneratePC();
    w.settle();

    // A drop spot pressed with empty hands changes nothing.
    w.interactor->set_name("PC Pos");
    // The name and the hit object are set by hand throughout this test, in place of the ray. Both
    // are needed: the name chooses the action and the object is what it acts on.
    w.gm->HitObj = w.spot(0);
    w.gm->_OnClickIntectBtn();
    EXPECT_EQ(GlobalValues::PcPick, 0);
    EXPECT_FALSE(w.spot(0)->active_self());

    // 0: pick up at Table 'B'.
    w.interactor->set_name("Empty PC");
    w.gm->HitObj = w.empty_pc;
    w.gm->_OnClickIntectBtn();
    EXPECT_EQ(GlobalValues::PcPick, 1);
    EXPECT_FALSE(collider_on(w.empty_pc)) << "off at once, before the tweens end";
    // During the flight the PC belongs to no parent. It joins the hold when the movement ends, as
    // the checks after the wait show.
    EXPECT_EQ(w.empty_pc->parent(), nullptr);
    EXPECT_TRUE(w.spot(0)->active_self());
    EXPECT_FALSE(w.spot(1)->active_self());
    EXPECT_TRUE(w.hints[2]->active_self());
    EXPECT_EQ(w.ui.marker->position(), w.ui.spots[2]->position());
    // A little longer than the half second the movement takes, so it has ended but later effects
    // need not have.
    w.g.seconds(0.55);
    EXPECT_EQ(w.empty_pc->parent(), w.hold);
    EXPECT_EQ(w.hold->child(0), w.empty_pc);
    expect_near(w.empty_pc->position(), w.hold->position(), 1e-3f);
    w.settle();
    EXPECT_EQ(w.ui.text->text(), "Place PC on Table 'C'");

    // 1: put on the bench spot of Table 'C'.
    w.interactor->set_name("PC Pos");
    w.gm->HitObj = w.spot(0);
    w.gm->_OnClickIntectBtn();
    EXPECT_EQ(GlobalValues::PcPick, 2);
    EXPECT_EQ(w.empty_pc->parent(), nullptr) << "detached at once";
    EXPECT_FALSE(w.spot(0)->active_self());
    // The ray stays off during bench work, so the interact button cannot be brought up by looking
    // at things.
    EXPECT_FALSE(GlobalValues::useRay);
    EXPECT_TRUE(w.bench_pc()->active_self());
    EXPECT_FALSE(w.empty_pc->active_self());
    EXPECT_FALSE(collider_on(w.bench_pc())) << "the cover takes the pointer now";
    EXPECT_TRUE(collider_on(w.bench_pc()->child(0)));
    EXPECT_FALSE(w.movement->active_self());
    EXPECT_TRUE(w.camera->get<GameController>()->enabled());
    w.g.seconds(0.55);
    // Point 3 is the bench view. The camera ends at the point's local position, not its world
    // position.
    expect_near(w.camera->position(), w.cam_pos->child(3)->local_position());
    expect_near(w.empty_pc->position(), w.spot(0)->position());
    // Showing the bench PC is what sets off the draw. While it was hidden the list stayed empty.
    EXPECT_FALSE(GlobalValues::CompListForRepir111.empty()) << "the bench PC drew its damage";
    w.settle();
    EXPECT_EQ(w.ui.text->text(), "Click to remove Cover");

    // The repair is done and the OS installed: the carry PC is back and can be picked up.
    w.gm->SwichPc();
    w.empty_pc->get<vb::BoxCollider>()->set_enabled(true);
    EXPECT_FALSE(w.bench_pc()->active_self());

    // 2: pick up the repaired PC.
    w.interactor->set_name("Empty PC");
    w.gm->HitObj = w.empty_pc;
    w.gm->_OnClickIntectBtn();
    EXPECT_EQ(GlobalValues::PcPick, 3);
    // Spot 1 is the delivery place and spot 0 the bench, so the spot that lights up follows from
    // the state: 0 for the first pick-up, 1 for the second.
    EXPECT_TRUE(w.spot(1)->active_self());
    EXPECT_EQ(w.ui.marker->position(), w.ui.spots[1]->position());
    w.settle();
    EXPECT_EQ(w.ui.text->text(), "Place to Table 'B' for Deliver to Customer");

    // 3: deliver on Table 'B'.
    w.interactor->set_name("PC Pos");
    w.gm->HitObj = w.spot(1);
    w.gm->_OnClickIntectBtn();
    // Delivery closes the circle, and the marker is back at spot 0, where it stood after the tap
    // to play.
    EXPECT_EQ(GlobalValues::PcPick, 0);
    EXPECT_FALSE(w.spot(1)->active_self());
    EXPECT_EQ(w.ui.marker->position(), w.ui.spots[0]->position());
    w.g.seconds(0.55);
    expect_near(w.empty_pc->position(), w.spot(1)->position());
    expect_near(w.empty_pc->euler(), w.spot(1)->euler(), 0.05f);
    w.settle();
    EXPECT_EQ(w.ui.text->text(), "Get the Bill and apply Paid Stamp");
}

TEST(CameraMoveTest, GoesToThePointsLocalPoseInHalfASecond) {
    Workshop w;
    w.g.frames(1);
    // Starts at 1 and uses the number directly as a child index. Each move begins where the last
    // one ended, so neighbouring points must lie apart for the halfway check to mean something.
    for (int i = 1; i <= 4; ++i) {
        w.gm->_CamMove(i);
        // Halfway through the move the camera must not have arrived yet, which rules out a jump.
        // The next 0.3 s bring the total to 0.55, just past the end.
        w.g.seconds(0.25);
        EXPECT_GT(glm::length(w.camera->position() - w.cam_pos->child(i)->local_position()), 1e-3f) << i;
        w.g.seconds(0.3);
        expect_near(w.camera->position(), w.cam_pos->child(i)->local_position());
        const vb::Quat want = vb::euler_to_quat(w.cam_pos->child(i)->local_euler());
        // A quaternion and its negative describe the same rotation, so the sign of the dot product
        // is dropped. A value of 1 means the two rotations agree.
        EXPECT_NEAR(std::abs(glm::dot(w.camera->rotation(), want)), 1.0f, 1e-4f) << i;
    }
}

TEST(UserPcTest, PowerAndScreenButtonsThenCloseAgain) {
    Workshop w;
    w.g.frames(1);
    // The order matters: this view brings up the power button, power brings up the screen button,
    // and the screen button opens the desktop. Closing then undoes the glow and gives walking and
    // the ray back.
    w.gm->HandleUserPC();
    EXPECT_TRUE(w.power_btn->active_self());
    w.gm->_OnClickPCPowerBtn();
    EXPECT_FALSE(GlobalValues::useRay);
    EXPECT_FALSE(w.power_btn->active_self());
    EXPECT_TRUE(w.screen_btn->active_self());
    // Slot 1 turns teal and slot 2 yellow when the power comes on, and both return to grey on
    // closing.
    EXPECT_EQ(emission(w.user_pc, 1), Vec4(0.0f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(emission(w.user_pc, 2), Vec4(1.0f, 1.0f, 0.0f, 1.0f));
    w.gm->_OnClickScreenBtn();
    EXPECT_TRUE(w.desktop->active_self());
    w.settle();
    EXPECT_EQ(w.ui.text->text(), "Tap on Screen");
    w.gm->_CloseScreenBtn();
    EXPECT_TRUE(GlobalValues::useRay);
    EXPECT_TRUE(w.movement->active_self());
    EXPECT_FALSE(w.screen_btn->active_self());
    EXPECT_EQ(emission(w.user_pc, 1), kGrey);
    EXPECT_EQ(emission(w.user_pc, 2), kGrey);
}

TEST(SetActiveChildTest, SetsOneChildAndIgnoresWhatIsNotThere) {
    Workshop w;
    w.gm->SetActiveChild(w.spots, 1, true);
    EXPECT_FALSE(w.spot(0)->active_self());
    EXPECT_TRUE(w.spot(1)->active_self());
    // An index past the last child and a null parent must both be ignored. The check is that
    // neither call crashes.
    w.gm->SetActiveChild(w.spots, 5, true);
    w.gm->SetActiveChild(nullptr, 0, true);
    w.gm->SetActiveChild(w.spots, 1, false);
    EXPECT_FALSE(w.spot(1)->active_self());
}

// A wall in front of the eye pulls what is carried in toward it; once the way is clear the hold
// point goes back to where it was, and with empty hands it never moves.
TEST(CarryTest, AHeldPcNeverSinksIntoTheWorld) {
    Workshop w;
    w.g.frames(1);
    // Read before the wall exists, so it is the undisturbed position that the later checks compare
    // with.
    const Vec3 rest = w.hold->local_position();
    Node& wall = w.g.world->create_node("Wall");
    // The centre is 0.5 ahead and the wall 0.1 thick, so its near face is at 0.45. At 3 by 3 it is
    // wide enough to block the whole view of what is carried.
    wall.set_position(w.camera->position() + w.camera->forward() * 0.5f);
    wall.add<vb::BoxCollider>(Vec3(3.0f, 3.0f, 0.1f));
    w.g.frames(2);
    expect_near(w.hold->local_position(), rest);

    // Having a child under the hold is what counts as carrying. Nothing else changes between this
    // check and the one with empty hands.
    Node& pc = w.hold->add_child("Carried");
    w.g.frames(2);
    const float held = glm::length(w.hold->local_position());
    EXPECT_LT(w.hold->local_position().z + GameManager::kHeldHalfWidth, 0.5f + 0.01f) << "in front of the wall";
    EXPECT_LT(held, glm::length(rest));
    // The pull has a floor: the hold keeps at least the kHeldNearest share of its resting
    // distance, however close the wall is.
    EXPECT_GE(held, glm::length(rest) * GameManager::kHeldNearest - 1e-3f);

    // The PC is still being carried here, so the return to rest comes from the cleared way and not
    // from emptied hands.
    wall.set_active(false);
    w.g.frames(2);
    expect_near(w.hold->local_position(), rest);
    (void)pc;
}

}  // namespace
