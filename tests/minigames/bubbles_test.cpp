/*
 * Watches the bubbles rise, wrap at the line and pop, and follows each coin until the count in the
 * bar goes up. Opening the panel in the fixture is all the setup there is: the bubbles move
 * without a start tap. Taps go either through the scripted pointer or straight to _onCLick, and
 * the tests then advance time until the coin has landed.
 */
#include <gtest/gtest.h>

#include "minigame_fixture.h"
#include "minigames/bubble_move.h"

namespace vb::test {
namespace {

// Reaches the nodes through the static Bubble_Manager::BM. bubble(i) and spot(i) use the same
// index, so spot(i) is where bubble(i) starts and returns to.
struct Bubbles : MiniGames {
    Bubbles() { open(kBubbles); }
    Bubble_Manager& manager() { return *Bubble_Manager::BM; }
    Node& bubble(int i) { return *manager().bubbles[std::size_t(i)]; }
    Node& spot(int i) { return *manager().bubbleTransform[std::size_t(i)]; }
    float line_y() { return manager().BubbleDestroy->position().y; }
    std::string count() { return manager().CoinTxt->text(); }
};

TEST(BubblesTest, BubblesStartOnTheirSpotsAndRiseAtAHundredFiftyUnitsASecond) {
    Bubbles b;
    ASSERT_NE(Bubble_Manager::BM, nullptr);
    ASSERT_EQ(b.manager().bubbles.size(), 6u);
    const float y = b.bubble(0).position().y;
    b.frames(30);
    // 30 frames at 60 Hz are half a second, and 150 units a second make 75.
    EXPECT_NEAR(b.bubble(0).position().y - y, 75.0f, 0.5f);
    EXPECT_NEAR(b.bubble(0).position().x, b.spot(0).local_position().x, 1e-3f);
}

TEST(BubblesTest, ABubbleAtTheLinesHeightDoesNotMove) {
    Bubbles b;
    Node& one = b.bubble(3);
    one.get<bubble_move>()->set_enabled(true);
    // Well away from the line sideways, so that nothing wraps it.
    one.get<CircleCollider2D>()->set_enabled(false);
    one.set_position({one.position().x, b.line_y(), 0.0f});
    const Vec3 at = one.position();
    b.frames(10);
    EXPECT_NEAR(glm::length(one.position() - at), 0.0f, 1e-3f);
}

TEST(BubblesTest, ABubbleThatReachesTheLineWrapsToItsSpot) {
    Bubbles b;
    Node& one = b.bubble(0);
    // 80 units at 150 a second take about 0.53 s at most, so one second covers the wrap and leaves
    // some time to rise again from the spot.
    one.set_position({one.position().x, b.line_y() - 80.0f, 0.0f});
    b.seconds(1.0);
    EXPECT_TRUE(one.active_self());
    EXPECT_LT(one.position().y, b.line_y() - 200.0f) << "back near its spot and rising again";
    EXPECT_NEAR(one.local_position().x, b.spot(0).local_position().x, 1e-3f);
}

TEST(BubblesTest, TappingPopsTheBubbleAndItsCoinFliesIntoTheBar) {
    Bubbles b;
    const std::string before = b.count();
    Node& one = b.bubble(2);
    one.set_position({0.0f, 0.0f, 0.0f});
    b.frames(1);
    // Child 0 is the picture that takes the tap and child 1 the coin. The pop swaps which of them
    // is active, and the landing swaps them back.
    b.world().scripted_input().press(ui_screen_rect(*one.child(0)).centre());
    b.frames(1);
    b.release();
    EXPECT_EQ(b.sounds("_BubblePop"), 1);
    EXPECT_FALSE(one.child(0)->active_self());
    EXPECT_TRUE(one.child(1)->active_self());
    EXPECT_EQ(b.count(), before) << "the count waits for the coin";
    b.seconds(0.5);
    EXPECT_EQ(b.sounds("_BubblePop"), 1) << "the picture is gone, so a second tap finds nothing";
    b.seconds(0.6);
    EXPECT_EQ(b.count(), "1");
    EXPECT_EQ(b.sounds("_CoinCollect"), 1);
    EXPECT_TRUE(one.child(0)->active_self());
    EXPECT_FALSE(one.child(1)->active_self());
    EXPECT_NEAR(glm::length(one.child(1)->local_position()), 0.0f, 1e-4f);
    EXPECT_LT(one.position().y, -300.0f) << "the bubble starts again from its spot";
}

TEST(BubblesTest, ACoinInFlightWhenItsBubbleWrapsStillCountsAndTheBubbleIsOnItsSpotAgain) {
    Bubbles b;
    Node& one = b.bubble(1);
    one.set_position({one.position().x, b.line_y() - 70.0f, 0.0f});
    // Calls the click handler directly, so the test does not depend on where the bubble is on the
    // screen.
    one.get<bubble_move>()->_onCLick();
    Node& coin = *one.child(1);
    b.frames(20);  // the bubble meets the line and wraps; the coin flies on
    EXPECT_TRUE(one.active_self());
    EXPECT_TRUE(coin.active_self());
    // Limits the wait to 120 frames, two seconds, so a coin that never lands fails the assertion
    // below instead of hanging the test.
    int frames = 0;
    while (b.count() != "1" && frames++ < 120) b.frames(1);
    // The loop stops in the very frame the count changes. One frame later the bubble could have
    // risen 2.5 units, far beyond the tolerance of the check on its spot.
    ASSERT_EQ(b.count(), "1");
    EXPECT_NEAR(glm::length(coin.position() - coin.parent()->position()), 0.0f, 1e-3f);
    EXPECT_NEAR(one.local_position().y, b.spot(1).local_position().y, 1e-3f) << "placed on its spot again";
}

TEST(BubblesTest, TheCountOutlivesClosingThePanelAndACoinInFlightLandsWhileItIsHidden) {
    Bubbles b;
    b.bubble(4).get<bubble_move>()->_onCLick();
    b.frames(2);
    b.close();
    b.seconds(1.2);
    EXPECT_EQ(b.count(), "1");
    const Vec3 hidden_at = b.bubble(0).position();
    b.seconds(0.5);
    // Compared exactly: a hidden bubble must not move at all, although the coin before it did land
    // while hidden.
    EXPECT_EQ(b.bubble(0).position(), hidden_at) << "bubbles rest while the panel is hidden";
    b.open(kBubbles);
    b.bubble(5).get<bubble_move>()->_onCLick();
    b.seconds(1.2);
    EXPECT_EQ(b.count(), "2");
}

}  // namespace
}  // namespace vb::test
