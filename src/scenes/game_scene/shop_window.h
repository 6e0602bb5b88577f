#pragma once
// The shop window "Shop & Inventory": the shop page where parts are bought, the inventory page
// with the stock of each, the category buttons that scroll both, and the buy panel.

namespace vb {
class Node;
class World;
}  // namespace vb
class Shop_Inventory;

namespace vb::game {

// The window on `canvas`, shown at scale 0 with the shop page up, and the pictures it shows.
Node& build_shop_window(World& world, Node& canvas);

// Puts the shop's behaviour on the window built above and wires its fields and controls. The
// window's set-up (the first-run stock) runs when the scene starts; it closes itself straight after.
Shop_Inventory& add_shop(Node& window);

}  // namespace vb::game
