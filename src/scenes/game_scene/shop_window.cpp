// The shop window: tabs over the two pages, the category buttons on the left, the shop page
// with a card and a buy button for every part, the inventory page with a card and a count for
// every part, and the buy panel that asks how to pay. Category, item and count nodes carry the
// names and child places the shop reads back; controls carry the operation they call.
#include "scenes/game_scene/shop_window.h"

#include <string>
#include <string_view>

#include "core/ComponentCatalogue.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "scenes/game_scene/pictures.h"
#include "scenes/game_scene/shop_pictures.h"
#include "scenes/ui_kit.h"
#include "shop/Shop_Inventory.h"

namespace vb::game {
namespace {

using ui_kit::element;
using ui_kit::panel;
using ui_kit::picture;
using ui_kit::rgb;
// Every text of the shop shows as it stands: part names and counts carry brackets.
using ui_kit::button;
using ui_kit::kBottom;
using ui_kit::kCentre;
using ui_kit::kLeft;
using ui_kit::kTop;
using ui_kit::kTopLeft;
using ui_kit::kTopRight;
using ui_kit::plain_label;
using namespace style::shop;
using style::kWhite;

// The window sits below the instruction panel and above the ad banner's strip.
constexpr Vec2 kWindowSize{1000.0f, 478.0f};
constexpr float kWindowY = -19.0f;
constexpr float kBodyTop = 66.0f;
// A category button brings its section to the top of the page, the scrollbar moving by one
// step per category; a section this tall in a view this tall makes the steps meet the sections.
constexpr float kViewHeight = 400.0f;
constexpr float kSectionHeight =
    Shop_Inventory::kScrollStep * kViewHeight / (6.0f * Shop_Inventory::kScrollStep - 1.0f);
constexpr float kPageWidth = 740.0f;
constexpr float kBarWidth = 14.0f;
constexpr Vec2 kCardSize{168.0f, 204.0f};
constexpr float kCardGap = 14.0f;
constexpr float kHeaderHeight = 38.0f;

const TextId kKinds[6] = {TextId{"shop.kind_cpu"}, TextId{"shop.kind_gpu"},  TextId{"shop.kind_ram"},
                          TextId{"shop.kind_fan"}, TextId{"shop.kind_disk"}, TextId{"shop.kind_psu"}};

// ---- building blocks -------------------------------------------------------------------------

Node& close_button(World& world, Node& parent, std::string name, Vec2 position) {
    return button(world, parent, std::move(name), kTopRight, position, {46.0f, 46.0f}, style::kCloseRed, "X", 26.0f,
                  kWhite, style::kShopButton.with_radius(23));
}

// ---- the window ------------------------------------------------------------------------------

// Tabs are the window's first child: the shop's (0) and the inventory's (1), which starts small.
void build_tabs(World& world, Node& window) {
    Node& tabs = element(world, window, "Tabs", kTop, {110.0f, -8.0f}, {600.0f, 50.0f});
    const char* names[] = {"ShopBtn", "InvetoryBtn"};
    const TextId captions[] = {TextId{"shop.tab_shop"}, TextId{"shop.tab_inventory"}};
    const Vec4 colours[] = {kGold, kInventoryTab};
    for (int k = 0; k < 2; ++k) {
        Node& tab = button(world, tabs, names[k], kCentre, {-150.0f + 300.0f * float(k), 0.0f}, {280.0f, 50.0f},
                           colours[k], captions[k], 26.0f, kInk, style::kShopButton.with_radius(18));
        if (k == 1) tab.set_local_scale(Vec3(0.5f));
    }
}

// A category button: its image, its name (child 0), its icon (child 1). The first starts lit.
void build_category_buttons(World& world, Node& window) {
    constexpr float kButtonHeight = 58.0f, kGap = 10.0f;
    Node& pnl = element(world, window, "BtnsPnl", kTopLeft, {20.0f, -kBodyTop}, {200.0f, kViewHeight});
    for (const ComponentCategory& category : ComponentCategories) {
        const bool lit = category.index == 0;
        const Vec4 ink = lit ? Vec4(1.0f) : kTeal;
        Node& btn = element(world, pnl, std::string(category.name), kTop,
                            {0.0f, -float(category.index) * (kButtonHeight + kGap)}, {200.0f, kButtonHeight});
        auto& img = btn.add<Image>(lit ? Vec4(1.0f) : Vec4(0.0f));
        img.set_picture(world.pictures().find("ShopCategoryOn"));
        btn.add<Button>();
        Node& name = element(world, btn, "Label", kLeft, {70.0f, 0.0f}, {124.0f, 40.0f});
        plain_label(name, std::string(category.name), 24.0f, ink, TextAlign::Left).set_style(kTextBold);
        Node& icon = element(world, btn, "Icon", kLeft, {14.0f, 0.0f}, {44.0f, 44.0f});
        picture(world, icon, shop_category_picture(category.number).c_str(), ink);
    }
}

// A vertical bar at the page's right edge; value 1 shows the top of the list.
Scrollbar& build_scrollbar(World& world, Node& page, std::string name, float content_height) {
    Node& bar_node = element(world, page, std::move(name), kTopRight, {0.0f, 0.0f}, {kBarWidth, kViewHeight});
    panel(world, bar_node, kScrollTrack, 7);
    Node& handle = world.create_node("Handle", &bar_node);
    handle.add<UiRect>();
    panel(world, handle, kTeal, 7).set_raycast_target(false);
    auto& bar = bar_node.add<Scrollbar>();
    bar.set_direction(ScrollbarDirection::BottomToTop);
    bar.set_handle(handle.get<UiRect>());
    bar.set_size(kViewHeight / content_height);
    bar.set_value(1.0f);
    return bar;
}

// A page: the list of six category sections in a view that clips it, and its scrollbar. Returns
// the list; `fill` lays out one item node of a section.
template <class Fill>
Node& build_page(World& world, Node& page, const char* list_name, const char* bar_name, Scrollbar*& bar, Fill fill) {
    const float content_height = 6.0f * kSectionHeight;
    Node& view =
        element(world, page, "Viewport", kTopLeft, {0.0f, 0.0f}, {kPageWidth - kBarWidth - 10.0f, kViewHeight});
    Node& list = element(world, view, list_name, kTop, {0.0f, 0.0f}, {kPageWidth - kBarWidth - 10.0f, content_height});
    for (const ComponentCategory& category : ComponentCategories) {
        Node& section =
            element(world, list, std::to_string(category.number), kTop, {0.0f, -float(category.index) * kSectionHeight},
                    {kPageWidth - kBarWidth - 10.0f, kSectionHeight});
        // The item nodes come first: item n is the section's child n - 1.
        for (int item = 1; item <= ComponentItemCount; ++item) {
            Node& card = element(world, section, std::to_string(item), kTopLeft,
                                 {float(item - 1) * (kCardSize.x + kCardGap), -kHeaderHeight}, kCardSize);
            panel(world, card, kCard, kCardRadius);
            fill(card, category.number, item);
        }
        Node& heading = element(world, section, "Heading", kTopLeft, {4.0f, 0.0f}, {120.0f, kHeaderHeight});
        plain_label(heading, std::string(category.name), 28.0f, kTeal, TextAlign::Left).set_style(kTextBold);
        Node& kind = element(world, section, "Kind", kTopLeft, {130.0f, -4.0f}, {300.0f, kHeaderHeight - 4.0f});
        plain_label(kind, kKinds[category.index], 20.0f, kSoft, TextAlign::Left);
    }
    auto& scroll = view.add<ScrollView>();
    scroll.set_horizontal(false);
    scroll.set_content(list.get<UiRect>());
    bar = &build_scrollbar(world, page, bar_name, content_height);
    scroll.set_vertical_scrollbar(bar);
    return list;
}

Node& part_icon(World& world, Node& card, int category, int item) {
    Node& icon = element(world, card, "Icon", kTop, {0.0f, -8.0f}, {76.0f, 76.0f});
    picture(world, icon, shop_item_picture(category, item).c_str());
    return icon;
}

void part_name(World& world, Node& card, int category, int item, float y) {
    Node& name = element(world, card, "Name", kTop, {0.0f, y}, {kCardSize.x - 12.0f, 44.0f});
    plain_label(name, shop_part_name(category, item), 19.0f, kInk).set_wrapping(true);
}

// Shop card: icon, name, price and the buy button, which must be the item node's own child.
void shop_card(World& world, Node& card, int category, int item) {
    part_icon(world, card, category, item);
    part_name(world, card, category, item, -86.0f);
    Node& price = element(world, card, "Price", kTop, {0.0f, -128.0f}, {120.0f, 26.0f});
    Node& coin = element(world, price, "Coin", kLeft, {14.0f, 0.0f}, {24.0f, 24.0f});
    picture(world, coin, "Coin");
    Node& amount = element(world, price, "Amount", kLeft, {44.0f, 0.0f}, {70.0f, 26.0f});
    plain_label(amount, std::to_string(Shop_Inventory::kPrice), 24.0f, kPrice, TextAlign::Left).set_style(kTextBold);
    button(world, card, "OnClickBuyBtn", kBottom, {0.0f, 10.0f}, {130.0f, 40.0f}, kGreen, TextId{"shop.buy"}, 22.0f,
           Vec4(1.0f), style::kShopButton.with_radius(14));
}

// Inventory card: icon (child 0), the count (child 1) and the name.
void inventory_card(World& world, Node& card, int category, int item) {
    part_icon(world, card, category, item);
    Node& count = element(world, card, "Count", kBottom, {0.0f, 12.0f}, {120.0f, 40.0f});
    plain_label(count, "[0]", 30.0f, kTeal).set_style(kTextBold);
    part_name(world, card, category, item, -90.0f);
}

// The buy panel covers the window and asks how to pay; it grows from nothing when opened.
Node& build_buy_panel(World& world, Node& window) {
    Node& pnl = world.create_node("BuyPnl", &window);
    pnl.add<UiRect>().stretch();
    panel(world, pnl, kShade, 22);
    Node& dialog = element(world, pnl, "Dialog", kCentre, {0.0f, 0.0f}, {580.0f, 320.0f});
    panel(world, dialog, kPaper, 22);
    Node& title = element(world, dialog, "Title", kTop, {0.0f, -24.0f}, {520.0f, 44.0f});
    plain_label(title, TextId{"shop.buy_title"}, 34.0f, kInk).set_style(kTextBold);
    Node& line = element(world, dialog, "Line", kTop, {0.0f, -74.0f}, {520.0f, 30.0f});
    plain_label(line, TextId{"shop.buy_line"}, 21.0f, kSoft);

    Node& pay = button(world, dialog, "BuyOnDollar", kBottom, {-135.0f, 40.0f}, {240.0f, 120.0f}, kGreen, "", 1.0f,
                       Vec4(1.0f), style::kShopButton.with_radius(20));
    Node& coin = element(world, pay, "Coin", kTop, {-34.0f, -14.0f}, {48.0f, 48.0f});
    picture(world, coin, "Coin");
    Node& amount = element(world, pay, "Amount", kTop, {26.0f, -14.0f}, {70.0f, 48.0f});
    plain_label(amount, std::to_string(Shop_Inventory::kPrice), 36.0f, Vec4(1.0f), TextAlign::Left)
        .set_style(kTextBold);
    Node& pay_caption = element(world, pay, "Caption", kBottom, {0.0f, 12.0f}, {220.0f, 36.0f});
    plain_label(pay_caption, TextId{"shop.pay"}, 26.0f, Vec4(1.0f)).set_style(kTextBold);

    Node& ad = button(world, dialog, "BuyOnWAtchAD", kBottom, {135.0f, 40.0f}, {240.0f, 120.0f}, kAd, "", 1.0f,
                      Vec4(1.0f), style::kShopButton.with_radius(20));
    Node& play = element(world, ad, "Icon", kTop, {0.0f, -14.0f}, {48.0f, 48.0f});
    picture(world, play, "PlayIcon");
    Node& ad_caption = element(world, ad, "Caption", kBottom, {0.0f, 12.0f}, {220.0f, 36.0f});
    plain_label(ad_caption, TextId{"shop.watch_ad"}, 26.0f, Vec4(1.0f)).set_style(kTextBold);

    close_button(world, dialog, "scalePnl", {-14.0f, -14.0f});
    pnl.set_local_scale(Vec3(0.0f));
    pnl.set_active(false);
    return pnl;
}

using ui_kit::on_click;

// The window is closed by hiding it, and its toggle reads a shown window as open. It is shown at
// the start so that its set-up (the first-run stock) runs then; this closes it again straight
// after, before anything is drawn, and only that once.
class StartsClosed : public Behaviour {
protected:
    void on_enabled() override {
        if (closed_) return;
        closed_ = true;
        node().set_active(false);
    }

private:
    bool closed_ = false;
};

}  // namespace

Node& build_shop_window(World& world, Node& canvas) {
    draw_shop_pictures(world);
    Node& window = element(world, canvas, "Shop & Inventory", kCentre, {0.0f, kWindowY}, kWindowSize);
    panel(world, window, kPaper, kWindowRadius);
    build_tabs(world, window);
    build_category_buttons(world, window);

    const Vec2 page_at{240.0f, -kBodyTop}, page_size{kPageWidth, kViewHeight};
    Scrollbar* bar = nullptr;
    Node& shop = element(world, window, "shopPnl", kTopLeft, page_at, page_size);
    build_page(world, shop, "Items", "ShopScrolBar", bar,
               [&world](Node& card, int category, int item) { shop_card(world, card, category, item); });
    Node& inventory = element(world, window, "inventoryPnl", kTopLeft, page_at, page_size);
    build_page(world, inventory, "Content", "InvetoryScrolBar", bar,
               [&world](Node& card, int category, int item) { inventory_card(world, card, category, item); });
    inventory.set_active(false);

    close_button(world, window, "OnClickDollarBar", {-10.0f, -10.0f});
    build_buy_panel(world, window);
    window.set_local_scale(Vec3(0.0f));
    return window;
}

Shop_Inventory& add_shop(Node& window) {
    auto& shop = window.add<Shop_Inventory>();
    auto scrollbar = [&window](const char* name) {
        Node* n = window.find_deep(name);
        return n ? n->get<Scrollbar>() : nullptr;
    };
    shop.shopPnl = window.find("shopPnl");
    shop.ShopScrolBar = scrollbar("ShopScrolBar");
    shop.inventoryPnl = window.find("inventoryPnl");
    shop.InvetoryScrolBar = scrollbar("InvetoryScrolBar");
    shop.Content = window.find_deep("Content");
    shop.scrolBar = shop.ShopScrolBar;
    shop.BtnsPnl = window.find("BtnsPnl");
    shop.BuyPnl = window.find("BuyPnl");

    if (Node* buttons = shop.BtnsPnl.get()) {
        for (std::size_t i = 0; i < buttons->child_count(); ++i)
            on_click(buttons->child(i), shop, [&shop, i] { shop._OnclickBtn(int(i)); });
    }
    if (Node* tabs = window.child(0)) {
        on_click(tabs->child(0), shop, [&shop] { shop._OnClickShop(); });
        on_click(tabs->child(1), shop, [&shop] { shop._OnClickInventory(); });
    }
    if (Node* items = window.find_deep("Items")) {
        for (std::size_t c = 0; c < items->child_count(); ++c) {
            Node& section = *items->child(c);
            for (std::size_t i = 0; i < section.child_count(); ++i)
                on_click(section.child(i)->find("OnClickBuyBtn"), shop, [&shop] { shop._OnClickBuyBtn(); });
        }
    }
    if (Node* buy = shop.BuyPnl.get()) {
        on_click(buy->find_deep("BuyOnDollar"), shop, [&shop] { shop._BuyOnDollar(); });
        on_click(buy->find_deep("BuyOnWAtchAD"), shop, [&shop] { shop._BuyOnWAtchAD(); });
        on_click(buy->find_deep("scalePnl"), shop, [&shop] { shop.scalePnl(0); });
    }
    on_click(window.find("OnClickDollarBar"), shop, [&shop] { shop.OnClickDollarBar(); });
    window.add<StartsClosed>();
    return shop;
}

}  // namespace vb::game
