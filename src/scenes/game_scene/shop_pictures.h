#pragma once
// Names of the shop window's pictures (drawn by draw_shop_pictures in pictures.h) and of the parts
// they show.
#include <string>

namespace vb::game {

// The picture of item `item` (1 to 4) of category `category` (1 to 6), and of the category's button.
std::string shop_item_picture(int category, int item);
std::string shop_category_picture(int category);
// What the shop calls that item.
const char* shop_part_name(int category, int item);

}  // namespace vb::game
