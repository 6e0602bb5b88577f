#pragma once
#include "engine/ads/ad_service.h"
#include "engine/core/world.h"

namespace vb {

// Lets the app or a test put another AdService in place of the house ads.
class AdServiceHolder : public Service {
public:
    void set(AdService* service) { service_ = service; }  // not owned; null: the house ads
    AdService* get() const { return service_; }

private:
    AdService* service_ = nullptr;
};

}  // namespace vb
