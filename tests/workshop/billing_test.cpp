#include <gtest/gtest.h>

#include "core/GlobalValues.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "workshop_fixture.h"

namespace {

using vb::Node;
using vb::test::Workshop;

// The bill panel as the scene lays it out: four line rows and the total row last, each with a
// name label (child 0) and an amount label (child 1).
struct Bill {
    Node* panel = nullptr;
    Node* list = nullptr;
    vb::Button* pay = nullptr;

    Node* row(int i) const { return list->child(static_cast<std::size_t>(i)); }
    std::string name(int i) const { return row(i)->child(0)->get<vb::TextLabel>()->text(); }
    std::string amount(int i) const { return row(i)->child(1)->get<vb::TextLabel>()->text(); }
};

Bill make_bill(Workshop& w) {
    Bill b;
    vb::World& world = *w.g.world;
    vb::World::BuildScope build(world);
    b.panel = &world.create_node("BillPnl");
    b.list = &b.panel->add_child("BillList");
    for (int i = 0; i < 5; ++i) {
        Node& row = b.list->add_child(i == 4 ? "Total" : std::to_string(i));
        row.add_child("Name").add<vb::TextLabel>();
        row.add_child("Amount").add<vb::TextLabel>();
        row.set_active(false);
    }
    b.panel->set_active(false);
    b.pay = &world.create_node("PayBillBtn").add<vb::Button>();
    b.pay->set_interactable(false);
    w.gm->BillPnl = b.panel;
    w.gm->PayBillBtn = b.pay;
    return b;
}

void damage(Workshop& w, std::initializer_list<const char*> names) {
    for (const char* n : names) {
        Node& part = w.g.world->create_node(n);
        GlobalValues::DamageItems222.emplace_back(&part);
    }
}

TEST(BillTest, RowsAppearAtOnceAndTheTotalASecondLater) {
    Workshop w;
    Bill b = make_bill(w);
    w.g.frames(1);
    damage(w, {"RAM", "HD", "RAM"});
    w.movement->set_active(true);
    w.gm->generateBill();

    EXPECT_FALSE(w.movement->active_self());
    EXPECT_TRUE(b.panel->active_self());
    const char* names[] = {"RAM", "HD", "RAM"};
    const char* amounts[] = {"300", "500", "300"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(b.row(i)->active_self()) << i;
        EXPECT_EQ(b.name(i), names[i]);
        EXPECT_EQ(b.amount(i), amounts[i]);
    }
    EXPECT_FALSE(b.row(3)->active_self());
    EXPECT_FALSE(b.row(4)->active_self()) << "no total yet";
    EXPECT_FALSE(b.pay->interactable());
    EXPECT_FLOAT_EQ(w.gm->totalBill, 1100.0f);

    w.g.seconds(0.9);
    EXPECT_FALSE(b.pay->interactable()) << "the pay button waits out the first second";
    w.g.seconds(0.15);
    EXPECT_TRUE(b.row(4)->active_self());
    EXPECT_EQ(b.amount(4), "1100");
    EXPECT_TRUE(b.pay->interactable());
}

TEST(BillTest, OnlyExactCategoryNamesAreCharged) {
    Workshop w;
    Bill b = make_bill(w);
    w.g.frames(1);
    damage(w, {"CPU", "RAM 2", "Supply"});
    w.gm->generateBill();
    EXPECT_TRUE(b.row(0)->active_self());
    EXPECT_FALSE(b.row(1)->active_self()) << "\"RAM 2\" is not on the price list";
    EXPECT_TRUE(b.row(2)->active_self());
    EXPECT_FLOAT_EQ(w.gm->totalBill, 950.0f);
}

TEST(BillTest, ASecondBillShowsOnlyItsOwnLines) {
    Workshop w;
    Bill b = make_bill(w);
    w.g.frames(1);
    damage(w, {"GPU", "FAN", "HD"});
    w.gm->generateBill();
    w.g.seconds(1.1);
    GlobalValues::DamageItems222.clear();
    damage(w, {"CPU"});
    w.gm->generateBill();
    EXPECT_TRUE(b.row(0)->active_self());
    EXPECT_EQ(b.name(0), "CPU");
    EXPECT_FALSE(b.row(1)->active_self());
    EXPECT_FALSE(b.row(2)->active_self());
    EXPECT_FALSE(b.row(4)->active_self());
    EXPECT_FLOAT_EQ(w.gm->totalBill, 50.0f);
}

TEST(DollarTest, TheBarShowsTheBalance) {
    struct Row { bool stored; int value; const char* shown; };
    for (const Row r : {Row{false, 0, "100"}, Row{true, 0, "0"}, Row{true, 2450, "2450"}}) {
        Workshop w;
        auto& label = w.g.world->create_node("DollarTxt").add<vb::TextLabel>();
        w.gm->DollarTxt = &label;
        if (r.stored) w.g.store.set_int("Dollar", r.value);
        w.g.frames(1);
        EXPECT_EQ(label.text(), r.shown);
    }
}

}  // namespace
