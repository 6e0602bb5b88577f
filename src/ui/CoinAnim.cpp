#include "ui/CoinAnim.h"

#include <memory>

#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "ui/SoundManager.h"

CoinAnim* CoinAnim::instance = nullptr;

void CoinAnim::on_enabled() {
    if (!instance) instance = this;
}

void CoinAnim::on_destroyed() {
    if (instance == this) instance = nullptr;
}

void CoinAnim::CoinAnimations() {
    vb::Tweens& tweens = world().service<vb::Tweens>();
    vb::Random& random = world().random();
    vb::Node& container = node();
    // The target is read once: a bar that moves during the burst does not bend the flights.
    const vb::Node* target = animTargetPoint.get();
    const vb::Vec3 landing = target ? target->position() : container.position();
    float delay = 0.0f;
    for (std::size_t i = 0; i < container.child_count(); ++i) {
        vb::Node& coin = *container.child(i);
        coin.set_local_scale(vb::Vec3(1.0f));
        const float x = static_cast<float>(random.range_inclusive(-kScatter, kScatter));
        const float y = static_cast<float>(random.range_inclusive(-kScatter, kScatter));
        coin.set_local_position({x, y, 0.0f});
        // The gather gives way when the flight sets off; left running, it would pull a coin
        // that has already landed back towards the bill while it vanishes.
        auto gather = std::make_shared<vb::Lifetime>();
        tweens.move_local(coin, vb::Vec3(0.0f), kGatherTime).owned_by(*gather);

        vb::Ref<vb::Node> landed(&coin);
        tweens.move(coin, landing, kFlightTime)
            .delay(delay)
            .on_start([gather] { gather->end(); })
            .on_complete([landed] {
                if (SoundManager::instance) SoundManager::instance->CoinCollectSound();
                if (vb::Node* c = landed.get()) c->world().service<vb::Tweens>().scale(*c, 0.0f, kVanishTime);
            });
        delay += kFlightStagger;
    }
}
