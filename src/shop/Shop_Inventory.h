#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace vb {
class Bindings;
class Node;
class Scrollbar;
}  // namespace vb
class GameManager;

// The shop window of the game scene, opened and closed by a shrink/grow toggle from the desktop,
// the dollar bar and the bench. Its set-up gives a new player the first-run stock of parts.
class Shop_Inventory : public vb::Behaviour {
public:
    vb::Ref<vb::Node> shopPnl;
    vb::Ref<vb::Scrollbar> ShopScrolBar;
    vb::Ref<vb::Node> ShopBtn;  // set-up: child 0 of child 0 of the window
    vb::Ref<vb::Node> inventoryPnl;
    vb::Ref<vb::Scrollbar> InvetoryScrolBar;
    vb::Ref<vb::Node> Content;
    vb::Ref<vb::Node> InvetoryBtn;  // set-up: child 1 of child 0 of the window
    vb::Ref<vb::Scrollbar> scrolBar;
    vb::Ref<vb::Node> BtnsPnl;
    vb::Ref<vb::Node> BuyPnl;
    vb::Ref<GameManager> GM;
    int curLabel = 0;
    std::string SubCatg;
    std::string Catg;

    // Opens the window when it is closed, closes it when it is open.
    void OnClickDollarBar();

protected:
    void on_enabled() override;

private:
    void SetUp();
    bool set_up_ = false;
};

// What scripts may reach of Shop_Inventory (Shop_Inventory_bindings.cpp).
void bind_Shop_Inventory(vb::Bindings& bindings);
