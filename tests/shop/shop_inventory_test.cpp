// The shop window as a player uses it: the first run's stock, the two pages, the category
// buttons and their scrolling, buying for dollars and by rewarded ads, and what is saved.
#include <cmath>

#include "engine/ads/house_ad_service.h"
#include "shop_fixture.h"

namespace vb::test {
namespace {

// Plays the shop through the ShopWorld fixture, mostly by simulated taps, and compares the saved
// counts and balance with what the window shows. The usual order is to build the world, run one
// frame so that the shop sets itself up, open the window, and then tap, since a tap fails on a
// node that is not shown. Buying takes two steps: choose() scrolls to an item and opens the buy
// panel, and a dollar or ad button there completes the purchase. Waits are simulated frames, 60 to
// the second, so scrolling, toasts and ads advance without real time passing.
const char* const kBought = "CONGRATULATION! You Buy New Part";
// The leading space belongs to the message: the toast is compared as a whole string, here and for
// the text below.
const char* const kNotEnough = " You Not have Enough Amount, Watch Ad to Buy";
const char* const kNoAd = " Ad not Available";

const Vec4 kLitImage{1.0f, 1.0f, 1.0f, 1.0f};
// Used for the icon as well as the label; both turn white when their category is chosen.
const Vec4 kLitText{1.0f, 1.0f, 1.0f, 1.0f};
// Alpha 0, so a category that is not chosen shows no background of its own.
const Vec4 kPlainImage{0.0f, 0.0f, 0.0f, 0.0f};
const Vec4 kPlainText{0.23f, 0.4f, 0.5f, 1.0f};

// Every count of the catalogue, category by category.
std::vector<std::int32_t> all_stock(const ShopWorld& s) {
    // Categories follow one another with their items in order, so a count sits at (category - 1) *
    // 4 + (item - 1). A count that was not saved reads as 0.
    std::vector<std::int32_t> out;
    for (const ComponentCategory& category : ComponentCategories)
        for (int item = 1; item <= ComponentItemCount; ++item) out.push_back(s.stock(category.number, item));
    return out;
}

// Answers by the background, but also records a failure if label or icon disagree with it, so a
// button caught half lit fails even where the caller expects false.
bool lit(Node& button) {
    const bool image = button.get<Image>()->color() == kLitImage;
    const bool label = button.child(0)->get<TextLabel>()->color() == kLitText;
    const bool icon = button.child(1)->get<Image>()->color() == kLitText;
    EXPECT_EQ(image, label) << button.name();
    EXPECT_EQ(image, icon) << button.name();
    return image;
}

// Not simply the opposite of lit(): a button in some third colour, or with its parts mixed, is
// neither. It records no failure itself, so the caller must check the result.
bool plain(Node& button) {
    return button.get<Image>()->color() == kPlainImage && button.child(0)->get<TextLabel>()->color() == kPlainText &&
           button.child(1)->get<Image>()->color() == kPlainText;
}

// ---- first opening ---------------------------------------------------------------------------

TEST(ShopInventory, FirstRunStockIsSavedAtTheStartAndTheInventoryPageShowsIt) {
    // With no balance given, the fixture writes no money to the store, as on a first run.
    ShopWorld s;
    s.frames(1);
    // The window set itself up and closed again before anything was drawn.
    EXPECT_FALSE(s.window->active_self());
    for (const ComponentCategory& category : ComponentCategories) {
        SCOPED_TRACE(category.name);
        for (int item = 1; item <= 3; ++item) EXPECT_EQ(s.stock(category.number, item), 1) << item;
        // The key must be absent, not saved as 0. The inventory page still shows such an item as
        // "[0]", which the fourth expected text below checks.
        EXPECT_FALSE(s.store.has_key(SavedKeys::component(category.number, 4))) << "item 4 is not given";
    }
    EXPECT_EQ(s.clicks(), 0) << "the set-up at the scene's start makes no sound";

    s.open();
    ASSERT_TRUE(s.window->active_self());
    s.tap("Tabs/InvetoryBtn");
    EXPECT_TRUE(s.shop->inventoryPnl->active_self());
    EXPECT_FALSE(s.shop->shopPnl->active_self());
    for (const ComponentCategory& category : ComponentCategories) {
        SCOPED_TRACE(category.name);
        const char* expected[] = {"[1]", "[1]", "[1]", "[0]"};
        for (int item = 1; item <= 4; ++item)
            EXPECT_EQ(s.count_label(category.number, item), expected[item - 1]) << item;
    }
}

TEST(ShopInventory, InventoryPageShowsWhateverIsSaved) {
    ShopWorld s;
    s.frames(1);
    // Written after the first frame, when the set-up has already given its stock, so the page can
    // show these numbers only by reading the store when it is opened.
    s.store.set_int(SavedKeys::component(2, 1), 0);
    s.store.set_int(SavedKeys::component(2, 4), 7);
    s.store.set_int(SavedKeys::component(6, 3), 12);
    s.open();
    s.tap("Tabs/InvetoryBtn");
    EXPECT_EQ(s.count_label(2, 1), "[0]");
    EXPECT_EQ(s.count_label(2, 4), "[7]");
    EXPECT_EQ(s.count_label(6, 3), "[12]");
}

TEST(ShopInventory, SetUpDoesNotOverwriteAnEarlierRunsStock) {
    ShopWorld s;
    s.frames(1);
    // A second window's set-up, as on the next start, over counts that have moved since.
    s.store.set_int(SavedKeys::component(1, 1), 0);
    // Category 1 item 1 at 0 is the telling case: a set-up that looked at the value and not at
    // whether one was saved would hand the part out again. The 5 shows that a larger count is not
    // reset.
    s.store.set_int(SavedKeys::component(4, 2), 5);
    Node& again = game::build_shop_window(*s.world, *s.window->parent());
    game::add_shop(again);
    s.frames(1);
    EXPECT_EQ(s.stock(1, 1), 0);
    EXPECT_EQ(s.stock(4, 2), 5);
    // A count left alone stays at 1; a second gift on top would make it 2.
    EXPECT_EQ(s.stock(4, 3), 1);
}

// ---- buying for dollars ----------------------------------------------------------------------

TEST(ShopInventory, DollarPurchaseNeedsMoreThanThePrice) {
    struct Row {
        std::int32_t balance;
        bool bought;
        std::int32_t after;
    };
    // The price is 30 and the balance has to be above it: 31 buys and leaves 1, 100 leaves 70,
    // while exactly 30 is refused and stays 30.
    const Row rows[] = {{31, true, 1}, {30, false, 30}, {0, false, 0}, {100, true, 70}, {29, false, 29}};
    for (const Row& row : rows) {
        SCOPED_TRACE("balance " + std::to_string(row.balance));
        ShopWorld s(row.balance);
        s.frames(1);
        s.open();
        s.choose(3, 2);
        ASSERT_TRUE(s.buy_pnl().active_self());
        // Taken after choose(), whose own taps make clicks too, so the difference is that of the
        // buy button alone.
        const int clicks = s.clicks();
        s.tap("BuyPnl/Dialog/BuyOnDollar");
        EXPECT_EQ(s.clicks(), clicks + 1);
        EXPECT_EQ(s.store.get_int(SavedKeys::Dollar), row.after);
        // The item starts with the one part given on the first run, hence 2 after a purchase and 1
        // after a refusal.
        EXPECT_EQ(s.stock(3, 2), row.bought ? 2 : 1);
        s.settle_toast();
        EXPECT_EQ(s.toast(), row.bought ? kBought : kNotEnough);
        // A purchase closes the buy panel; a refusal leaves it open for the ad.
        EXPECT_EQ(s.buy_pnl().active_self(), !row.bought);
        EXPECT_EQ(s.dollar_txt->text(), std::to_string(row.after)) << "the workshop's dollar text follows";
    }
}

TEST(ShopInventory, MoneyAndPartAreWrittenInOneGo) {
    ShopWorld s(100);
    s.frames(1);
    s.open();
    s.choose(5, 2);
    // Set-up, opening and choosing have used the store already; both lists are emptied so that
    // they hold what the purchase does.
    s.store.calls.clear();
    s.store.reads_outside.clear();
    s.tap("BuyPnl/Dialog/BuyOnDollar");
    // The recording store puts "read:" before the keys when the write came out of change_counts,
    // so a plain write of the same two keys would pass this count but not the comparison that
    // follows.
    ASSERT_EQ(s.store.calls.size(), 1u) << "one write: a crash between two would take the money and give nothing";
    // Read in the same go as well: another copy of the game writing the save in between cannot
    // have its purchase overwritten.
    EXPECT_EQ(s.store.calls[0], (std::vector<std::string>{"read:", "Dollar", "component52"}));
    // Reads are stamped with the number of write calls before them, which starts from 0 again
    // after the clear. A Dollar read stamped 0 came before the purchase was written and is
    // refused; one made afterwards, as for refreshing the text, is allowed.
    EXPECT_EQ(std::count_if(s.store.reads_outside.begin(), s.store.reads_outside.end(),
                            [](const auto& read) { return read.key == "Dollar" && read.writes_before == 0; }),
              0)
        << "the balance is checked inside the purchase, not before it";
}

// Money and stock at their limits: a full shelf stays full, a negative count (an edited save)
// is an empty shelf and counts up from 0, and a negative balance is no money.
TEST(ShopInventory, CountsAtTheirLimitsStayWithinThem) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Row {
        const char* what;
        std::int32_t balance, stock;
        bool by_ad;
        std::int32_t balance_after, stock_after;
        const char* shown;  // the inventory page before the purchase
    };
    // One more part on a shelf of 2147483647 would overflow, so the count stays, yet a dollar
    // purchase still costs 30: 100 becomes 70. A shelf of -4 is taken as 0 and becomes 1, not -3.
    // The balance of -500 is refused and left as it was.
    const Row rows[] = {
        {"a full shelf bought for dollars", 100, kMax, false, 70, kMax, "[2147483647]"},
        {"a full shelf bought by an ad", 100, kMax, true, 100, kMax, "[2147483647]"},
        {"a negative shelf bought by an ad", 100, -4, true, 100, 1, "[0]"},
        {"a negative shelf bought for dollars", 100, -4, false, 70, 1, "[0]"},
        {"a negative balance", -500, 1, false, -500, 1, "[1]"},
        {"the richest balance", kMax, 1, false, kMax - 30, 2, "[1]"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ShopWorld s(0);
        ScriptedAds ads;
        s.use_ads(ads);
        s.store.set_int(SavedKeys::Dollar, r.balance);
        // The key of category 4, item 1, the count that stock(4, 1) reads back. It is saved before
        // the first frame, so the set-up meets a value that is already there.
        s.store.set_int("component41", r.stock);
        s.frames(1);
        s.open();
        s.tap("Tabs/InvetoryBtn");
        EXPECT_EQ(s.count_label(4, 1), r.shown);
        // The buy buttons are on the shop page, and tapping one while the inventory page is up
        // would fail as not shown.
        s.tap("Tabs/ShopBtn");
        s.choose(4, 1);
        s.tap(r.by_ad ? "BuyPnl/Dialog/BuyOnWAtchAD" : "BuyPnl/Dialog/BuyOnDollar");
        // ScriptedAds holds the callback back until finish(), so without this call the ad rows
        // would give no part.
        if (r.by_ad) ads.finish(true);
        EXPECT_EQ(s.store.get_int(SavedKeys::Dollar), r.balance_after);
        EXPECT_EQ(s.stock(4, 1), r.stock_after);
    }
}

TEST(ShopInventory, BuyingItemTwoOfTheDiskRaisesComponent52Only) {
    ShopWorld s(1000);
    s.frames(1);
    s.open();
    // The snapshot is taken after the first run's stock is in. Comparing the whole list later
    // shows that no other count moved.
    std::vector<std::int32_t> expected = all_stock(s);
    s.choose(5, 2);
    EXPECT_EQ(s.shop->Catg, "5");
    EXPECT_EQ(s.shop->SubCatg, "2");
    s.tap("BuyPnl/Dialog/BuyOnDollar");
    // For category 5, item 2 this is 4 * 4 + 1, so index 17.
    expected[(5 - 1) * 4 + (2 - 1)] += 1;
    EXPECT_EQ(all_stock(s), expected);
    EXPECT_EQ(s.store.get_int("component52"), 2);
    EXPECT_EQ(s.store.get_int(SavedKeys::Dollar), 970);
}

TEST(ShopInventory, APurchaseIsOfTheBuyButtonPressedLast) {
    ShopWorld s(1000);
    s.frames(1);
    s.open();
    s.choose(1, 4);
    s.tap("BuyPnl/Dialog/scalePnl");
    s.seconds(0.6);
    EXPECT_FALSE(s.buy_pnl().active_self()) << "the close control shrinks the panel away";
    s.choose(6, 1);
    s.tap("BuyPnl/Dialog/BuyOnDollar");
    // Item 4 starts with none, so 0 means that the abandoned choice was not bought. Item 1 of
    // category 6 goes from its first part to 2.
    EXPECT_EQ(s.stock(1, 4), 0);
    EXPECT_EQ(s.stock(6, 1), 2);
}

TEST(ShopInventory, NoPartChosenChargesNothing) {
    ShopWorld s(100);
    s.frames(1);
    s.open();
    ScriptedAds ads;
    s.use_ads(ads);
    const std::vector<std::int32_t> before = all_stock(s);
    // The handlers are called directly, because no item has been chosen to bring up the panel that
    // holds their buttons. With 100 in hand the price could be paid, so it is the missing choice
    // that stops the purchase.
    s.shop->_BuyOnDollar();
    s.shop->_BuyOnWAtchAD();
    EXPECT_EQ(s.store.get_int(SavedKeys::Dollar), 100);
    EXPECT_EQ(all_stock(s), before);
    EXPECT_TRUE(ads.shown.empty());
}

// ---- buying by watching an ad ----------------------------------------------------------------

TEST(ShopInventory, RewardedInterstitialComesFirstThenVideoThenNoAd) {
    struct Row {
        bool interstitial, video;
        const char* shown;  // nullptr: none
    };
    // The four combinations of the two kinds: the interstitial is taken whenever it is ready, and
    // the video just when the interstitial is not.
    const Row rows[] = {{true, true, "rewarded interstitial"},
                        {true, false, "rewarded interstitial"},
                        {false, true, "rewarded video"},
                        {false, false, nullptr}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.interstitial ? "interstitial " : "") + (row.video ? "video" : ""));
        ShopWorld s(0);
        ScriptedAds ads;
        ads.interstitial_ready = row.interstitial;
        ads.video_ready = row.video;
        s.use_ads(ads);
        s.frames(1);
        s.open();
        s.choose(2, 3);
        s.tap("BuyPnl/Dialog/BuyOnWAtchAD");
        if (!row.shown) {
            EXPECT_TRUE(ads.shown.empty());
            s.settle_toast();
            EXPECT_EQ(s.toast(), kNoAd);
            EXPECT_TRUE(s.buy_pnl().active_self());
            EXPECT_EQ(s.stock(2, 3), 1);
            continue;
        }
        // Comparing the whole list also shows that a single ad was started, without the other kind
        // after it.
        ASSERT_EQ(ads.shown, std::vector<std::string>{row.shown});
        s.seconds(1.0);
        EXPECT_EQ(s.stock(2, 3), 1) << "nothing until the ad calls back";
        EXPECT_TRUE(s.buy_pnl().active_self());
        // The reward flag is not looked at: an ad that called back has been watched.
        ads.finish(false);
        EXPECT_EQ(s.stock(2, 3), 2);
        EXPECT_EQ(s.store.get_int(SavedKeys::Dollar), 0) << "an ad costs no money";
        s.settle_toast();
        EXPECT_EQ(s.toast(), kBought);
        EXPECT_FALSE(s.buy_pnl().active_self());
    }
}

TEST(ShopInventory, AnAdThatNeverCallsBackGivesNothingAndAGoneShopIsNotCalled) {
    // Declared outside the inner block so that it outlives the shop's world and can still hold the
    // callback while that goes away.
    ScriptedAds ads;
    {
        ShopWorld s(0);
        s.use_ads(ads);
        s.frames(1);
        s.open();
        s.choose(4, 1);
        s.tap("BuyPnl/Dialog/BuyOnWAtchAD");
        ASSERT_EQ(ads.pending.size(), 1u);
        s.seconds(30.0);
        EXPECT_TRUE(s.buy_pnl().active_self());
        EXPECT_EQ(s.stock(4, 1), 1);
        // The scene goes while the ad is still up.
        s.world->destroy(*s.window);
        s.frames(1);
        // The callback was stored in pending when the ad started, and finish() runs it now that
        // the window is destroyed. Even with the reward flag true it must leave the stock at 1.
        ads.finish(true);
        EXPECT_EQ(s.stock(4, 1), 1);
        s.world->service<AdServiceHolder>().set(nullptr);
    }
    SUCCEED() << "the late callback found no shop and touched nothing (the sanitizer build checks)";
}

TEST(ShopInventory, HouseAdsShowTheRewardedCardAndThePartArrivesWhenItEnds) {
    ShopWorld s(0);
    s.frames(1);
    auto& house = s.world->service<HouseAdService>();
    // use_ads() is not called here, so the ad comes from the world's own HouseAdService. With both
    // rewarded kinds ready, the interstitial is the one expected.
    house.set_all_available(true);
    s.open();
    s.choose(6, 4);
    s.tap("BuyPnl/Dialog/BuyOnWAtchAD");
    EXPECT_TRUE(house.showing());
    EXPECT_EQ(house.showing_kind(), AdKind::RewardedInterstitial);
    // The two waits straddle the end of the ad: half a second before the close delay nothing has
    // arrived, and half a second after it the part is there.
    s.seconds(house.close_delay() - 0.5);
    EXPECT_EQ(s.stock(6, 4), 0) << "still watching";
    s.seconds(1.0);
    EXPECT_EQ(s.stock(6, 4), 1);
    s.settle_toast();
    EXPECT_EQ(s.toast(), kBought);
}

TEST(ShopInventory, WithAdsOffTheToastSaysNoAd) {
    ShopWorld s(0);
    s.frames(1);
    // This turns off both rewarded kinds at once, so the shop has nothing to fall back on.
    s.world->service<HouseAdService>().set_all_available(false);
    s.open();
    s.choose(1, 1);
    s.tap("BuyPnl/Dialog/BuyOnWAtchAD");
    s.settle_toast();
    EXPECT_EQ(s.toast(), kNoAd);
    EXPECT_EQ(s.stock(1, 1), 1);
    EXPECT_TRUE(s.buy_pnl().active_self());
}

// ---- category buttons and scrolling ----------------------------------------------------------

TEST(ShopInventory, CategoryButtonsScrollToTheirSectionAndTheLastStopsAtTheEnd) {
    ShopWorld s;
    s.frames(1);
    s.open();
    ScrollView* view = s.shop->shopPnl->find("Viewport")->get<ScrollView>();
    ASSERT_NE(view, nullptr);
    // A step is 0.228 per label, from 1 at the top: label 2 gives 1 - 2 * 0.228 = 0.544. Label 5
    // would come to -0.14, below the end of the bar, so it stops at 0.
    const float targets[] = {1.0f, 0.772f, 0.544f, 0.316f, 0.088f, 0.0f};
    // Runs from the last label down to 0, because label 0 is already lit when the window opens;
    // reached last, its target needs a real scroll from label 1.
    for (int label = 5; label >= 0; --label) {
        SCOPED_TRACE("label " + std::to_string(label));
        s.tap(s.category_button(label));
        s.seconds(1.1);
        EXPECT_NEAR(s.shop->ShopScrolBar->value(), targets[label], 1e-4f);
        EXPECT_NEAR(view->normalized_position().y, targets[label], 1e-4f);
        // The section of the category now leads the view (the last one ends it).
        const Rect shown = ui_screen_rect(view->node());
        // Labels count from 0 while the section nodes are named from 1.
        const Rect section = ui_screen_rect(*s.window->find("shopPnl/Viewport/Items/" + std::to_string(label + 1)));
        if (label < 5) {
            EXPECT_NEAR(section.y, shown.y, 1.5f);
        } else {
            // The last section cannot be brought to the top, as the content ends with it, so the
            // lower edges are compared instead.
            EXPECT_NEAR(section.y + section.h, shown.y + shown.h, 1.5f);
        }
    }
}

TEST(ShopInventory, PressingTheLitCategoryScrollsBackButKeepsTheColours) {
    ShopWorld s;
    s.frames(1);
    s.open();
    EXPECT_TRUE(lit(s.category_button(0)));
    for (int i = 1; i < 6; ++i) EXPECT_TRUE(plain(s.category_button(i))) << i;

    s.tap(s.category_button(2));
    s.seconds(1.1);
    EXPECT_EQ(s.shop->curLabel, 2);
    EXPECT_TRUE(plain(s.category_button(0)));
    EXPECT_TRUE(lit(s.category_button(2)));

    s.shop->ShopScrolBar->set_value(0.9f);  // the player scrolled away by hand
    const int clicks = s.clicks();
    s.tap(s.category_button(2));
    EXPECT_EQ(s.clicks(), clicks + 1);
    s.seconds(1.1);
    // From 0.9 back to the target of label 2: the press scrolls although the category was lit
    // already.
    EXPECT_NEAR(s.shop->ShopScrolBar->value(), 0.544f, 1e-4f);
    EXPECT_EQ(s.shop->curLabel, 2);
    EXPECT_TRUE(lit(s.category_button(2)));
    for (int i : {0, 1, 3, 4, 5}) EXPECT_TRUE(plain(s.category_button(i))) << i;
}

// ---- the tabs --------------------------------------------------------------------------------

TEST(ShopInventory, TabsSwitchPagesAndScrollbarsAndThePageShowingOnlyClicks) {
    ShopWorld s;
    s.frames(1);
    s.open();
    Node& shop_tab = *s.shop->ShopBtn;
    Node& inventory_tab = *s.shop->InvetoryBtn;
    // Lights a category other than the first, so that the later check of curLabel can tell a kept
    // choice from a reset to 0.
    s.tap(s.category_button(3));
    s.seconds(1.1);

    // The shop page is up: its tab does nothing but click.
    int clicks = s.clicks();
    s.tap(shop_tab);
    // Waits as long as for a real switch, so that a tab animation started by mistake would have
    // shown in the scales below.
    s.seconds(1.1);
    EXPECT_EQ(s.clicks(), clicks + 1);
    // scrolBar points at the bar of the page that is up, and the category buttons move whichever
    // bar that is.
    EXPECT_EQ(s.shop->scrolBar.get(), s.shop->ShopScrolBar.get());
    EXPECT_TRUE(s.shop->shopPnl->active_self());
    EXPECT_FLOAT_EQ(shop_tab.local_scale().x, 1.0f);
    EXPECT_FLOAT_EQ(inventory_tab.local_scale().x, 0.5f);

    s.tap(inventory_tab);
    s.seconds(1.1);
    EXPECT_FALSE(s.shop->shopPnl->active_self());
    EXPECT_TRUE(s.shop->inventoryPnl->active_self());
    EXPECT_EQ(s.shop->scrolBar.get(), s.shop->InvetoryScrolBar.get());
    // The scales have been animated by now and are compared with a tolerance.
    EXPECT_NEAR(shop_tab.local_scale().x, 0.5f, 1e-4f);
    EXPECT_NEAR(inventory_tab.local_scale().x, 1.0f, 1e-4f);
    EXPECT_EQ(s.shop->curLabel, 3) << "the lit category stays across the switch";
    EXPECT_TRUE(lit(s.category_button(3)));

    // On the inventory page the category buttons move its own scrollbar.
    const float shop_value = s.shop->ShopScrolBar->value();
    s.tap(s.category_button(1));
    s.seconds(1.1);
    EXPECT_NEAR(s.shop->InvetoryScrolBar->value(), 0.772f, 1e-4f);
    EXPECT_FLOAT_EQ(s.shop->ShopScrolBar->value(), shop_value);

    // Its tab again: a click, the counts not read again.
    s.store.set_int(SavedKeys::component(1, 1), 9);
    clicks = s.clicks();
    s.tap(inventory_tab);
    EXPECT_EQ(s.clicks(), clicks + 1);
    // The store holds 9, but the label keeps the 1 it was given when the page was opened.
    EXPECT_EQ(s.count_label(1, 1), "[1]");
    EXPECT_TRUE(s.shop->inventoryPnl->active_self());

    s.tap(shop_tab);
    s.seconds(1.1);
    EXPECT_TRUE(s.shop->shopPnl->active_self());
    EXPECT_FALSE(s.shop->inventoryPnl->active_self());
    EXPECT_EQ(s.shop->scrolBar.get(), s.shop->ShopScrolBar.get());
    EXPECT_NEAR(shop_tab.local_scale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(inventory_tab.local_scale().x, 0.5f, 1e-4f);
    // Coming back to the inventory reads the counts afresh.
    s.tap(inventory_tab);
    // No wait is needed after the tap: the labels are filled as the page opens, not when the tabs
    // finish scaling.
    EXPECT_EQ(s.count_label(1, 1), "[9]");
}

// ---- the window ------------------------------------------------------------------------------

TEST(ShopInventory, TheCloseControlShrinksTheWindowAwayAndTheToggleBringsItBack) {
    ShopWorld s;
    s.frames(1);
    s.open();
    EXPECT_NEAR(s.window->local_scale().x, 1.0f, 1e-4f);
    // This node inside the window is the close control; open() calls the shop's method of the same
    // name, which acts as a toggle.
    s.tap("OnClickDollarBar");
    s.seconds(0.2);
    EXPECT_TRUE(s.window->active_self()) << "it shrinks first";
    s.seconds(0.2);
    // Still active after about 0.2 seconds and hidden after about 0.4, so the window is switched
    // off at the end of the shrink and not at the press.
    EXPECT_FALSE(s.window->active_self());
    // The shrink ends at a fifth of full size, not at 0, and the scale stays there while hidden;
    // opening again has to bring it back to 1.
    EXPECT_NEAR(s.window->local_scale().x, 0.2f, 1e-4f);
    s.open();
    EXPECT_TRUE(s.window->active_self());
    EXPECT_NEAR(s.window->local_scale().x, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace vb::test
