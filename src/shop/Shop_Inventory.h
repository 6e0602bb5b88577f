#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace vb {
class Bindings;
class Node;
class Scrollbar;
}  // namespace vb
class GameManager;

// The shop window of the game scene: the shop page, where parts are bought one at a time for
// dollars or by watching a rewarded ad, and the inventory page with the stock of every part. It
// opens and closes by a shrink/grow toggle from the desktop, the dollar bar and the bench; its
// set-up gives a new player the first-run stock of parts.
class Shop_Inventory : public vb::Behaviour {
public:
    static constexpr int kPrice = 30;
    static constexpr float kScrollStep = 0.228f;  // scrollbar travel from one category to the next

    vb::Ref<vb::Node> shopPnl;
    vb::Ref<vb::Scrollbar> ShopScrolBar;
    vb::Ref<vb::Node> ShopBtn;  // set-up: child 0 of child 0 of the window
    vb::Ref<vb::Node> inventoryPnl;
    vb::Ref<vb::Scrollbar> InvetoryScrolBar;
    vb::Ref<vb::Node> Content;        // six category nodes of four item nodes; an item's child 1 is its count
    vb::Ref<vb::Node> InvetoryBtn;    // set-up: child 1 of child 0 of the window
    vb::Ref<vb::Scrollbar> scrolBar;  // the one the category buttons move: the page shown
    vb::Ref<vb::Node> BtnsPnl;        // category buttons: image, label (child 0), icon (child 1)
    vb::Ref<vb::Node> BuyPnl;
    vb::Ref<GameManager> GM;
    int curLabel = 0;
    std::string SubCatg;  // item number of the pending purchase
    std::string Catg;     // category number of the pending purchase

    // A category button: scrolls its category into view and highlights the button.
    void _OnclickBtn(int label);
    void _OnClickShop();
    void _OnClickInventory();
    // An item's buy button: remembers the item from the names of the button's parent and
    // grandparent, and opens the buy panel.
    void _OnClickBuyBtn();
    void _BuyOnDollar();
    void _BuyOnWAtchAD();
    // 1 opens the buy panel, 0 closes it.
    void scalePnl(int i);
    // Opens the window when it is closed, closes it when it is open.
    void OnClickDollarBar();

protected:
    void on_enabled() override;

private:
    void SetUp();
    void ScrollToCategory(int label);
    void SetButtonColors(vb::Node* button, const vb::Vec4& imageColor, const vb::Vec4& textColor);
    void ToggleShopInventory(float a, float b, bool shop, bool inventory);
    void updateInventoryComponents();
    // The pending purchase's category and item, or false when the last pressed buy button does
    // not name a part of the catalogue.
    bool PendingItem(int& category, int& item) const;
    void OnBuy(bool a);
    void Toast(const std::string& message);

    bool set_up_ = false;
};

// What scripts may reach of Shop_Inventory (Shop_Inventory_bindings.cpp).
void bind_Shop_Inventory(vb::Bindings& bindings);
