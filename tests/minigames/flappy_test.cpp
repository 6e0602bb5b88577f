/*
 * Plays the flappy game through its panel and checks starting, flapping, falling out, hurdles,
 * score and tilt, the last at two frame rates. The fixture opens the panel with the game paused; a
 * press starts it, and presses after that flap. flappy_movement::paused and flappy_movement::score
 * are static, so tests set or read them directly, and the brick breaker and the balloon decoration
 * depend on the same pause flag. Gravity ends an untouched game after about 0.7 s, which limits
 * how long a test can run without flapping.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/image.h"
#include "minigame_fixture.h"
#include "minigames/BaloonAnimation.h"
#include "minigames/flappyHurdles.h"
#include "minigames/minigame_input.h"

namespace vb::test {
namespace {

struct Flappy : MiniGames {
    explicit Flappy(Vec2 screen = {1280.0f, 720.0f}) : MiniGames(screen) { open(kFlappy); }
    flappy_movement& bird() { return game<flappy_movement>(); }
    Node& overlay() { return *bird().TapToPlay; }
    float y() { return minigames::place_in_parent(bird().node()).y; }
    Vec2 velocity() { return bird().rb->velocity(); }
    // Holds the pointer to start a game, then lets go.
    void start() {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test would
        // run on with no game started.
        tap();
        ASSERT_FALSE(overlay().active_self());
    }
};

TEST(FlappyTest, OpeningShowsTheOverlayWithTheBirdAtRest) {
    Flappy f;
    EXPECT_TRUE(f.overlay().active_in_hierarchy());
    EXPECT_TRUE(flappy_movement::paused);
    f.seconds(1.0);
    EXPECT_NEAR(f.y(), 0.0f, 1e-3f);
    EXPECT_EQ(f.bird().Animation.size(), 4u);
    EXPECT_EQ(f.bird().top.size(), 3u);
    EXPECT_EQ(f.bird().bottom.size(), 3u);
}

TEST(FlappyTest, ThePressThatStartsAGameDoesNotFlapTheNextOneDoes) {
    Flappy f;
    f.start();
    EXPECT_FALSE(flappy_movement::paused);
    // The tap sound stands for a flap here: none for the press that starts the game, one for the
    // next press, and still one while that press is held.
    EXPECT_EQ(f.sounds("_MiniGameTap"), 0);
    EXPECT_LE(f.velocity().y, 0.0f);
    f.press();
    f.frames(1);
    EXPECT_EQ(f.sounds("_MiniGameTap"), 1);
    EXPECT_GT(f.velocity().y, 0.0f);
    // Holding is no new press.
    f.frames(3);
    EXPECT_EQ(f.sounds("_MiniGameTap"), 1);
}

TEST(FlappyTest, TheSpaceBarFlapsLikeATap) {
    Flappy f;
    f.start();
    f.world().scripted_input().key(Key::Space, true);
    f.frames(1);
    f.world().scripted_input().key(Key::Space, false);
    EXPECT_EQ(f.sounds("_MiniGameTap"), 1);
}

// The flap's speed and the hurdles' scroll follow the screen's shape.
TEST(FlappyTest, ScalerAndSpeedsFollowTheScreenShape) {
    struct Row {
        Vec2 screen;
        float scaler;
        float hurdle_speed;
    };
    // The scaler is height over width but not below 0.55: 1080/1920 gives 0.5625, while 1000/2000
    // would be 0.5 and becomes 0.55. The hurdles move at 150 times width over height up to 2:1,
    // which gives 300 there. At 2.1:1 that would be 315, but the expected speed is 450.
    const Row rows[] = {{{1920.0f, 1080.0f}, 0.5625f, 150.0f * 16.0f / 9.0f},
                        {{2100.0f, 1000.0f}, 0.55f, 450.0f},
                        {{2000.0f, 1000.0f}, 0.55f, 300.0f},
                        {{1000.0f, 1000.0f}, 1.0f, 150.0f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.screen.x << "x" << row.screen.y);
        Flappy f(row.screen);
        EXPECT_FLOAT_EQ(f.bird().scaler, row.scaler);
        f.start();
        f.press();
        f.frames(1);
        // Ten metres a second of the 2D physics times the scaler, in canvas units.
        EXPECT_NEAR(f.velocity().y, 10.0f * row.scaler * kCanvasUnitsPerMetre, 1e-2f);
        Node* hurdle = f.bird().topHurdles->child(0);
        ASSERT_NE(hurdle, nullptr);
        EXPECT_FLOAT_EQ(hurdle->get<flappyHurdles>()->scaler * hurdle->get<flappyHurdles>()->speed, row.hurdle_speed);
        const float x = hurdle->local_position().x;
        // Six frames are a tenth of a second, hence the factor 0.1 below.
        f.frames(6);
        EXPECT_NEAR(x - hurdle->local_position().x, row.hurdle_speed * 0.1f, 0.05f);
    }
}

TEST(FlappyTest, FallingOutEndsTheGameSilentlyAndAHeldPointerRestartsAtOnce) {
    Flappy f;
    // Pressed and never released, unlike in start(), because the end of the test needs the pointer
    // still down.
    f.press();
    f.frames(1);
    ASSERT_FALSE(flappy_movement::paused);
    int frames = 0;
    // The limit of 300 frames, five seconds, turns a bird that never falls out into a failure
    // instead of an endless loop.
    while (!flappy_movement::paused && frames < 300) {
        f.frames(1);
        ++frames;
    }
    ASSERT_TRUE(flappy_movement::paused) << "the bird never fell out";
    // About 0.7 s for 360 units under 150 times gravity.
    EXPECT_NEAR(frames / 60.0, std::sqrt(2.0 * 360.0 / (9.81 * 150.0)), 0.1);
    EXPECT_EQ(f.sounds("_MiniGameFail"), 0);
    EXPECT_NEAR(f.y(), 0.0f, 1e-3f);
    EXPECT_EQ(f.bird().topHurdles->child_count(), 0u);
    // Still held: the next frame starts a new game.
    f.frames(1);
    EXPECT_FALSE(flappy_movement::paused);
    EXPECT_FALSE(f.overlay().active_self());
}

TEST(FlappyTest, TouchingAHurdleEndsTheGameWithTheFailSound) {
    Flappy f;
    f.start();
    Node* hurdle = f.bird().topHurdles->child(0);
    ASSERT_NE(hurdle, nullptr);
    // Bring the bird to the hurdle: the hurdle stands 640 units left of its container's origin.
    hurdle->set_local_position({-610.0f, 0.0f, 0.0f});
    minigames::set_place_in_parent(f.bird().node(), {0.0f, 330.0f, 0.0f});
    f.frames(2);
    EXPECT_TRUE(flappy_movement::paused);
    EXPECT_EQ(f.sounds("_MiniGameFail"), 1);
    EXPECT_TRUE(f.overlay().active_self());
}

TEST(FlappyTest, TheShownScoreChangesOnlyAtFlapsAndGameOver) {
    Flappy f;
    f.start();
    // Sets the score behind the game's back to show that the text is not refreshed every frame.
    // The next flap shows "3", so the fraction is cut off and not rounded.
    flappy_movement::score = 3.7f;
    f.frames(5);
    EXPECT_EQ(text_of(f.bird().scoreText.get()), "0");
    f.press();
    f.frames(1);
    f.release();
    EXPECT_EQ(text_of(f.bird().scoreText.get()), "3");
    f.bird().gameOver();
    EXPECT_EQ(text_of(f.bird().scoreText.get()), "0");
    EXPECT_FLOAT_EQ(flappy_movement::score, 0.0f);
}

TEST(FlappyTest, AHurdleScoresWhilePastTheBirdAndGoesAtTheLeftEdge) {
    Flappy f;
    f.start();
    Node* top = f.bird().topHurdles->child(0);
    Node* bottom = f.bird().BottomHurdles->child(0);
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    // In the container's x, -600 is still ahead of the bird and -700 is past it. The single frame
    // in between moves a hurdle by about 4.4 units, too little to change that.
    top->set_local_position({-600.0f, 0.0f, 0.0f});
    bottom->set_local_position({-600.0f, 0.0f, 0.0f});
    f.frames(1);
    EXPECT_FLOAT_EQ(flappy_movement::score, 0.0f) << "not past the bird yet";
    top->set_local_position({-700.0f, 0.0f, 0.0f});
    bottom->set_local_position({-700.0f, 0.0f, 0.0f});
    // Half a second past the bird brings each hurdle 0.5 points, 1.0 for the pair. They scroll
    // about 133 units meanwhile, to around -833, still well clear of the left edge.
    f.frames(30);
    EXPECT_NEAR(flappy_movement::score, 0.5f * 2.0f, 0.02f) << "each hurdle of the pair scores";
    top->set_local_position({-1279.0f, 0.0f, 0.0f});
    // From -1279 two frames carry the top hurdle to about -1288 and it is removed, while the
    // bottom one is far behind and stays. The waits of this test add up to 33 frames, less than
    // the fall takes, so the game does not end and clear the hurdles itself.
    f.frames(2);
    EXPECT_EQ(f.bird().topHurdles->child_count(), 0u);
    EXPECT_EQ(f.bird().BottomHurdles->child_count(), 1u);
}

// Tilt and fall look the same at 60 and 144 frames a second.
TEST(FlappyTest, AFlapAndAFallLookAlikeAtSixtyAndAHundredFortyFourHertz) {
    // What one run leaves to compare: the tilt right after the flap, the greatest height in the
    // following half second, and the tilt about a second after the flap.
    struct Seen {
        float tilt_after_flap;
        float apex;
        float tilt_after_second;
    };
    auto play = [](double hz) {
        Flappy f;
        f.start();
        // Starts from a clear downward tilt, so that the flap has something to correct; it must
        // bring the tilt above -5 in one frame.
        f.bird().z = -20.0f;
        f.press();
        f.frames_at(1, hz);
        f.release();
        Seen s{f.bird().z, f.y(), 0.0f};
        for (int i = 0; i < int(hz * 0.5); ++i) {
            f.frames_at(1, hz);
            s.apex = std::max(s.apex, f.y());
        }
        // The other half second. Rising to the apex and falling out from there takes over a
        // second, so the bird is still in play when the tilt is read.
        f.frames_at(int(hz * 0.5), hz);
        s.tilt_after_second = f.bird().z;
        return s;
    };
    const Seen at60 = play(60.0);
    const Seen at144 = play(144.0);
    EXPECT_NEAR(at60.tilt_after_flap, at144.tilt_after_flap, 1e-3f);
    EXPECT_GT(at60.tilt_after_flap, -5.0f);
    // A flap lifts the bird about v^2 / 2g = 107 units, whatever the frame rate.
    EXPECT_NEAR(at60.apex, 107.5f, 12.0f);
    EXPECT_NEAR(at144.apex, at60.apex, 6.0f);
    EXPECT_NEAR(at60.tilt_after_second, at144.tilt_after_second, 1.0f);
}

TEST(FlappyTest, ClosingTheBrickBreakerMidGameDoesNotLockThisGameOut) {
    MiniGames m;
    m.open(kBreaker);
    m.tap();
    ASSERT_TRUE(m.game<BreakerMovement>().start);
    ASSERT_FALSE(flappy_movement::paused);
    m.close();
    // The flag is still unpaused when the flappy panel opens, so opening it has to set the flag
    // itself. Otherwise the game would count as running behind its overlay.
    EXPECT_FALSE(flappy_movement::paused) << "closing the breaker leaves the flag as it was";
    m.open(kFlappy);
    EXPECT_TRUE(flappy_movement::paused);
    m.tap();
    EXPECT_FALSE(m.game<flappy_movement>().TapToPlay->active_self()) << "a held pointer starts the game";
    EXPECT_FALSE(flappy_movement::paused);
}

TEST(FlappyTest, AGameRunsOnlyWhileItsPanelIsShown) {
    Flappy f;
    f.start();
    f.frames(30);
    f.close();
    EXPECT_TRUE(flappy_movement::paused);
    EXPECT_EQ(f.bird().topHurdles->child_count(), 0u);
    f.open(kFlappy);
    EXPECT_TRUE(f.overlay().active_in_hierarchy());
}

TEST(FlappyTest, ADecorationMadeWhilePausedShakesOnceAndThenRestsForGood) {
    // Opening the panel leaves the game paused, which is the state the decoration has to be made
    // in.
    Flappy f;
    Node& balloon = f.world().create_node("Decoration");
    balloon.add<BaloonAnimation>();
    f.seconds(0.5);
    const Quat shaken = balloon.local_rotation();
    EXPECT_GT(std::abs(quat_to_euler(shaken).z), 1e-4f) << "the one shake moves it";
    f.seconds(5.0);
    EXPECT_NEAR(quat_to_euler(balloon.local_rotation()).z, 0.0f, 1e-3f);
    flappy_movement::paused = false;  // a game starting later does not wake it
    f.seconds(1.0);
    EXPECT_NEAR(quat_to_euler(balloon.local_rotation()).z, 0.0f, 1e-3f);
}

TEST(FlappyTest, TheBirdFlapsThroughItsFramesWhileTheGameRuns) {
    Flappy f;
    f.start();
    const auto& frames = f.bird().Animation;
    std::vector<const Picture*> shown;
    // 36 frames are 0.6 s, room for seven whole pictures of 0.08 s and part of another, so the
    // list goes round the four frames at least once.
    for (int i = 0; i < 36; ++i) {  // the bird falls out after some 0.7 s
        f.frames(1);
        const Picture* now = f.bird().bird->picture();
        // Records changes only, so a picture that stays up for several frames is listed once.
        if (shown.empty() || shown.back() != now) shown.push_back(now);
    }
    // 0.08 s a picture, in the folder's order, round and round.
    ASSERT_GE(shown.size(), 7u);
    for (std::size_t i = 1; i < shown.size(); ++i) {
        // A picture that is not among the frames gives the index 4, which i % 4 never equals, so
        // it fails the check too.
        const auto at = std::find(frames.begin(), frames.end(), shown[i]) - frames.begin();
        EXPECT_EQ(std::size_t(at), i % frames.size()) << "change " << i;
    }
}

}  // namespace
}  // namespace vb::test
