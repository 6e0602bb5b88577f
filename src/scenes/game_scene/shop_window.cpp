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
#include "scenes/ui_kit.h"
#include "shop/Shop_Inventory.h"

namespace vb::game {
namespace {

using ui_kit::rgb;
using ui_kit::element;
using ui_kit::panel;
using ui_kit::kCentre;
using ui_kit::kTop;
using ui_kit::kTopLeft;
using ui_kit::kTopRight;
using ui_kit::kLeft;
using ui_kit::kBottom;

const Vec4 kInk = rgb(36, 44, 56);
const Vec4 kSoft = rgb(110, 118, 130);
const Vec4 kPaper = rgb(252, 249, 242);
const Vec4 kCard = rgb(255, 255, 255);
const Vec4 kTeal = rgb(59, 102, 128);  // the plain category colour, and the highlight behind white
const Vec4 kGold = rgb(255, 176, 32);
const Vec4 kGreen = rgb(60, 170, 95);


// The window sits below the instruction panel and above the ad banner's strip.
constexpr Vec2 kWindowSize{1000.0f, 478.0f};
constexpr float kWindowY = -19.0f;
constexpr float kBodyTop = 66.0f;
// A category button brings its section to the top of the page, the scrollbar moving by one
// step per category; a section this tall in a view this tall makes the steps meet the sections.
constexpr float kViewHeight = 400.0f;
constexpr float kSectionHeight = Shop_Inventory::kScrollStep * kViewHeight / (6.0f * Shop_Inventory::kScrollStep - 1.0f);
constexpr float kPageWidth = 740.0f;
constexpr float kBarWidth = 14.0f;
constexpr Vec2 kCardSize{168.0f, 204.0f};
constexpr float kCardGap = 14.0f;
constexpr float kHeaderHeight = 38.0f;

// What the shop shows of each part: a name, and what its icon writes on it.
struct PartLook {
    const char* name;
    const char* tag;
};

const PartLook kParts[6][4] = {
    {{"Volt C2 Dual", "C2"}, {"Volt C4 Quad", "C4"}, {"Volt C8 Octa", "C8"}, {"Volt C16 Titan", "C16"}},
    {{"Pixel 1 GB", "1G"}, {"Pixel 2 GB", "2G"}, {"Pixel 4 GB Turbo", "4G"}, {"Pixel 8 GB Ultra", "8G"}},
    {{"Stick 2 GB", "2GB"}, {"Stick 4 GB", "4GB"}, {"Stick 8 GB", "8GB"}, {"Stick 16 GB", "16G"}},
    {{"Breeze 80 mm", "80"}, {"Breeze 92 mm", "92"}, {"Breeze 120 mm", "120"}, {"Cyclone 140 mm", "140"}},
    {{"Disk 250 GB", "250"}, {"Disk 500 GB", "500"}, {"Disk 1 TB", "1TB"}, {"Flash SSD 512", "SSD"}},
    {{"Power 300 W", "300W"}, {"Power 450 W", "450W"}, {"Power 600 W", "600W"}, {"Power 850 W", "850W"}},
};

const char* const kKinds[6] = {"Processors", "Graphics cards", "Memory", "Cooling fans", "Hard disks",
                               "Power supplies"};

// ---- pictures --------------------------------------------------------------------------------

struct Ink {
    Vec4 body, detail, accent, tag;
};

// Each better item of a category wears a richer colour.
const Vec4 kTierColours[4] = {rgb(120, 170, 120), rgb(70, 130, 210), rgb(150, 90, 200), rgb(225, 165, 40)};

// A part drawn on a 64-unit grid, `k` pixels a unit: the category's shape in the given inks,
// with `tag` written on it when there is one.
void paint_part(PictureCanvas& c, int index, const Ink& ink, std::string_view tag, int k) {
    auto rect = [&](int x, int y, int w, int h, Vec4 colour) { c.fill_rect(x * k, y * k, w * k, h * k, colour); };
    auto round = [&](int x, int y, int w, int h, int r, Vec4 colour) {
        c.fill_round_rect(x * k, y * k, w * k, h * k, r * k, colour);
    };
    auto circle = [&](float x, float y, float r, Vec4 colour) { c.fill_circle(x * float(k), y * float(k), r * float(k), colour); };
    auto ring = [&](float x, float y, float r, float t, Vec4 colour) {
        c.ring(x * float(k), y * float(k), r * float(k), t * float(k), colour);
    };
    int tag_y = 32;
    switch (index) {
        case 0:  // CPU: a chip with pins
            for (int p = 0; p < 4; ++p) {
                rect(18 + p * 8, 6, 4, 8, ink.detail);
                rect(18 + p * 8, 50, 4, 8, ink.detail);
                rect(6, 18 + p * 8, 8, 4, ink.detail);
                rect(50, 18 + p * 8, 8, 4, ink.detail);
            }
            round(12, 12, 40, 40, 5, ink.body);
            round(18, 18, 28, 28, 3, ink.accent);
            break;
        case 1:  // GPU: a card with two fans
            round(2, 16, 60, 32, 5, ink.body);
            ring(18, 30, 10, 3, ink.accent);
            ring(46, 30, 10, 3, ink.accent);
            rect(8, 48, 34, 6, ink.detail);
            tag_y = 30;
            break;
        case 2:  // RAM: a stick with chips
            round(2, 18, 60, 26, 3, ink.body);
            for (int p = 0; p < 4; ++p) rect(6 + p * 14, 22, 10, 6, ink.accent);
            rect(6, 44, 52, 5, ink.detail);
            tag_y = 36;
            break;
        case 3:  // FAN: a ring with blades round a hub
            ring(32, 32, 29, 5, ink.body);
            for (int p = 0; p < 4; ++p) circle(32 + (p % 2 ? 1 : -1) * 11.0f, 32 + (p / 2 ? 1 : -1) * 11.0f, 7, ink.detail);
            circle(32, 32, 11, ink.accent);
            break;
        case 4:  // HD: a drive with its platter
            round(8, 4, 48, 56, 6, ink.body);
            ring(32, 26, 17, 3, ink.detail);
            round(14, 44, 36, 12, 3, ink.accent);
            tag_y = 50;
            break;
        default:  // Supply: a box with a bolt
            round(4, 10, 56, 44, 6, ink.body);
            ring(20, 28, 10, 3, ink.detail);
            rect(38, 16, 6, 12, ink.accent);
            rect(34, 26, 6, 12, ink.accent);
            round(10, 42, 44, 10, 3, ink.detail);
            tag_y = 47;
            break;
    }
    if (tag.empty()) return;
    const int scale = k * (tag.size() > 3 ? 1 : 2);
    c.text(tag, (c.width() - PictureCanvas::text_width(tag, scale)) / 2, tag_y * k - 7 * scale / 2, scale, ink.tag);
}

std::string item_picture(int category, int item) {
    return "ShopPart " + std::to_string(category) + "-" + std::to_string(item);
}

std::string category_picture(int category) { return "ShopCategory " + std::to_string(category); }

}  // namespace

void draw_shop_pictures(World& world) {
    for (const ComponentCategory& category : ComponentCategories) {
        const int index = category.index;
        // Light, for the category buttons to tint.
        add_drawn(world, category_picture(category.number), 64, 64, [index](PictureCanvas& c) {
            paint_part(c, index, {Vec4(1.0f), Vec4(1.0f, 1.0f, 1.0f, 0.55f), rgb(40, 50, 70), Vec4(0.0f)}, "", 1);
        });
        for (int item = 1; item <= ComponentItemCount; ++item) {
            const Ink ink{rgb(60, 66, 78), rgb(170, 176, 186), kTierColours[item - 1], Vec4(1.0f)};
            const std::string tag = kParts[index][item - 1].tag;
            add_drawn(world, item_picture(category.number, item), 128, 128,
                      [index, ink, tag](PictureCanvas& c) { paint_part(c, index, ink, tag, 2); });
        }
    }
    // The highlighted category button: its colour lives in the picture, so the button's image
    // colour shows it (white) or hides it (clear).
    add_drawn(world, "ShopCategoryOn", 400, 116, [](PictureCanvas& c) {
        c.fill_round_rect(0, 0, 400, 116, 30, rgb(59, 102, 128));
        c.fill_round_rect(6, 6, 388, 52, 26, rgb(80, 128, 156));
        c.fill_rect(6, 40, 388, 30, rgb(66, 112, 140));
    });
    add_drawn(world, "PlayIcon", 64, 64, [](PictureCanvas& c) {
        c.fill_circle(32, 32, 30, Vec4(1.0f));
        for (int row = 0; row < 28; ++row) {
            const int half = row < 14 ? row : 27 - row;
            c.fill_rect(24, 18 + row, half + 1, 1, rgb(230, 120, 30));
        }
    });
}

namespace {

// ---- building blocks -------------------------------------------------------------------------

Image& picture(World& world, Node& node, const std::string& name, Vec4 colour = Vec4(1.0f)) {
    auto& img = node.add<Image>(colour);
    img.set_picture(world.pictures().find(name));
    img.set_raycast_target(false);
    return img;
}

TextLabel& label(Node& node, std::string text, float size, Vec4 colour, TextAlign align = TextAlign::Center) {
    auto& l = node.add<TextLabel>(std::move(text), size);
    l.set_color(colour);
    l.set_alignment(align);
    l.set_raycast_target(false);
    l.set_rich_text(false);
    return l;
}

Node& button(World& world, Node& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, Vec4 colour,
             std::string caption, float font, Vec4 caption_colour, int radius) {
    Node& n = element(world, parent, std::move(name), anchor, position, size);
    panel(world, n, colour, radius);
    n.add<Button>();
    Node& text = element(world, n, "Label", kCentre, {0.0f, 0.0f}, size);
    label(text, std::move(caption), font, caption_colour).set_style(kTextBold);
    return n;
}

Node& close_button(World& world, Node& parent, std::string name, Vec2 position) {
    return button(world, parent, std::move(name), kTopRight, position, {46.0f, 46.0f}, rgb(200, 70, 60), "X", 26.0f,
                  Vec4(1.0f), 23);
}

// ---- the window ------------------------------------------------------------------------------

// Tabs are the window's first child: the shop's (0) and the inventory's (1), which starts small.
void build_tabs(World& world, Node& window) {
    Node& tabs = element(world, window, "Tabs", kTop, {110.0f, -8.0f}, {600.0f, 50.0f});
    const char* names[] = {"ShopBtn", "InvetoryBtn"};
    const char* captions[] = {"SHOP", "INVENTORY"};
    const Vec4 colours[] = {kGold, rgb(120, 190, 230)};
    for (int k = 0; k < 2; ++k) {
        Node& tab = button(world, tabs, names[k], kCentre, {-150.0f + 300.0f * float(k), 0.0f}, {280.0f, 50.0f},
                           colours[k], captions[k], 26.0f, kInk, 18);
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
        label(name, std::string(category.name), 24.0f, ink, TextAlign::Left).set_style(kTextBold);
        Node& icon = element(world, btn, "Icon", kLeft, {14.0f, 0.0f}, {44.0f, 44.0f});
        picture(world, icon, category_picture(category.number), ink);
    }
}

// A vertical bar at the page's right edge; value 1 shows the top of the list.
Scrollbar& build_scrollbar(World& world, Node& page, std::string name, float content_height) {
    Node& bar_node = element(world, page, std::move(name), kTopRight, {0.0f, 0.0f}, {kBarWidth, kViewHeight});
    panel(world, bar_node, rgb(226, 222, 212), 7);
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
    Node& view = element(world, page, "Viewport", kTopLeft, {0.0f, 0.0f}, {kPageWidth - kBarWidth - 10.0f, kViewHeight});
    Node& list = element(world, view, list_name, kTop, {0.0f, 0.0f}, {kPageWidth - kBarWidth - 10.0f, content_height});
    for (const ComponentCategory& category : ComponentCategories) {
        Node& section = element(world, list, std::to_string(category.number), kTop,
                                {0.0f, -float(category.index) * kSectionHeight}, {kPageWidth - kBarWidth - 10.0f, kSectionHeight});
        // The item nodes come first: item n is the section's child n - 1.
        for (int item = 1; item <= ComponentItemCount; ++item) {
            Node& card = element(world, section, std::to_string(item), kTopLeft,
                                 {float(item - 1) * (kCardSize.x + kCardGap), -kHeaderHeight}, kCardSize);
            panel(world, card, kCard, 16);
            fill(card, category.number, item);
        }
        Node& heading = element(world, section, "Heading", kTopLeft, {4.0f, 0.0f}, {120.0f, kHeaderHeight});
        label(heading, std::string(category.name), 28.0f, kTeal, TextAlign::Left).set_style(kTextBold);
        Node& kind = element(world, section, "Kind", kTopLeft, {130.0f, -4.0f}, {300.0f, kHeaderHeight - 4.0f});
        label(kind, kKinds[category.index], 20.0f, kSoft, TextAlign::Left);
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
    picture(world, icon, item_picture(category, item));
    return icon;
}

void part_name(World& world, Node& card, int category, int item, float y) {
    Node& name = element(world, card, "Name", kTop, {0.0f, y}, {kCardSize.x - 12.0f, 44.0f});
    label(name, kParts[category - 1][item - 1].name, 19.0f, kInk).set_wrapping(true);
}

// Shop card: icon, name, price and the buy button, which must be the item node's own child.
void shop_card(World& world, Node& card, int category, int item) {
    part_icon(world, card, category, item);
    part_name(world, card, category, item, -86.0f);
    Node& price = element(world, card, "Price", kTop, {0.0f, -128.0f}, {120.0f, 26.0f});
    Node& coin = element(world, price, "Coin", kLeft, {14.0f, 0.0f}, {24.0f, 24.0f});
    picture(world, coin, "Coin");
    Node& amount = element(world, price, "Amount", kLeft, {44.0f, 0.0f}, {70.0f, 26.0f});
    label(amount, std::to_string(Shop_Inventory::kPrice), 24.0f, rgb(190, 120, 10), TextAlign::Left).set_style(kTextBold);
    button(world, card, "OnClickBuyBtn", kBottom, {0.0f, 10.0f}, {130.0f, 40.0f}, kGreen, "BUY", 22.0f, Vec4(1.0f), 14);
}

// Inventory card: icon (child 0), the count (child 1) and the name.
void inventory_card(World& world, Node& card, int category, int item) {
    part_icon(world, card, category, item);
    Node& count = element(world, card, "Count", kBottom, {0.0f, 12.0f}, {120.0f, 40.0f});
    label(count, "[0]", 30.0f, kTeal).set_style(kTextBold);
    part_name(world, card, category, item, -90.0f);
}

// The buy panel covers the window and asks how to pay; it grows from nothing when opened.
Node& build_buy_panel(World& world, Node& window) {
    Node& pnl = world.create_node("BuyPnl", &window);
    pnl.add<UiRect>().stretch();
    panel(world, pnl, rgb(20, 26, 36, 0.6f), 22);
    Node& dialog = element(world, pnl, "Dialog", kCentre, {0.0f, 0.0f}, {580.0f, 320.0f});
    panel(world, dialog, kPaper, 22);
    Node& title = element(world, dialog, "Title", kTop, {0.0f, -24.0f}, {520.0f, 44.0f});
    label(title, "BUY THIS PART", 34.0f, kInk).set_style(kTextBold);
    Node& line = element(world, dialog, "Line", kTop, {0.0f, -74.0f}, {520.0f, 30.0f});
    label(line, "Pay with dollars, or watch a short ad for it.", 21.0f, kSoft);

    Node& pay = button(world, dialog, "BuyOnDollar", kBottom, {-135.0f, 40.0f}, {240.0f, 120.0f}, kGreen, "", 1.0f,
                       Vec4(1.0f), 20);
    Node& coin = element(world, pay, "Coin", kTop, {-34.0f, -14.0f}, {48.0f, 48.0f});
    picture(world, coin, "Coin");
    Node& amount = element(world, pay, "Amount", kTop, {26.0f, -14.0f}, {70.0f, 48.0f});
    label(amount, std::to_string(Shop_Inventory::kPrice), 36.0f, Vec4(1.0f), TextAlign::Left).set_style(kTextBold);
    Node& pay_caption = element(world, pay, "Caption", kBottom, {0.0f, 12.0f}, {220.0f, 36.0f});
    label(pay_caption, "PAY", 26.0f, Vec4(1.0f)).set_style(kTextBold);

    Node& ad = button(world, dialog, "BuyOnWAtchAD", kBottom, {135.0f, 40.0f}, {240.0f, 120.0f}, rgb(230, 120, 30), "",
                      1.0f, Vec4(1.0f), 20);
    Node& play = element(world, ad, "Icon", kTop, {0.0f, -14.0f}, {48.0f, 48.0f});
    picture(world, play, "PlayIcon");
    Node& ad_caption = element(world, ad, "Caption", kBottom, {0.0f, 12.0f}, {220.0f, 36.0f});
    label(ad_caption, "WATCH AD", 26.0f, Vec4(1.0f)).set_style(kTextBold);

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
    panel(world, window, kPaper, 22);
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
