// The payment's pieces on the screen canvas: the coin container whose coins burst around the
// bill and fly into the dollar bar, and the stamp that comes down on the bill.
#include <string>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "scenes/game_scene/game_scene.h"
#include "scenes/ui_kit.h"
#include "ui/CoinAnim.h"

namespace vb::game {
namespace {

using namespace ui_kit;

constexpr int kCoins = 10;
constexpr float kCoinSize = 54.0f;

// Held up over the bill when shown, then brought down so that it lands as the stamp's thump plays
// (2 s after the press of the pay button).
class StampPress : public Behaviour {
protected:
    void on_enabled() override {
        node().set_local_scale(Vec3(kRaised));
        world().service<Tweens>().scale(node(), 1.0f, kDownTime).delay(kHoldTime).ease(Ease::InOutQuad);
    }

private:
    static constexpr float kRaised = 1.35f;
    static constexpr float kHoldTime = 1.65f;
    static constexpr float kDownTime = 0.35f;
};

}  // namespace

void press_stamp_when_shown(Node& stamp) { stamp.add<StampPress>(); }

Node& build_coin_burst(World& world, Node& canvas, Node& target) {
    Node& container = element(world, canvas, "DollarAnimPnl", kCentre, {0.0f, 0.0f}, {kCoinSize, kCoinSize});
    for (int k = 0; k < kCoins; ++k) {
        Node& coin = element(world, container, std::to_string(k), kCentre, {0.0f, 0.0f}, {kCoinSize, kCoinSize});
        picture(world, coin, "Coin");
        // Out of sight until a burst gives each coin its size.
        coin.set_local_scale(Vec3(0.0f));
    }
    auto& burst = container.add<CoinAnim>();
    burst.animTargetPoint = &target;
    return container;
}

}  // namespace vb::game
