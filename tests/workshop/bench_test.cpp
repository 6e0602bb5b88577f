/*
 * Checks the repair bench from the damaged slots to the press of the power button. A damaged slot
 * stands on GlobalValues::CompListForRepir111; a button press takes a part from stock, shows the
 * spare and gives that category's Comp_POS its own list of slots; a release near enough to a slot
 * takes it off both lists. Once the shared list is empty the done button shows, and pressing it
 * leads on to the finished PC and the installer. The tests drive these steps by direct calls, with
 * a new Bench for each case and one frame run before the first step.
 */
#include <gtest/gtest.h>

#include <string>

#include "bench_fixture.h"
#include "core/SavedKeys.h"
#include "engine/ads/house_ad_service.h"

namespace {

using vb::Node;
using vb::Vec3;
using vb::Vec4;
using vb::test::Bench;
using vb::test::collider_on;
using vb::test::material_of;

// These index the parts, spares, buttons, ticks and check list rows, which share one order of six.
// Stock categories count from 1 instead, so HD is 4 here and category 5 in stock(), and CPU is 0
// here and category 1 there.
constexpr int kCPU = 0, kRAM = 2, kHD = 4;

// The tolerance is on the distance between the points, not on each axis: an error of 0.0008 on all
// three axes is about 0.0014 long and fails the default of 0.001.
void expect_near(const Vec3& a, const Vec3& b, float tol = 1e-3f) {
    EXPECT_NEAR(glm::length(a - b), 0.0f, tol)
        << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

int stock(const Bench& b, int category, int item) {
    return ComponentStock(const_cast<vb::MemoryPrefStore&>(b.g.store), category, item);
}

// Holds the shown spare of `index` a frame later, as the router would, puts it at `at` and lets go.
void drop(Bench& b, int index, Vec3 at) {
    b.g.frames(1);
    Comp_POS& part = b.part(index);
    part.OnTabObject();
    // The spare moves between grab and release, because the release measures from where it stands
    // then, and the grab has to see the old place for the spare to return there.
    b.spare(index)->set_position(at);
    part.OnReleaseObject();
}

// ---- Comp_POS ----

TEST(CompPosTest, TakesTheSlotsOfItsCategoryInRepairListOrder) {
    Bench b;
    Node& hd1 = b.damaged_slot("HD", {0, 0, 3});
    b.damaged_slot("RAM", {0, 0, 3});
    // "HD 2" has to land in the HD list as well, so a second slot of a category may carry a number
    // after the name. The RAM and Supply slots stand at the same place and must be passed over.
    Node& hd2 = b.damaged_slot("HD 2", {0, 0, 3});
    b.damaged_slot("Supply", {0, 0, 3});
    b.g.frames(1);
    b.part(kHD).assignPositionsInList();
    ASSERT_EQ(b.part(kHD).DamageCompList.size(), 2u);
    EXPECT_EQ(b.part(kHD).DamageCompList[0].get(), &hd1);
    EXPECT_EQ(b.part(kHD).DamageCompList[1].get(), &hd2);
    EXPECT_TRUE(b.part(kCPU).DamageCompList.empty());
}

TEST(CompPosTest, FindMinDisPicksTheNearestAndKeepsTheEarlierOfATie) {
    struct Row {
        const char* what;
        std::vector<Vec3> slots;
        float best;
        int index;
    };
    // The spare stands at (0, 0, 2).
    const Row rows[] = {
        {"no slot", {}, 999.0f, 0},
        {"one slot", {{0.3f, 0.0f, 2.0f}}, 0.3f, 0},
        {"a tie", {{0.0f, 0.5f, 2.0f}, {0.5f, 0.0f, 2.0f}}, 0.5f, 0},
        {"the later is nearer", {{0.0f, 0.5f, 2.0f}, {0.0f, 0.0f, 2.25f}}, 0.25f, 1},
        {"all beyond 999", {{0.0f, 1000.0f, 2.0f}}, 999.0f, 0},
    };
    for (const Row& r : rows) {
        Bench b;
        for (const Vec3& at : r.slots) b.damaged_slot("CPU", at);
        b.g.frames(1);
        b.spare(kCPU)->set_active(true);
        b.part(kCPU).assignPositionsInList();
        const auto [best, index] = b.part(kCPU).FindMinDis();
        EXPECT_NEAR(best, r.best, 1e-5f) << r.what;
        EXPECT_EQ(index, r.index) << r.what;
    }
}

// Both slots stand at one spot, so only the category can decide which of them turns to the ghost
// material.
TEST(CompPosTest, HeldItShowsTheFreeSlotsAsGhosts) {
    Bench b;
    Node& a = b.damaged_slot("RAM", {0.0f, 0.0f, 3.0f});
    Node& other = b.damaged_slot("HD", {0.0f, 0.0f, 3.0f});
    b.g.frames(1);
    b.part(kRAM).assignPositionsInList();
    b.part(kRAM).OnTabObject();
    EXPECT_EQ(material_of(&a), b.ghost);
    EXPECT_EQ(material_of(&other), b.broken) << "another category's slot is left alone";
}

TEST(CompPosTest, ADropFillsOnlyNearerThanDistance) {
    struct Row {
        float offset;
        bool fills;
    };
    // The drop has the slot's y and z, so the offset is the whole distance. Exactly kDistance is a
    // miss, and 0.001 less fills.
    for (const Row r :
         {Row{Bench::kDistance, false}, Row{Bench::kDistance - 0.001f, true}, Row{0.0f, true}, Row{0.5f, false}}) {
        Bench b;
        Node& slot = b.damaged_slot("RAM", {0.0f, 0.0f, 3.0f});
        b.g.frames(1);
        b.spare(kRAM)->set_active(true);
        b.part(kRAM).assignPositionsInList();
        drop(b, kRAM, {r.offset, 0.0f, 3.0f});
        // A miss leaves the slot on both lists, in the clear material, so a later drop can still
        // find it. A fill gives it the part's own texture and removes it from both.
        EXPECT_EQ(material_of(&slot), r.fills ? b.part(kRAM).ActualTexture : b.clear) << r.offset;
        EXPECT_EQ(GlobalValues::CompListForRepir111.size(), r.fills ? 0u : 1u) << r.offset;
        EXPECT_EQ(b.part(kRAM).DamageCompList.size(), r.fills ? 0u : 1u) << r.offset;
        EXPECT_EQ(b.spare(kRAM)->active_self(), !r.fills) << r.offset << ": a missed part stays for another try";
        EXPECT_EQ(b.starts("_LvlComplete"), r.fills ? 1 : 0) << r.offset;
        EXPECT_EQ(b.tick(kRAM), r.fills ? b.done_icon : b.pending_icon) << r.offset;
        expect_near(b.spare(kRAM)->position(), {0.0f, 0.0f, 2.0f});  // back where it was grabbed
    }
}

TEST(CompPosTest, AMissedDropTurnsTheSlotsClearAndCostsNoStock) {
    Bench b;
    b.damaged_slot("HD", {0.0f, 0.0f, 3.0f});
    Node& second = b.damaged_slot("HD 2", {0.2f, 0.0f, 3.0f});
    b.g.frames(1);
    b.gm->_OnClickComponentBtn(kHD);
    const int left = stock(b, 5, 2);
    drop(b, kHD, {2.0f, 2.0f, 3.0f});
    EXPECT_EQ(material_of(&second), b.clear);
    EXPECT_TRUE(b.spare(kHD)->active_self());
    // This point is 0.02 from the second slot and about 0.2 from the first, so the fill has to go
    // to index 1.
    drop(b, kHD, {0.2f, 0.0f, 3.02f});
    EXPECT_EQ(material_of(&second), b.part(kHD).ActualTexture) << "the retry fills the nearer slot";
    EXPECT_EQ(stock(b, 5, 2), left);
    EXPECT_EQ(stock(b, 5, 1), 0);
}

// ---- the part buttons and the stock ----

TEST(PartButtonTest, TakesTheLowestItemInStock) {
    struct Row {
        int items[4];
        int taken;
    };
    // Each row gives the counts of items 1 to 4. In the second, item 1 is out, so item 2 drops
    // from 2 to 1 and item 3 stays at 1.
    const Row rows[] = {
        {{1, 1, 1, 0}, 1},
        {{0, 2, 1, 0}, 2},
        {{0, 0, 0, 3}, 4},
    };
    for (const Row& r : rows) {
        Bench b;
        for (int item = 1; item <= 4; ++item) b.g.store.set_int(SavedKeys::component(1, item), r.items[item - 1]);
        b.damaged_slot("CPU", {0.0f, 0.0f, 3.0f});
        b.g.frames(1);
        b.gm->ActiveComponentBtn();
        b.gm->_OnClickComponentBtn(kCPU);
        for (int item = 1; item <= 4; ++item)
            EXPECT_EQ(stock(b, 1, item), r.items[item - 1] - (item == r.taken ? 1 : 0)) << "item " << item;
        EXPECT_TRUE(b.spare(kCPU)->active_self());
        EXPECT_EQ(b.part(kCPU).DamageCompList.size(), 1u);
        EXPECT_FALSE(b.part_pnl->active_self());
        EXPECT_FALSE(b.shop->active_self());
        EXPECT_EQ(b.clicks(), 1);
    }
}

TEST(PartButtonTest, WithNoneLeftItOpensTheShopAndASecondPressClosesIt) {
    Bench b;
    for (int item = 1; item <= 4; ++item) b.g.store.set_int(SavedKeys::component(3, item), 0);
    b.damaged_slot("RAM", {0.0f, 0.0f, 3.0f});
    b.g.frames(1);
    b.gm->ActiveComponentBtn();
    b.gm->_OnClickComponentBtn(kRAM);
    b.g.frames(1);
    EXPECT_TRUE(b.shop->active_self());
    EXPECT_FALSE(b.spare(kRAM)->active_self());
    EXPECT_TRUE(b.part_pnl->active_self()) << "the buttons stay for after the shop";
    EXPECT_TRUE(b.part(kRAM).DamageCompList.empty());
    b.g.seconds(1.0);
    b.gm->_OnClickComponentBtn(kRAM);
    b.g.seconds(1.0);
    EXPECT_FALSE(b.shop->active_self());
}

TEST(PartButtonTest, OnlyTheDamagedCategoriesGetButtonsAndRows) {
    Bench b;
    b.damaged_slot("RAM", {0.0f, 0.0f, 3.0f});
    b.damaged_slot("HD", {0.0f, 0.0f, 3.0f});
    b.g.frames(1);
    b.gm->ActiveComponentBtn();
    b.gm->ActiveCompList(true);
    EXPECT_TRUE(b.part_pnl->active_self());
    EXPECT_TRUE(b.check_list->active_self());
    for (int i = 0; i < 6; ++i) {
        const bool damaged = i == kRAM || i == kHD;
        EXPECT_EQ(b.button(i)->active_self(), damaged) << i;
        EXPECT_EQ(b.check_list->child(std::size_t(i))->active_self(), damaged) << i;
    }
}

TEST(PartButtonTest, TwoSlotsTakeTwoPressesAndTwoDrops) {
    Bench b;
    b.damaged_slot("CPU", {0.0f, 0.0f, 3.0f});
    b.damaged_slot("CPU 2", {0.3f, 0.0f, 3.0f});
    b.g.frames(1);
    b.gm->_AfterRemoveCover();
    b.gm->_OnClickComponentBtn(kCPU);
    // The two presses use up item 1 and then item 2, the lowest in stock each time, and item 3
    // keeps its one.
    EXPECT_EQ(stock(b, 1, 1), 0);
    drop(b, kCPU, {0.0f, 0.0f, 3.0f});
    EXPECT_FALSE(b.spare(kCPU)->active_self());
    EXPECT_TRUE(b.part_pnl->active_self());
    EXPECT_TRUE(b.button(kCPU)->active_self()) << "one CPU slot is still damaged";
    EXPECT_EQ(b.tick(kCPU), b.pending_icon);
    EXPECT_FALSE(b.done_btn->active_self());

    b.gm->_OnClickComponentBtn(kCPU);
    EXPECT_EQ(stock(b, 1, 2), 0) << "the second press takes a second part";
    // The first press listed both slots and the first drop took one off, which leaves one. Filling
    // the list again would add the remaining slot a second time and give 2.
    EXPECT_EQ(b.part(kCPU).DamageCompList.size(), 1u) << "the list is not filled again";
    drop(b, kCPU, {0.3f, 0.0f, 3.0f});
    EXPECT_EQ(b.tick(kCPU), b.done_icon);
    EXPECT_TRUE(b.done_btn->active_self());
    EXPECT_FALSE(b.part_pnl->active_self()) << "nothing left to press";
    EXPECT_EQ(stock(b, 1, 3), 1);
}

TEST(PartButtonTest, RepairDoneShowsOnlyAfterTheLastSlot) {
    Bench b;
    b.damaged_slot("RAM", {0.0f, 0.0f, 3.0f});
    b.damaged_slot("HD", {0.5f, 0.0f, 3.0f});
    b.g.frames(1);
    b.gm->_AfterRemoveCover();
    b.gm->_OnClickComponentBtn(kRAM);
    // One slot is left on the shared list after this, so RAM gets its tick and loses its button
    // while the done button has to wait for HD.
    drop(b, kRAM, {0.0f, 0.0f, 3.0f});
    EXPECT_EQ(b.tick(kRAM), b.done_icon);
    EXPECT_TRUE(b.check_list->child(kRAM)->active_self()) << "a finished row stays, ticked";
    EXPECT_FALSE(b.done_btn->active_self());
    EXPECT_TRUE(b.button(kHD)->active_self());
    EXPECT_FALSE(b.button(kRAM)->active_self());
    b.gm->_OnClickComponentBtn(kHD);
    drop(b, kHD, {0.5f, 0.0f, 3.0f});
    EXPECT_TRUE(b.done_btn->active_self());
    EXPECT_TRUE(GlobalValues::CompListForRepir111.empty());
}

// ---- the cover step and the hints ----

TEST(BenchStepTest, RemoveCoverAsksForTheSwipe) {
    Bench b;
    Node& cover = b.bench_pc_node->add_child("Cover");
    cover.add<vb::BoxCollider>(Vec3(0.1f)).set_enabled(false);
    b.g.frames(1);
    b.movement->set_active(true);
    b.gm->removeCover();
    b.settle();
    EXPECT_EQ(b.ui.text->text(), "Click to remove Cover");
    EXPECT_FALSE(collider_on(b.bench_pc_node));
    EXPECT_TRUE(collider_on(&cover));
    EXPECT_FALSE(b.movement->active_self());
    EXPECT_TRUE(b.swipe->active_self());
    EXPECT_TRUE(b.router->enabled());
}

TEST(BenchStepTest, TheHintsShowOnEveryRepairEvenAfterTheTutorials) {
    // firstTime is 0 until the first bill is paid and 1 from then on; the swipe and zoom hints
    // must not depend on it.
    for (int first_time : {0, 1}) {
        Bench b;
        b.g.store.set_int(SavedKeys::firstTime, first_time);
        b.damaged_slot("FAN", {0.0f, 0.0f, 3.0f});
        b.g.frames(1);
        b.gm->removeCover();
        EXPECT_TRUE(b.swipe->active_self()) << first_time;
        b.gm->_AfterRemoveCover();
        EXPECT_FALSE(b.swipe->active_self()) << first_time;
        EXPECT_TRUE(b.zoom->active_self()) << first_time;
        EXPECT_TRUE(b.camera->get<CameraZoom>()->enabled());
        EXPECT_EQ(b.hints[3]->active_self(), first_time == 0) << "the world tutorial only on the first job";
        b.g.seconds(4.9);
        EXPECT_TRUE(b.zoom->active_self());
        b.g.seconds(0.2);
        EXPECT_FALSE(b.zoom->active_self()) << "hidden 5 s after it was shown";
        expect_near(b.camera->position(), b.cam_pos->child(2)->position());
        EXPECT_TRUE(b.button(3)->active_self());
        EXPECT_TRUE(b.check_list->child(3)->active_self());
    }
}

// ---- repair done and power-up ----

TEST(RepairDoneTest, AsksForAnInterstitialAndGoesOnWithOrWithoutOne) {
    for (bool ready : {true, false}) {
        Bench b;
        auto& ads = b.g.world->service<vb::HouseAdService>();
        ads.set_all_available(ready);
        b.g.frames(1);
        b.gm->_AfterRemoveCover();
        // The button, list, router and field of view are set to the opposite of what the press
        // must leave, so an unchanged value cannot pass.
        b.done_btn->set_active(true);
        b.check_list->set_active(true);
        b.router->set_enabled(true);
        b.cam->set_field_of_view(40.0f);
        b.gm->_ONClickRepaingDoneBtn();
        EXPECT_EQ(ads.shown_count(vb::AdKind::Interstitial), ready ? 1 : 0) << ready;
        EXPECT_EQ(ads.showing(), ready);
        EXPECT_EQ(b.starts("_LvlComplete"), 1);
        EXPECT_FLOAT_EQ(b.cam->field_of_view(), 65.0f);
        EXPECT_FALSE(b.camera->get<CameraZoom>()->enabled());
        EXPECT_FALSE(b.done_btn->active_self());
        EXPECT_FALSE(b.router->enabled());
        EXPECT_TRUE(GlobalValues::useRay);
        EXPECT_FALSE(b.bench_pc_node->active_self());
        EXPECT_TRUE(b.empty_pc->active_self());
        EXPECT_FALSE(b.check_list->active_self());
        EXPECT_FALSE(b.empty_pc->child(0)->active_self());
        b.g.seconds(1.05);
        expect_near(b.empty_pc->position(), {1.0f, -0.4f, 13.0f});
        // Half a turn reads as 180 or -180, both the same pose, so the sign is dropped.
        EXPECT_NEAR(std::abs(b.empty_pc->euler().y), 180.0f, 0.01f);
        EXPECT_TRUE(b.empty_pc->child(0)->active_self()) << "the power button, once it has turned";
        expect_near(b.camera->position(), b.cam_pos->child(4)->position());
        b.settle();
        if (ready) {
            // Shown under the card, the instruction is typed again, whole, once the card closes.
            b.g.seconds(ads.close_delay());
            ads.close();
            // After one second just five letters have been typed, which proves a new start: a text
            // kept under the card would show whole.
            b.g.seconds(1.0);
            EXPECT_EQ(b.ui.text->text(), "Click") << "typed from the start again";
            b.settle();
        }
        EXPECT_EQ(b.ui.text->text(), "Click on Power Btn to Install Window");
        b.g.seconds(15.0);
        EXPECT_EQ(b.empty_pc->get<vb::MeshRenderer>()->material(1)->color(), Vec4(1, 0, 0, 1)) << "it ends red";
    }
}

TEST(RepairDoneTest, ThePowerButtonOpensTheInstaller) {
    Bench b;
    b.g.frames(1);
    b.empty_pc->set_active(true);
    // The collider starts off and the power button on, and the press must swap them, besides
    // clearing useRay.
    b.empty_pc->get<vb::BoxCollider>()->set_enabled(false);
    b.empty_pc->child(0)->set_active(true);
    GlobalValues::useRay = true;
    b.gm->_ONClickWindowInsatallBtn();
    EXPECT_FALSE(GlobalValues::useRay);
    EXPECT_EQ(b.clicks(), 1);
    EXPECT_TRUE(b.installer->active_self());
    EXPECT_FALSE(b.empty_pc->child(0)->active_self());
    EXPECT_TRUE(collider_on(b.empty_pc));
}

}  // namespace
