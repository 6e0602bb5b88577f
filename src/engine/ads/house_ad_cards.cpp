#include "engine/ads/house_ad_service.h"

namespace vb {

// The cards are drawn with the UI toolkit; until a canvas can be built here the ads run
// without pictures and the logic above is all there is.
struct HouseAdService::Cards {};

HouseAdService::HouseAdService(World& world) : world_(world) {}

HouseAdService::~HouseAdService() = default;

void HouseAdService::refresh_cards() {}

}  // namespace vb
