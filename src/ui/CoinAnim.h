#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace vb {
class Bindings;
class Node;
}  // namespace vb

// The coin burst of a payment, on the coin container of the screen canvas: every child coin
// springs out around the container, then the coins fly one after another into the target (the
// dollar bar), each vanishing with a coin sound as it lands. It only animates; the payment
// raises the balance.
class CoinAnim : public vb::Behaviour {
public:
    vb::Ref<vb::Node> animTargetPoint;

    static CoinAnim* instance;

    void CoinAnimations();

    static constexpr int kScatter = 200;  // canvas units either way from the container
    static constexpr float kGatherTime = 0.5f;
    static constexpr float kFlightTime = 0.35f;
    static constexpr float kFlightStagger = 0.09f;
    static constexpr float kVanishTime = 0.1f;

protected:
    void on_enabled() override;
    void on_destroyed() override;
};

// What scripts may reach of CoinAnim (CoinAnim_bindings.cpp).
void bind_CoinAnim(vb::Bindings& bindings);
