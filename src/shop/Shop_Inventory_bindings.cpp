/*
 * Registers the shop window with the scripting layer, so that scripts can press its buttons and
 * reach its nodes by name. The registered names are the C++ names letter for letter, odd spellings
 * included, so renaming a member means changing its string and the scripts that use it as well.
 * The header only forward-declares Scrollbar and GameManager, and the includes here bring in their
 * definitions.
 */
#include "shop/Shop_Inventory.h"

#include "engine/core/bindings.h"
#include "engine/ui/scrollbar.h"
#include "workshop/GameManager.h"

void bind_Shop_Inventory(vb::Bindings& bindings) {
    // SubCatg, Catg and curLabel are not registered; of the calls here, _OnClickBuyBtn is the one
    // that chooses the pending item.
    bindings.bind_class<Shop_Inventory>("Shop_Inventory")
        .call("_OnclickBtn", &Shop_Inventory::_OnclickBtn)
        .call("_OnClickShop", &Shop_Inventory::_OnClickShop)
        .call("_OnClickInventory", &Shop_Inventory::_OnClickInventory)
        .call("_OnClickBuyBtn", &Shop_Inventory::_OnClickBuyBtn)
        .call("_BuyOnDollar", &Shop_Inventory::_BuyOnDollar)
        .call("_BuyOnWAtchAD", &Shop_Inventory::_BuyOnWAtchAD)
        .call("scalePnl", &Shop_Inventory::scalePnl)
        .call("OnClickDollarBar", &Shop_Inventory::OnClickDollarBar)
        .field("shopPnl", &Shop_Inventory::shopPnl)
        .field("ShopScrolBar", &Shop_Inventory::ShopScrolBar)
        .field("ShopBtn", &Shop_Inventory::ShopBtn)
        .field("inventoryPnl", &Shop_Inventory::inventoryPnl)
        .field("InvetoryScrolBar", &Shop_Inventory::InvetoryScrolBar)
        .field("Content", &Shop_Inventory::Content)
        .field("InvetoryBtn", &Shop_Inventory::InvetoryBtn)
        .field("scrolBar", &Shop_Inventory::scrolBar)
        .field("BtnsPnl", &Shop_Inventory::BtnsPnl)
        .field("BuyPnl", &Shop_Inventory::BuyPnl)
        .field("GM", &Shop_Inventory::GM);
}
