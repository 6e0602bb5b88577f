#include "scenes/settings_tabs.h"

namespace vb::game {

void build_accessibility_tab(World& /*world*/, Node& /*page*/, SoundManager& /*sound*/) {}

}  // namespace vb::game
