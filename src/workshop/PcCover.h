#pragma once
#include "workshop/Dragables.h"

// The bench PC's side cover, child 0 of the PC. Slid one unit along its local z it counts as
// removed: the parts inside become reachable and the bench moves on. It opens only once.
class PcCover : public Dragables {
public:
    bool UseReverse = false;  // the cover has been opened

    static constexpr float kOpenDistance = 1.0f;

    void OnDrag(const vb::Ray& mousePoint, float initialDistance) override;

private:
    void Open();
};
