/*
 * Checks the bill and its payment. generateBill turns the nodes on GlobalValues::DamageItems222
 * into priced rows, and a second later shows the total and enables the pay button. The press saves
 * the new balance at once, while the stamp, the coins and the label catch up over the next five
 * real seconds; then the panel closes and both part lists are emptied for the next job. Pay can
 * therefore be clicked only after the bill's first second, which deliver() waits out. make_bill
 * builds the panel, and Counter puts it on a canvas for the payment tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/GlobalValues.h"
#include "engine/ads/house_ad_service.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "ui/CoinAnim.h"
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
        // Rows and pay button start off, so that the checks see generateBill and its wait switch
        // them on.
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
        // Each name gets its own node, so "RAM" twice makes two entries and is charged twice, 300
        // + 300.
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
    // 300 + 500 + 300 = 1100. The sum is ready at once, though its row is not shown until later.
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
    // A row belongs to a position in the list, so an unpriced part leaves a gap: row 1 stays
    // hidden while row 2 shows. CPU at 50 and Supply at 900 make the 950.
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
    // A payment empties this list; with none made here, the test does it, or the second bill would
    // charge the first one's parts again.
    GlobalValues::DamageItems222.clear();
    damage(w, {"CPU"});
    w.gm->generateBill();
    EXPECT_TRUE(b.row(0)->active_self());
    EXPECT_EQ(b.name(0), "CPU");
    EXPECT_FALSE(b.row(1)->active_self());
    EXPECT_FALSE(b.row(2)->active_self());
    // The second bill hides the total of the first and waits its own second before showing a new
    // one.
    EXPECT_FALSE(b.row(4)->active_self());
    EXPECT_FLOAT_EQ(w.gm->totalBill, 50.0f);
}

// The bill on a screen canvas with its stamp and mark, the dollar bar, and a coin container of
// `coins` flying into it.
struct Counter {
    // Must stay above b: members are built in the order they are declared, and make_bill(w) needs
    // a finished Workshop.
    Workshop w;
    Bill b;
    Node* stamp = nullptr;
    Node* mark = nullptr;
    Node* holder = nullptr;
    Node* coins = nullptr;
    vb::TextLabel* balance = nullptr;

    explicit Counter(int coin_count = 8) : b(make_bill(w)) {
        vb::World& world = *w.g.world;
        vb::World::BuildScope build(world);
        Node& canvas = world.create_node("Canvas");
        canvas.add<vb::Canvas>();
        holder = &canvas.add_child("BillHolder");
        holder->add<vb::UiRect>().place({0.5f, 0.5f}, {-120.0f, 40.0f}, {500.0f, 500.0f});
        b.panel->set_parent(holder);
        stamp = &b.panel->add_child("stempObj");
        stamp->set_active(false);
        mark = &b.panel->add_child("stempImg");
        mark->set_active(false);
        Node& bar = canvas.add_child("OnClickDollarBar");
        bar.add<vb::UiRect>().place({0.0f, 1.0f}, {40.0f, -40.0f}, {200.0f, 60.0f});
        balance = &bar.add_child("DollarTxt").add<vb::TextLabel>();
        coins = &canvas.add_child("DollarAnimPnl");
        coins->add<vb::UiRect>();
        for (int k = 0; k < coin_count; ++k) coins->add_child(std::to_string(k)).add<vb::UiRect>();
        auto& burst = coins->add<CoinAnim>();
        burst.animTargetPoint = &bar;
        add_sound("_Stamp", &SoundManager::_Stamp);
        add_sound("_CoinCollect", &SoundManager::_CoinCollect);
        GameManager* gm = w.gm;
        // Clicks go through the button and so stop once it is not interactable, which a direct
        // call to _ApplyStemp would pass by.
        b.pay->on_click().add(*gm, [gm] { gm->_ApplyStemp(); });
        w.gm->stempObj = stamp;
        w.gm->stempImg = mark;
        w.gm->DollarTxt = balance;
        w.gm->DollarAnimPnl = coins;
    }

    // A delivered job of these parts, its bill open: the PC on the delivery spot, pay enabled.
    void deliver(std::initializer_list<const char*> parts) {
        // A balance put in the store before deliver() is on the label after this frame.
        w.g.frames(1);
        w.empty_pc->set_active(true);
        damage(w, parts);
        // The payment must also empty the repair list, so it is given entries; after a real repair
        // it would be empty already.
        GlobalValues::CompListForRepir111 = GlobalValues::DamageItems222;
        w.gm->generateBill();
        // 1.05 s is just past the bill's first second, so pay is enabled on return.
        w.g.seconds(1.05);
    }
    // The named source lets starts() count plays by name, and the member pointer says which
    // SoundManager field is to use it.
    static void add_sound(const char* name, vb::Ref<vb::AudioSource> SoundManager::*field) {
        auto& src = SoundManager::instance->node().add_child(name).add<vb::AudioSource>();
        src.set_clip(vb::make_clip(name));
        SoundManager::instance->*field = &src;
    }
    double real() const { return w.g.world->time().real_now; }
    // Steps 1/60 s at a time until the real clock reaches t; the 1e-9 keeps rounding from adding a
    // step. It can stop up to one step, about 0.017 s, late, which is within the 0.05 s that the
    // checks leave on either side.
    void until_real(double t) {
        while (w.g.world->time().real_now < t - 1e-9) w.g.world->step(1.0 / 60.0);
    }
    int starts(const char* source) {
        return w.g.world->service<vb::Audio>().null_backend().starts_of_source_named(source);
    }
};

TEST(PaymentTest, TheStampThenTheCoinsThenTheMoney) {
    Counter c;
    c.w.g.store.set_int("Dollar", 250);
    c.deliver({"RAM", "HD", "RAM"});
    auto* user_pc = c.w.user_pc->get<vb::BoxCollider>();
    user_pc->set_enabled(false);
    c.w.movement->set_active(false);
    const int clicks = c.w.clicks();
    const int ads = c.w.g.world->service<vb::HouseAdService>().shown_count(vb::AdKind::Interstitial);

    c.b.pay->click();
    const double stamped = c.real();
    EXPECT_EQ(c.w.g.world->service<vb::HouseAdService>().shown_count(vb::AdKind::Interstitial), ads + 1);
    EXPECT_EQ(c.w.clicks(), clicks + 1);
    EXPECT_EQ(c.w.g.store.get_int("firstTime"), 1) << "the tutorials are over for good";
    EXPECT_EQ(GlobalValues::Dollar(), 1350) << "the stamp is the payment: saved at once";
    EXPECT_EQ(c.balance->text(), "250") << "the bar waits for the coins";
    EXPECT_TRUE(user_pc->enabled()) << "the next order can be taken";
    EXPECT_TRUE(c.stamp->active_self());
    EXPECT_FALSE(c.b.pay->interactable());
    c.b.pay->click();
    EXPECT_EQ(c.w.clicks(), clicks + 1) << "one stamp a bill";

    // The checks stand 0.05 s before and after each step: the stamp sounds at 2 s, gives way to
    // the mark at 3 s, and the panel closes at 5 s.
    c.until_real(stamped + 1.95);
    EXPECT_EQ(c.starts("_Stamp"), 0);
    c.until_real(stamped + 2.05);
    EXPECT_EQ(c.starts("_Stamp"), 1);
    EXPECT_TRUE(c.stamp->active_self());
    c.until_real(stamped + 2.95);
    EXPECT_FALSE(c.mark->active_self());
    c.until_real(stamped + 3.05);
    EXPECT_FALSE(c.stamp->active_self());
    EXPECT_TRUE(c.mark->active_self());
    EXPECT_TRUE(c.w.movement->active_self());
    EXPECT_LT(glm::distance(c.coins->position(), c.holder->position()), 0.01f) << "the coins burst at the bill";
    EXPECT_EQ(c.coins->child(0)->local_scale(), vb::Vec3(1.0f));

    // The balance label runs up while the coins land; the saved balance holds the bill already.
    std::vector<int> shown;
    // Starts at about 3.05 s, with the burst just begun, and ends before the panel closes at 5 s,
    // so the samples cover the whole run of the label.
    while (c.real() < stamped + 4.95) {
        c.w.g.frames(1);
        shown.push_back(std::stoi(c.balance->text()));
        ASSERT_EQ(GlobalValues::Dollar(), 1350);
    }
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(shown.front(), 250);
    EXPECT_EQ(shown.back(), 1350);
    // More than ten frames between 250 and 1350 mean that the label counts up and does not jump.
    EXPECT_GT(std::count_if(shown.begin(), shown.end(), [](int v) { return v > 250 && v < 1350; }), 10);
    EXPECT_EQ(c.starts("_CoinCollect"), 8);
    EXPECT_TRUE(c.b.panel->active_self());

    c.until_real(stamped + 5.05);
    EXPECT_EQ(GlobalValues::Dollar(), 1350);
    EXPECT_EQ(c.balance->text(), "1350");
    EXPECT_FALSE(c.b.panel->active_self());
    EXPECT_FALSE(c.mark->active_self());
    EXPECT_FALSE(c.w.empty_pc->active_self());
    EXPECT_TRUE(GlobalValues::CompListForRepir111.empty());
    EXPECT_TRUE(GlobalValues::DamageItems222.empty());
    // The stamp's interstitial is still up: the next instruction waits for it to close.
    auto& house = c.w.g.world->service<vb::HouseAdService>();
    ASSERT_TRUE(house.showing());
    c.w.settle();
    EXPECT_EQ(c.w.ui.text->text(), "");
    house.close();
    c.w.settle();
    EXPECT_EQ(c.w.ui.text->text(), "Go to Table 'A'. there u can take order from mails & Play Games.");
    c.w.g.seconds(10.0);
    EXPECT_EQ(GlobalValues::Dollar(), 1350) << "paid once";
}

// The payment keeps real time: a stopped game clock neither holds nor hurries it.
TEST(PaymentTest, TheBarShowsTheWholeBalanceFiveRealSecondsAfterTheStamp) {
    for (float scale : {0.0f, 1.0f, 3.0f}) {
        SCOPED_TRACE(scale);
        Counter c;
        c.deliver({"CPU", "Supply"});
        const int before = GlobalValues::Dollar();
        // Set after the delivery, so the changed clock acts on the payment alone. At 0 game time
        // stands still, and the label must still be right at 5 s.
        c.w.g.world->time().scale = scale;
        c.b.pay->click();
        const double stamped = c.real();
        EXPECT_EQ(GlobalValues::Dollar(), before + 950);
        c.until_real(stamped + 2.95);
        EXPECT_EQ(c.balance->text(), std::to_string(before)) << "no coin has landed yet";
        c.until_real(stamped + 5.05);
        EXPECT_EQ(GlobalValues::Dollar(), before + 950);
        EXPECT_EQ(c.balance->text(), std::to_string(before + 950));
    }
}

// The parts are gone from stock before the stamp: the money is saved when it lands, so a game
// that ends during the coins keeps it.
TEST(PaymentTest, TheStampSavesTheMoneyAndTheEndOfTheTutorialsAtOnce) {
    Counter c;
    c.w.g.store.set_int("Dollar", 40);
    c.w.g.store.set_int("firstTime", 0);
    c.deliver({"HD", "FAN"});
    c.b.pay->click();
    // 40 + 500 + 250 = 790, read from the store itself before any further step runs.
    EXPECT_EQ(c.w.g.store.get_int("Dollar"), 790);
    EXPECT_EQ(c.w.g.store.get_int("firstTime"), 1);
    c.until_real(c.real() + 10.0);
    EXPECT_EQ(c.w.g.store.get_int("Dollar"), 790) << "paid once";
    EXPECT_EQ(c.balance->text(), "790");
}

// A balance near the int maximum takes the bill up to the maximum, never round to a negative;
// a negative one (an edited save) counts as nothing.
TEST(PaymentTest, TheBalanceStaysWithinWhatItCanHold) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Row {
        std::int32_t before;
        std::int32_t after;
    };
    // The bill is 1100. kMax - 100 would pass the maximum by 1000 and stops there, kMax - 1100
    // reaches it exactly, and -500 counts as 0 and ends at 1100, not 600.
    for (const Row r : {Row{kMax, kMax}, Row{kMax - 100, kMax}, Row{kMax - 1100, kMax}, Row{-500, 1100}}) {
        SCOPED_TRACE(r.before);
        Counter c;
        c.w.g.store.set_int("Dollar", r.before);
        c.deliver({"RAM", "HD", "RAM"});
        c.b.pay->click();
        std::vector<long long> shown;
        const double stamped = c.real();
        while (c.real() < stamped + 5.1) {
            c.w.g.frames(1);
            // stoll reads a number too big for int where stoi would throw, so a wrong label fails
            // the checks below instead of breaking off the test.
            shown.push_back(std::stoll(c.balance->text()));
        }
        EXPECT_EQ(c.w.g.store.get_int("Dollar"), r.after);
        EXPECT_EQ(c.balance->text(), std::to_string(r.after));
        EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "the bar only counts up";
        EXPECT_GE(*std::min_element(shown.begin(), shown.end()), 0);
    }
}

TEST(PaymentTest, ABillWithoutCoinsPaysAllTheSame) {
    // With no child in the coin container nothing can land, so neither the payment nor its amount
    // may hang on a coin.
    Counter c(0);
    c.deliver({"GPU"});
    const int before = GlobalValues::Dollar();
    c.b.pay->click();
    c.until_real(c.real() + 5.05);
    EXPECT_EQ(GlobalValues::Dollar(), before + 200);
    EXPECT_EQ(c.starts("_CoinCollect"), 0);
}

TEST(PaymentTest, TheNextBillStartsFromNothing) {
    Counter c;
    c.deliver({"GPU", "FAN"});
    c.b.pay->click();
    // 5.1 s is past the clean-up at 5 s, and the next delivery needs it: parts left on
    // DamageItems222 would make the new bill 200 + 250 + 500 = 950.
    c.until_real(c.real() + 5.1);
    const int after_first = GlobalValues::Dollar();
    c.deliver({"HD"});
    EXPECT_FLOAT_EQ(c.w.gm->totalBill, 500.0f);
    EXPECT_FALSE(c.mark->active_self());
    EXPECT_TRUE(c.b.row(0)->active_self());
    EXPECT_FALSE(c.b.row(1)->active_self());
    c.b.pay->click();
    c.until_real(c.real() + 5.1);
    EXPECT_EQ(GlobalValues::Dollar(), after_first + 500);
}

TEST(DollarTest, TheBarShowsTheBalance) {
    struct Row {
        bool stored;
        int value;
        const char* shown;
    };
    // A missing entry gives the starting balance of 100, but a stored 0 is a real balance and
    // shows as 0.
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
