/*
 * Builds keys by plain concatenation: Install(4) gives "Install4".
 */
#include "core/SavedKeys.h"

namespace SavedKeys {

// Both numbers must stay single digits: (1, 12) and (11, 2) would share the key "component112".
std::string component(int category, int item) { return "component" + std::to_string(category) + std::to_string(item); }

std::string Install(int app) { return "Install" + std::to_string(app); }

std::string TaskComplete(int mail) { return "TaskComplete" + std::to_string(mail); }

std::string KeyBinding(std::string_view action) { return "Key." + std::string(action); }

}  // namespace SavedKeys
