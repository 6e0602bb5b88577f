/*
 * Checks the coin burst against a simulated clock, with sounds counted by the null audio backend.
 * Burst builds the scene and wires CoinAnim to the bar; a test then runs one frame, starts the
 * burst through CoinAnim::instance and advances time to compare positions, scales and sound
 * counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "ui/CoinAnim.h"
#include "ui/SoundManager.h"
#include "workshop/game_fixture.h"

namespace {

using vb::Node;
using vb::Vec3;

// A screen canvas with the dollar bar in its top left corner and a coin container of `coins`.
struct Burst {
    vb::test::GameWorld g;
    CoinAnim* anim = nullptr;
    Node* container = nullptr;
    Node* bar = nullptr;
    std::vector<Node*> coins;

    explicit Burst(int count) {
        vb::World& w = *g.world;
        w.service<vb::Tweens>();
        vb::World::BuildScope build(w);
        Node& sound = w.create_node("SoundManager");
        auto& manager = sound.add<SoundManager>();
        auto& source = sound.add_child("_CoinCollect").add<vb::AudioSource>();
        // The sound count looks sources up by node name, so "_CoinCollect" here and in sounds()
        // must agree.
        source.set_clip(vb::make_clip("CoinCollectSound"));
        manager._CoinCollect = &source;

        Node& canvas = w.create_node("Canvas");
        canvas.add<vb::Canvas>();
        bar = &canvas.add_child("DollarBar");
        bar->add<vb::UiRect>().place({0.0f, 1.0f}, {60.0f, -50.0f}, {40.0f, 40.0f});
        container = &canvas.add_child("DollarAnimPnl");
        container->add<vb::UiRect>().place({0.5f, 0.5f}, {0.0f, 0.0f}, {50.0f, 50.0f});
        for (int k = 0; k < count; ++k) {
            Node& coin = container->add_child(std::to_string(k));
            coin.add<vb::UiRect>().place({0.5f, 0.5f}, {0.0f, 0.0f}, {50.0f, 50.0f});
            // Coins start at scale zero, so the full scale seen right after CoinAnimations() must
            // come from the burst.
            coin.set_local_scale(Vec3(0.0f));
            coins.push_back(&coin);
        }
        anim = &container->add<CoinAnim>();
        anim->animTargetPoint = bar;
    }

    int sounds() { return g.world->service<vb::Audio>().null_backend().starts_of_source_named("_CoinCollect"); }
    double now() const { return g.world->time().now; }
    // Turns a moment on the world's clock into the span still to run.
    void until(double t) { g.seconds(t - now()); }
    // A small bound instead of zero, as the scale is an animated float.
    static bool gone(const Node* coin) { return coin->local_scale().x < 1e-4f; }
};

TEST(CoinAnimTest, EightCoinsFlyOneAfterAnotherIntoTheBar) {
    Burst b(8);
    b.g.frames(1);
    ASSERT_EQ(CoinAnim::instance, b.anim);
    // World position: the bar and the coins have different parents, so local ones could not be
    // compared.
    const Vec3 target = b.bar->position();
    CoinAnim::instance->CoinAnimations();
    const double start = b.now();
    for (Node* coin : b.coins) {
        EXPECT_EQ(coin->local_scale(), Vec3(1.0f));
        const Vec3 at = coin->local_position();
        EXPECT_LE(std::abs(at.x), 200.0f);
        EXPECT_LE(std::abs(at.y), 200.0f);
        EXPECT_EQ(at.z, 0.0f);
        EXPECT_EQ(at, glm::round(at)) << "whole canvas units";
    }
    // Two coins at different places show that the scatter is drawn per coin.
    EXPECT_NE(b.coins[0]->local_position(), b.coins[1]->local_position());

    // Coin k leaves at 0.09 k s and lands 0.35 s later with its sound; 0.1 s on it is gone.
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE("coin " + std::to_string(k));
        const double lands = start + 0.09 * k + 0.35;
        b.until(lands - 0.1);
        EXPECT_GT(glm::distance(b.coins[std::size_t(k)]->position(), target), 1.0f);
        b.until(lands - 0.02);
        // Coin 3, for example, lands at 0.27 + 0.35 = 0.62 s: three sounds are counted at 0.60 and
        // four at 0.64.
        EXPECT_EQ(b.sounds(), k);
        b.until(lands + 0.02);
        EXPECT_LT(glm::distance(b.coins[std::size_t(k)]->position(), target), 0.01f);
        EXPECT_EQ(b.sounds(), k + 1);
    }
    // The last coin is gone at 0.63 + 0.35 + 0.1 = 1.08 s.
    b.until(start + 1.09);
    for (Node* coin : b.coins) EXPECT_TRUE(Burst::gone(coin));
    EXPECT_EQ(b.sounds(), 8);
    b.until(start + 3.0);
    EXPECT_EQ(b.sounds(), 8) << "one sound a coin";
}

TEST(CoinAnimTest, AnEmptyContainerPlaysNothing) {
    Burst b(0);
    b.g.frames(1);
    CoinAnim::instance->CoinAnimations();
    b.g.seconds(2.0);
    EXPECT_EQ(b.sounds(), 0);
    EXPECT_EQ(b.g.world->service<vb::Tweens>().active_count(), 0u);
}

TEST(CoinAnimTest, TheTargetIsTakenWhenTheBurstStarts) {
    Burst b(3);
    b.g.frames(1);
    const Vec3 target = b.bar->position();
    CoinAnim::instance->CoinAnimations();
    b.bar->set_local_position({300.0f, -200.0f, 0.0f});
    // The third coin lands at 0.18 + 0.35 = 0.53 s, so all three have arrived, at the bar's old
    // place.
    b.g.seconds(0.6);
    for (Node* coin : b.coins) EXPECT_LT(glm::distance(coin->position(), target), 0.01f);
}

TEST(CoinAnimTest, ANewBurstStartsFromScatteredCoinsAgain) {
    Burst b(4);
    b.g.frames(1);
    CoinAnim::instance->CoinAnimations();
    b.g.seconds(1.5);
    for (Node* coin : b.coins) ASSERT_TRUE(Burst::gone(coin));
    CoinAnim::instance->CoinAnimations();
    for (Node* coin : b.coins) EXPECT_EQ(coin->local_scale(), Vec3(1.0f));
    b.g.seconds(1.5);
    // Two bursts of four coins.
    EXPECT_EQ(b.sounds(), 8);
}

}  // namespace
