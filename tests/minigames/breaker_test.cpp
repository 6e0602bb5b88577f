/*
 * Plays the brick game through scripted input and checks its layouts, brick materials, steering,
 * start and end. Breaker opens the game when it is built and reaches the bricks and the ball
 * through the running BreakerMovement. A typical test taps to start, lets frames pass, then reads
 * positions, flags and sound counts. Comparisons between seeds, window sizes or frame rates build
 * a new Breaker for each run, so nothing carries over in the scene from one to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/scene3d/material.h"
#include "engine/ui/image.h"
#include "minigame_fixture.h"
#include "minigames/minigame_input.h"
#include "player/FixedTouchField.h"

namespace vb::test {
namespace {

// The accessors go through the game on each call and keep no pointers, so they can still be used
// after the game is closed and opened again.
struct Breaker : MiniGames {
    explicit Breaker(Vec2 screen = {1280.0f, 720.0f}, std::uint32_t seed = 7) : MiniGames(screen, seed) {
        open(kBreaker);
    }
    BreakerMovement& paddle() { return game<BreakerMovement>(); }
    Node& bricks() { return *paddle().brickParent; }
    Node& ball() { return *paddle().ball; }
    Vec2 ball_place() { return Vec2(minigames::place_in_parent(ball())); }
};

using Rows = std::vector<std::vector<float>>;  // the x of each brick, row by row from the top

// Sorts by height from the top, then by x, and starts a new row whenever the height changes.
// Bricks at (0, 0), (100, -60), (-100, -60) and (0, -60) give {{0}, {-100, 0, 100}}.
Rows rows_of(Node& bricks) {
    std::vector<std::pair<float, float>> at;
    for (std::size_t i = 0; i < bricks.child_count(); ++i) {
        const Vec3 p = bricks.child(i)->local_position();
        at.emplace_back(-p.y, p.x);
    }
    std::sort(at.begin(), at.end());
    Rows rows;
    float y = -1.0f;
    for (auto [down, x] : at) {
        // The empty test opens the first row whatever its height is, so the starting value of y
        // does not matter.
        if (rows.empty() || down != y) rows.emplace_back();
        rows.back().push_back(x);
        y = down;
    }
    return rows;
}

// The x places of n bricks 100 apart around zero: centred(3) starts at -(3 - 1) * 50 = -100 and
// gives -100, 0, 100.
std::vector<float> centred(int n) {
    std::vector<float> xs;
    for (int i = 0; i < n; ++i) xs.push_back(-(n - 1) * 50.0f + 100.0f * float(i));
    return xs;
}

TEST(BreakerTest, EveryLayoutComesUpWithCentredRowsSixtyApart) {
    // Layout 1 centres its rows like the other two.
    const std::vector<Rows> expected = {
        {centred(1), centred(3)},
        {centred(1), centred(3), centred(5)},
        {centred(1)},
        {centred(3), centred(1)},
        {centred(1), centred(3), centred(1)},
        {centred(1), centred(3), centred(5), centred(3), centred(1)},
    };
    // Indices into expected. The loop stops as soon as all six have come up, and gives up after
    // seed 40.
    std::set<std::size_t> seen;
    for (std::uint32_t seed = 1; seed <= 40 && seen.size() < expected.size(); ++seed) {
        Breaker b({1280.0f, 720.0f}, seed);
        b.tap();
        ASSERT_TRUE(b.paddle().start);
        const Rows rows = rows_of(b.bricks());
        const auto it = std::find(expected.begin(), expected.end(), rows);
        ASSERT_NE(it, expected.end()) << "seed " << seed << " laid out " << rows.size() << " unexpected rows";
        seen.insert(std::size_t(it - expected.begin()));
        for (std::size_t i = 0; i < b.bricks().child_count(); ++i) {
            // rows_of drops the heights, so the match above says nothing about spacing; here each
            // brick must lie on a multiple of 60.
            EXPECT_NEAR(std::fmod(-b.bricks().child(i)->local_position().y, 60.0f), 0.0f, 1e-3f);
        }
    }
    EXPECT_EQ(seen.size(), expected.size()) << "every layout and row count is drawn";
}

TEST(BreakerTest, EachBrickHasItsOwnMaterialInOneOfTheColours) {
    Breaker b;
    b.tap();
    const auto& colours = b.paddle().brickColor;
    ASSERT_GT(b.bricks().child_count(), 0u);
    // Keyed by address: two bricks sharing a material would leave fewer entries than bricks.
    std::set<const Material*> materials;
    for (std::size_t i = 0; i < b.bricks().child_count(); ++i) {
        Node& brick = *b.bricks().child(i);
        EXPECT_EQ(brick.tag(), "BRICK");
        const auto& m = brick.get<Image>()->material();
        ASSERT_TRUE(m);
        materials.insert(m.get());
        EXPECT_EQ(m->shader(), kSpriteShader);
        EXPECT_NE(std::find(colours.begin(), colours.end(), m->get_color(kSpriteColor)), colours.end());
        // rfind from position 0 can match only at the very start, so this tests for a prefix.
        EXPECT_EQ(m->name().rfind("Mat_", 0), 0u);
    }
    EXPECT_EQ(materials.size(), b.bricks().child_count());
    // The names count each brick's place in its row from 1.
    const Node* widest_first = b.bricks().child(b.bricks().child_count() - 1);
    EXPECT_NE(widest_first->get<Image>()->material()->name(), "Mat_0");
}

// The field is laid out in canvas units, and so is the game: a window of any size (4K included)
// launches the ball with the reference screen's force, the ball covers the same path, and a drag
// across the same part of the field moves the paddle as far.
TEST(BreakerTest, TheGamePlaysTheSameInAnyWindow) {
    const Vec2 screens[] = {{1280.0f, 720.0f}, {1024.0f, 768.0f}, {1920.0f, 1080.0f}, {3840.0f, 2160.0f}};
    struct Play {
        float force;
        Vec2 ball_after;
        float paddle_wanted;
    };
    auto play = [](Vec2 screen) {
        // The seed is the default for all windows, so only the screen size differs between plays.
        Breaker b(screen);
        b.tap();
        const Body2D& body = *b.ball().get<Body2D>();
        Play out;
        // A force for one 0.02 s step, not an impulse.
        out.force = body.velocity().y * body.mass() / 0.02f;
        ScriptedInput& in = b.world().scripted_input();
        Vec2 p = b.field_point();
        in.press(p);
        b.frames(1);
        for (int i = 0; i < 20; ++i) {
            p.x += screen.x * 0.1f / 20.0f;  // a tenth of the window to the right
            in.move(p);
            b.frames(1);
        }
        b.frames(2);
        in.release();
        b.frames(1);
        // xAxis holds the wanted place with its sign reversed, so it is negated to compare with
        // the direction of the drag.
        out.paddle_wanted = -b.paddle().xAxis;
        b.seconds(0.3);
        out.ball_after = b.ball_place();
        return out;
    };
    const Play reference = play(screens[0]);
    EXPECT_NEAR(reference.force, 20736.0f, 20736.0f * 1e-3f);
    // The drag is a tenth of the window: 128 px of 1280 here. At 3840x2160 it is 384 px at a
    // canvas scale of 3, again 128 units.
    EXPECT_NEAR(reference.paddle_wanted, 128.0f, 1.0f);
    for (const Vec2 screen : screens) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        const Play p = play(screen);
        EXPECT_NEAR(p.force, reference.force, reference.force * 1e-3f);
        EXPECT_NEAR(p.ball_after.x, reference.ball_after.x, 1.0f);
        EXPECT_NEAR(p.ball_after.y, reference.ball_after.y, 1.0f);
        EXPECT_NEAR(p.paddle_wanted, reference.paddle_wanted, 2.0f);
    }
}

// Under the start card the paddle stays where it is, whatever the keys or a drag say: at the
// first opening, and when a game closed halfway is opened again and the card is back up.
TEST(BreakerTest, ThePaddleWaitsUnderTheStartCard) {
    Breaker b;
    ScriptedInput& in = b.world().scripted_input();
    // The key is held with no tap before it, so the start card is still up for all 30 frames.
    in.key(Key::Right, true);
    b.frames(30);
    EXPECT_FLOAT_EQ(b.paddle().node().local_position().x, 0.0f);
    in.key(Key::Right, false);
    b.tap();
    b.frames(3);
    b.close();
    in.key(Key::Left, true);
    b.open(kBreaker);
    // Without the card the checks below would be looking at a running game, so the test stops here
    // if it is missing.
    ASSERT_TRUE(b.paddle().TapToPlay->active_in_hierarchy());
    b.frames(30);
    EXPECT_FLOAT_EQ(b.paddle().node().local_position().x, 0.0f);
    EXPECT_FLOAT_EQ(b.paddle().xAxis, 0.0f);
    in.key(Key::Left, false);
}

TEST(BreakerTest, ClearingTheLastBrickEndsTheGameLikeLosingTheBall) {
    Breaker b;
    const Vec2 init = b.ball_place();
    b.tap();
    // The ball needs a few frames to leave its place, or the check that it is back there would
    // prove nothing.
    b.frames(6);
    // Going backwards keeps the remaining indices valid whether a brick leaves its parent at once
    // or at the end of the frame.
    for (std::size_t i = b.bricks().child_count(); i-- > 0;) b.world().destroy(*b.bricks().child(i));
    b.frames(2);
    EXPECT_FALSE(b.paddle().start);
    EXPECT_TRUE(flappy_movement::paused);
    EXPECT_EQ(b.sounds("_MiniGameFail"), 1);
    EXPECT_TRUE(b.paddle().TapToPlay->active_self());
    EXPECT_FALSE(b.paddle().touchField->node().active_self());
    EXPECT_NEAR(glm::length(b.ball_place() - init), 0.0f, 0.5f);
    EXPECT_NEAR(glm::length(b.ball().get<Body2D>()->velocity()), 0.0f, 1e-3f);
}

TEST(BreakerTest, TheBallPopsBricksAndIsLostBelowTheField) {
    Breaker b;
    b.tap();
    const std::size_t bricks = b.bricks().child_count();
    b.seconds(1.5);
    EXPECT_GE(b.sounds("_BallPop"), 1);
    EXPECT_LT(b.bricks().child_count(), bricks);
    // Move the paddle out of the way and let the ball fall out.
    b.paddle().node().set_local_position({500.0f, 0.0f, 0.0f});
    b.seconds(4.0);
    EXPECT_FALSE(b.paddle().start);
    EXPECT_GE(b.sounds("_MiniGameFail"), 1);
}

TEST(BreakerTest, APressInAFrameWithoutAPhysicsStepStartsAtTheNextStep) {
    Breaker b;
    b.frames(1);
    // Short frames: the first ones run no physics step.
    b.press();
    // The button is down for one 4 ms frame, shorter than a 0.02 s physics step, so the press has
    // to be remembered until a step comes.
    b.world().step(0.004);
    b.release();
    EXPECT_FALSE(b.paddle().start);
    // Six frames at 250 Hz add 24 ms, enough for at least one 0.02 s step.
    b.frames_at(6, 250.0);
    EXPECT_TRUE(b.paddle().start);
}

TEST(BreakerTest, DraggingSteersThePaddleTheSameAtAnyFrameRate) {
    auto drag = [](double hz) {
        Breaker b;
        b.tap();
        ScriptedInput& in = b.world().scripted_input();
        Vec2 p = b.field_point();
        in.press(p);
        b.frames_at(1, hz);
        // Half a second is 30 frames at 60 Hz and 72 at 144 Hz. The move per frame is divided by
        // this count, so both drags cover the same 200 px.
        const int frames = int(hz * 0.5);
        for (int i = 0; i < frames; ++i) {
            p.x += 200.0f / float(frames);  // 200 px right over half a second
            in.move(p);
            b.frames_at(1, hz);
        }
        // A second with the finger still down lets the paddle catch up with the wanted place
        // before that is read.
        b.frames_at(int(hz), hz);
        const float wanted = -b.paddle().xAxis;
        in.release();
        b.frames_at(1, hz);
        const float x = b.paddle().node().local_position().x;
        // Another second after the lift shows any drift that the first frame would hide.
        b.frames_at(int(hz), hz);
        EXPECT_FLOAT_EQ(b.paddle().node().local_position().x, x) << "a lifted finger freezes the paddle";
        return std::pair{wanted, x};
    };
    const auto [wanted60, x60] = drag(60.0);
    const auto [wanted144, x144] = drag(144.0);
    EXPECT_NEAR(wanted60, 200.0f, 1.0f);
    EXPECT_NEAR(wanted144, wanted60, 1.0f);
    EXPECT_NEAR(x60, wanted60, 2.0f);
    EXPECT_NEAR(x144, x60, 2.0f);
}

TEST(BreakerTest, TheArrowKeysSteerThePaddleWithinTheField) {
    Breaker b;
    b.tap();
    b.world().scripted_input().key(Key::Right, true);
    b.seconds(1.0);  // the ball is still on its way up
    b.world().scripted_input().key(Key::Right, false);
    // The wanted place stops at 590 from the centre, and the reversed sign makes that -590 for a
    // paddle on the right.
    EXPECT_FLOAT_EQ(b.paddle().xAxis, -590.0f);
    EXPECT_NEAR(b.paddle().node().local_position().x, 590.0f, 5.0f);
}

TEST(BreakerTest, ClosingMidGameClearsTheBricksAndReopeningEndsThatGame) {
    Breaker b;
    b.tap();
    b.frames(3);
    b.close();
    b.frames(1);
    EXPECT_EQ(b.bricks().child_count(), 0u);
    // Closing clears the bricks but leaves the game marked as running. It ends only after the
    // reopening below, as a lost game with one fail sound.
    EXPECT_TRUE(b.paddle().start);
    EXPECT_FALSE(flappy_movement::paused);
    b.open(kBreaker);
    b.frames(2);
    EXPECT_FALSE(b.paddle().start);
    EXPECT_EQ(b.sounds("_MiniGameFail"), 1);
    EXPECT_TRUE(b.paddle().TapToPlay->active_in_hierarchy());
}

TEST(BreakerTest, APressOnTheCloseButtonIsNoGamePress) {
    Breaker b;
    Node* close = b.panel(kBreaker).find_deep("SelectGame");
    ASSERT_NE(close, nullptr);
    const Vec2 at = ui_screen_rect(*close).centre();
    b.world().scripted_input().press(at);
    b.frames(1);
    b.release();
    b.frames(1);
    EXPECT_FALSE(b.paddle().start);
    // The hidden panel proves that the press did reach the close button, so the game's not
    // starting is no result of a missed press.
    EXPECT_FALSE(b.panel(kBreaker).active_in_hierarchy());
}

}  // namespace
}  // namespace vb::test
