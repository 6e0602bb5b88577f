/*
 * Pins down the behaviour of the tween service: timing, callbacks, from-mode, loops, easing,
 * overlapping tweens, rotation paths, lifetimes, counters, pausing and reduced motion. A test
 * typically creates tweens on the fixture's node or on captured variables, steps the world in 1/60
 * s frames and reads the result between steps. Settings are chained before the first frame is
 * stepped, and the steps usually run a little past the nominal end so that the exact final value
 * can be compared. Parameterised suites hold the cases that differ only in their numbers.
 */
#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <string>
#include <vector>

#include "tween_fixture.h"

using namespace vb;
using namespace vb::test;

namespace {

// ---- start and timing ----

struct StartCase {
    float scale;
    float delay;
    float time;
};

class StartTest : public TweenFixture, public ::testing::WithParamInterface<StartCase> {};

// The tween waits `delay` game seconds, then takes `time` game seconds, whatever the time scale.
TEST_P(StartTest, StartsAfterItsDelayAndEndsAfterItsTimeInScaledGameTime) {
    const StartCase c = GetParam();
    world.time().scale = c.scale;
    // A negative time means the callback has not run yet; the loop below also uses it to tell
    // whether the delay is still running.
    double started_at = -1.0;
    double completed_at = -1.0;
    tweens.move(node, Vec3(4.0f, 0.0f, 0.0f), c.time)
        .delay(c.delay)
        .ease(Ease::Linear)
        .on_start([&] { started_at = world.time().now; })
        .on_complete([&] { completed_at = world.time().now; });
    // A frame moves the game clock by 1/60 s times the scale, and callbacks can only fire on a
    // frame. At scale 2 a start or an end may therefore be up to 1/30 s late.
    const double game_frame = kFrame * c.scale;
    // The loop runs on game time, so a slower scale takes more frames. The extra second leaves
    // room for a late completion to be recorded and then rejected by the bounds below.
    while (world.time().now < c.delay + c.time + 1.0) {
        frames(1);
        if (started_at < 0.0) {
            EXPECT_FLOAT_EQ(node.position().x, 0.0f) << "moved before its delay ended";
        }
    }
    EXPECT_GE(started_at, c.delay - 1e-6);
    EXPECT_LE(started_at, c.delay + game_frame + 1e-6);
    EXPECT_GE(completed_at, c.delay + c.time - 1e-6);
    EXPECT_LE(completed_at, c.delay + c.time + game_frame + 1e-6);
    EXPECT_FLOAT_EQ(node.position().x, 4.0f);
}

// At scale 0.5 the two game seconds of delay and time take four real seconds, or 240 frames; at
// scale 2 the 1.5 game seconds take 45 frames.
INSTANTIATE_TEST_SUITE_P(Table, StartTest,
                         ::testing::Values(StartCase{1.0f, 0.0f, 0.5f}, StartCase{1.0f, 0.3f, 0.35f},
                                           StartCase{0.5f, 1.0f, 1.0f}, StartCase{2.0f, 0.5f, 1.0f}));

TEST_F(TweenFixture, StartsOnTheFrameItIsCreatedWhenItHasNoDelay) {
    int starts = 0;
    tweens.move(node, Vec3(1.0f), 1.0f).on_start([&] { ++starts; });
    frames(1);
    EXPECT_EQ(starts, 1);
    // The first frame both starts the tween and advances it, so no frame is lost at the start
    // value.
    EXPECT_GT(node.position().x, 0.0f);
}

// ---- callbacks ----

struct CallbackCase {
    // Becomes the suffix of the test's name, so it must be unique within the table and hold only
    // characters that GoogleTest accepts there.
    const char* name;
    float delay;
    int loops;
    bool from;
};

class CallbackTest : public TweenFixture, public ::testing::WithParamInterface<CallbackCase> {};

TEST_P(CallbackTest, OnStartRunsOnceAndOnCompleteOnceAfterTheEndValue) {
    const CallbackCase c = GetParam();
    node.set_local_scale(Vec3(2.0f));
    int starts = 0;
    int completes = 0;
    // No tween here reaches -1, so a callback that never ran cannot pass for the right end value.
    Vec3 scale_at_complete(-1.0f);
    Tween t = tweens.scale(node, 0.5f, 0.4f).delay(c.delay).loops(c.loops);
    if (c.from) t.from();
    t.on_start([&] { ++starts; }).on_complete([&] {
        ++completes;
        scale_at_complete = node.local_scale();
    });
    // Covers the delay and all loops, for example 0.2 + 0.4 * 3 = 1.4 s for the looped case, and
    // then two idle seconds in which a repeated callback would show up.
    seconds(c.delay + 0.4 * c.loops + 2.0);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 1);
    // The node starts at scale 2. A plain tween ends on the given 0.5, while from-mode starts
    // there and ends on the old 2.
    const Vec3 end = c.from ? Vec3(2.0f) : Vec3(0.5f);
    EXPECT_EQ(scale_at_complete, end);
    EXPECT_EQ(tweens.active_count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, CallbackTest,
                         ::testing::Values(CallbackCase{"plain", 0.0f, 1, false},
                                           CallbackCase{"delayed", 0.7f, 1, false},
                                           CallbackCase{"looped", 0.2f, 3, false}, CallbackCase{"from", 0.0f, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenFixture, OnCompleteMayStartTheNextTween) {
    // The second tween is created from inside the service's own callback, so adding a tween must
    // work while a finished one is being handled. Both together need about 0.4 s of the second
    // stepped below.
    tweens.move(node, Vec3(1.0f, 0.0f, 0.0f), 0.2f).on_complete([&] {
        tweens.move(node, Vec3(1.0f, 2.0f, 0.0f), 0.2f);
    });
    seconds(1.0);
    EXPECT_EQ(node.position(), Vec3(1.0f, 2.0f, 0.0f));
}

// ---- from-mode ----

TEST_F(TweenFixture, FromModeJumpsToTheGivenValueAndTweensBackToTheOldOne) {
    node.set_local_scale(Vec3(1.0f, 2.0f, 3.0f));
    tweens.scale(node, 0.0f, 1.0f).ease(Ease::Linear).from();
    EXPECT_EQ(node.local_scale(), Vec3(0.0f)) << "the jump happens at once";
    seconds(0.5);
    // Half way from 0 back to the old y of 2 is 1.
    EXPECT_NEAR(node.local_scale().y, 1.0f, 0.05f);
    seconds(0.6);
    EXPECT_EQ(node.local_scale(), Vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(TweenFixture, FromModeOnAFloatTweenUsesTheGetter) {
    float alpha = 0.8f;
    Lifetime guard;
    std::vector<float> seen;
    tweens
        .value([&] { return alpha; },
               [&](float a) {
                   alpha = a;
                   seen.push_back(a);
               },
               0.0f, 1.0f, guard)
        .from();
    // No frame has been stepped yet, so from() itself must have pushed the given value through the
    // setter.
    EXPECT_EQ(alpha, 0.0f);
    seconds(1.5);
    EXPECT_FLOAT_EQ(alpha, 0.8f);
    // Rising order from the jump to 0 up to 0.8 shows that the setter is never given the old value
    // before the tween has climbed back to it.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

// ---- loops ----

TEST_F(TweenFixture, FifteenYoyoLoopsAlternateAndRestOnTheEndValue) {
    Vec4 colour(1.0f);
    Lifetime guard;
    int completes = 0;
    tweens.color([&] { return colour; }, [&](const Vec4& c) { colour = c; }, Vec4(1.0f, 0.0f, 0.0f, 1.0f), 1.0f, guard)
        .loops(15, LoopType::Yoyo)
        .on_complete([&] { ++completes; });
    const Vec4 white(1.0f), red(1.0f, 0.0f, 0.0f, 1.0f);
    // Odd loops run from white to red and even ones back, so loop 1 ends with green at 0 and loop
    // 2 with green at 1. Fifteen is odd, so the tween finally rests on red, and completion must
    // wait for that last loop.
    for (int loop = 1; loop <= 14; ++loop) {
        seconds(1.0);
        const Vec4 expected = loop % 2 ? red : white;
        EXPECT_NEAR(colour.g, expected.g, 0.02f) << "after loop " << loop;
        EXPECT_EQ(completes, 0);
    }
    seconds(1.0);
    EXPECT_EQ(colour, red);
    EXPECT_EQ(completes, 1);
    seconds(2.0);
    EXPECT_EQ(colour, red) << "rests on the end value";
}

TEST_F(TweenFixture, RestartLoopsRunForwardEachTime) {
    tweens.move_local_x(node, 1.0f, 1.0f).ease(Ease::Linear).loops(3, LoopType::Restart);
    // 1.5 s and 2.5 s fall half way through the second and third passes, both of which start again
    // from 0. At 3.5 s all three passes are over.
    seconds(1.5);
    EXPECT_NEAR(node.local_position().x, 0.5f, 0.02f);
    seconds(1.0);
    EXPECT_NEAR(node.local_position().x, 0.5f, 0.02f);
    seconds(1.0);
    EXPECT_EQ(node.local_position().x, 1.0f);
}

// ---- easing ----

TEST_F(TweenFixture, SpringOvershootsAndSettlesOnTheEnd) {
    float peak = 0.0f;
    tweens.move_local_x(node, 1.0f, 1.0f).ease(Ease::Spring);
    // Seventy frames cover the 60 of the tween and a few more, so the peak and the settled value
    // come from the same run.
    for (int i = 0; i < 70; ++i) {
        frames(1);
        peak = std::max(peak, node.local_position().x);
    }
    EXPECT_GT(peak, 1.05f);
    EXPECT_EQ(node.local_position().x, 1.0f);
}

struct EaseCase {
    Ease ease;
    // True when the curve is expected to leave the range between start and end, whether below the
    // start or above the end.
    bool overshoots;
};

class EaseTest : public TweenFixture, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseTest, StartsAtTheStartEndsAtTheEndAndStaysInRangeUnlessItOvershoots) {
    // The node starts at x 0, so zero is a correct starting point for both extremes.
    float lo = 0.0f, hi = 0.0f;
    tweens.move_local_x(node, 1.0f, 1.0f).ease(GetParam().ease);
    for (int i = 0; i < 61; ++i) {
        frames(1);
        lo = std::min(lo, node.local_position().x);
        hi = std::max(hi, node.local_position().x);
    }
    EXPECT_EQ(node.local_position().x, 1.0f);
    // Comparing for equality tests both directions: a plain curve must stay within 0 to 1 and an
    // overshooting one must leave it. The 1e-3 margin absorbs rounding.
    EXPECT_EQ(lo < -1e-3f || hi > 1.0f + 1e-3f, GetParam().overshoots);
}

INSTANTIATE_TEST_SUITE_P(Table, EaseTest,
                         ::testing::Values(EaseCase{Ease::Linear, false}, EaseCase{Ease::OutQuad, false},
                                           EaseCase{Ease::InOutQuad, false}, EaseCase{Ease::InOutBounce, false},
                                           EaseCase{Ease::InOutBack, true}, EaseCase{Ease::Spring, true}));

TEST_F(TweenFixture, InOutQuadIsHalfWayAtHalfTime) {
    tweens.move_local_x(node, 2.0f, 1.0f).ease(Ease::InOutQuad);
    seconds(0.25);
    // The first half of the curve is 2 * t * t, so at t = 0.25 it gives 0.125, and over a travel
    // of 2 that is 0.25. At t = 0.5 it gives 0.5, which is 1.0.
    EXPECT_NEAR(node.local_position().x, 0.25f, 0.02f);
    seconds(0.25);
    EXPECT_NEAR(node.local_position().x, 1.0f, 0.02f);
}

// ---- several tweens on one target ----

TEST_F(TweenFixture, SeveralTweensRunOnOneTargetSideBySide) {
    tweens.move_local_x(node, 3.0f, 1.0f).ease(Ease::Linear);
    tweens.scale_y(node, 2.0f, 1.0f).ease(Ease::Linear);
    tweens.rotate_local(node, Vec3(0.0f, 90.0f, 0.0f), 1.0f).ease(Ease::Linear);
    tweens.move_local(node, Vec3(9.0f, 0.0f, 5.0f), 0.5f).delay(2.0f);  // later, but touches x too
    seconds(0.5);
    // At half time each linear tween is half way: x at 1.5 of 3, scale y at 1.5 between 1 and 2,
    // yaw at 45 of 90. The delayed move also targets x but must not affect it before 2 s.
    EXPECT_NEAR(node.local_position().x, 1.5f, 0.05f);
    EXPECT_NEAR(node.local_scale().y, 1.5f, 0.05f);
    EXPECT_EQ(node.local_scale().x, 1.0f) << "scale Y leaves the other axes alone";
    EXPECT_NEAR(node.local_euler().y, 45.0f, 1.0f);
    seconds(0.6);
    // At 1.1 s the first three tweens have ended, and the delayed move still has not touched the
    // position.
    EXPECT_EQ(node.local_position(), Vec3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(node.local_scale(), Vec3(1.0f, 2.0f, 1.0f));
    EXPECT_NEAR(node.local_euler().y, 90.0f, 1e-3f);
    // The clock is now at 3.1 s, past the delayed move's end at 2.5 s.
    seconds(2.0);
    EXPECT_EQ(node.local_position(), Vec3(9.0f, 0.0f, 5.0f));
}

TEST_F(TweenFixture, TheLaterStartedTweenDecidesASharedValue) {
    tweens.move(node, Vec3(10.0f, 0.0f, 0.0f), 1.0f).ease(Ease::Linear);
    tweens.move(node, Vec3(-10.0f, 0.0f, 0.0f), 1.0f).ease(Ease::Linear);
    seconds(0.5);
    // Both tweens start in the same frame, so the one created second wins: half way to -10 is -5,
    // where the first would give +5.
    EXPECT_NEAR(node.position().x, -5.0f, 0.2f);
    seconds(0.6);
    EXPECT_EQ(node.position().x, -10.0f);
}

// Start order, not creation order: a delayed tween created first still overrides once it starts,
// and it starts from wherever the other one has carried the target.
TEST_F(TweenFixture, ADelayedTweenStartsFromWhereTheTargetIsAndThenDecides) {
    node.set_local_position(Vec3(200.0f, -100.0f, 0.0f));
    Vec3 flight_start(0.0f);
    // Created before the gather below, yet it starts later because of its delay. The callback
    // records where the node is at that moment.
    tweens.move(node, Vec3(50.0f, 50.0f, 0.0f), 0.35f).delay(0.25f).on_start([&] { flight_start = node.position(); });
    tweens.move_local(node, Vec3(0.0f), 0.5f);
    seconds(0.25);
    const Vec3 gathered = node.position();
    // The delay ends at about frame 15, so one more frame makes sure that on_start has run.
    frames(1);
    // The allowance of 12 units covers the distance the gather can move the node between the
    // sample and the start of the flight.
    EXPECT_NEAR(glm::length(flight_start - gathered), 0.0f, 12.0f) << "flies from partway along the gather";
    // Had the start value been taken when the tween was created, this distance would be about 0.
    EXPECT_GT(glm::length(flight_start - Vec3(200.0f, -100.0f, 0.0f)), 50.0f);
    // The flight ends at 0.25 + 0.35 = 0.6 s and the clock is now near 0.67 s. The gather towards
    // the origin ended at 0.5 s without having the last word.
    seconds(0.4);
    EXPECT_EQ(node.position(), Vec3(50.0f, 50.0f, 0.0f)) << "the flight decides while both run";
}

// ---- rotation ----

struct RotateCase {
    float from_yaw;
    float to_yaw;
    RotateMode mode;
    float mid_yaw;  // at half time, linear easing
};

class RotateTest : public TweenFixture, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(RotateTest, TakesTheExpectedWay) {
    const RotateCase c = GetParam();
    node.set_local_euler(Vec3(0.0f, c.from_yaw, 0.0f));
    tweens.rotate_local(node, Vec3(0.0f, c.to_yaw, 0.0f), 1.0f, c.mode).ease(Ease::Linear);
    // The shortest angle between the two yaws; for 350 to 10 it is 20, not 340.
    const float span = std::abs(angle_diff(c.to_yaw, c.from_yaw));
    for (int i = 0; i < 60; ++i) {
        frames(1);
        const float yaw = node.local_euler().y;
        // Fast must stay on the short arc, so no frame may be further from either end than the
        // ends are from each other. Exact follows the numbers and may turn much further, so it is
        // checked only at half time and at the end.
        if (c.mode == RotateMode::Fast) {
            EXPECT_LE(std::abs(angle_diff(yaw, c.from_yaw)), span + 0.01f) << "frame " << i << " yaw " << yaw;
            EXPECT_LE(std::abs(angle_diff(yaw, c.to_yaw)), span + 0.01f) << "frame " << i << " yaw " << yaw;
        }
        // Index 29 is the thirtieth frame, 0.5 s into the one-second turn.
        if (i == 29) {
            EXPECT_NEAR(angle_diff(yaw, c.mid_yaw), 0.0f, 0.5f);
        }
    }
    frames(2);
    EXPECT_NEAR(angle_diff(node.local_euler().y, c.to_yaw), 0.0f, 1e-3f);
}

// Fast from 0 to 270 turns back by 90, so half way is -45, the same as 315. Exact from 0 to 1080
// makes three full turns and is at 540 half way, the same as 180. Exact from 350 to 10 runs down
// through 340 degrees and is also at 180 half way, where Fast would pass 0.
INSTANTIATE_TEST_SUITE_P(Table, RotateTest,
                         ::testing::Values(RotateCase{350.0f, 10.0f, RotateMode::Fast, 0.0f},
                                           RotateCase{10.0f, 350.0f, RotateMode::Fast, 0.0f},
                                           RotateCase{0.0f, 270.0f, RotateMode::Fast, 315.0f},
                                           RotateCase{170.0f, -170.0f, RotateMode::Fast, 180.0f},
                                           RotateCase{0.0f, 1080.0f, RotateMode::Exact, 180.0f},
                                           RotateCase{350.0f, 10.0f, RotateMode::Exact, 180.0f}));

TEST_F(TweenFixture, WorldRotateEndsOnTheWorldAnglesUnderATurnedParent) {
    Node& parent = world.create_node("Parent");
    // With the parent turned by 90 degrees, local and world angles differ, so writing the target
    // into the local rotation would fail the check.
    parent.set_euler(Vec3(0.0f, 90.0f, 0.0f));
    Node& child = parent.add_child("Child");
    tweens.rotate(child, Vec3(30.0f, -180.0f, 0.0f), 0.5f);
    tweens.move(child, Vec3(1.0f, 2.0f, 3.0f), 0.5f);
    seconds(0.6);
    const Quat want = euler_to_quat(Vec3(30.0f, -180.0f, 0.0f));
    // Several sets of Euler angles can describe one pose, so the orientations are compared as
    // quaternions, ignoring sign.
    EXPECT_GT(std::abs(glm::dot(child.rotation(), want)), 0.99999f);
    EXPECT_LT(glm::length(child.position() - Vec3(1.0f, 2.0f, 3.0f)), 1e-4f);
}

// ---- lifetime ----

class Holder : public Behaviour {
public:
    // The tweened value lives inside the behaviour, so the getter and setter are usable only as
    // long as the behaviour exists.
    float value = 0.0f;
};

TEST_F(TweenFixture, ATweenWhoseNodeIsDestroyedIsDroppedWithoutCallbacks) {
    int callbacks = 0;
    tweens.move(node, Vec3(5.0f), 1.0f).on_complete([&] { ++callbacks; });
    Node& late = world.create_node("Late");
    // Still waiting out its delay when its node is destroyed at 0.3 s, so this covers a tween
    // dropped before it has started, next to one dropped in mid-run.
    tweens.scale(late, 3.0f, 1.0f).delay(0.5f).on_start([&] { ++callbacks; });
    seconds(0.3);
    world.destroy(node);
    world.destroy(late);
    seconds(2.0);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(tweens.active_count(), 0u);
}

TEST_F(TweenFixture, AGetterSetterTweenStopsWhenItsGuardEnds) {
    Holder& holder = node.add<Holder>();
    int sets_after = 0;
    bool destroyed = false;
    int completes = 0;
    tweens
        .value([&] { return holder.value; },
               [&](float v) {
                   if (destroyed) ++sets_after;
                   holder.value = v;
               },
               1.0f, 1.0f, holder.lifetime())
        .on_complete([&] { ++completes; });
    seconds(0.3);
    world.destroy(holder);
    seconds(0.1);  // the behaviour is gone once this frame ends
    // Set only after the frame that removes the behaviour, so setter calls made before that point
    // are not counted.
    destroyed = true;
    seconds(1.0);
    EXPECT_EQ(sets_after, 0);
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenFixture, AnOwnedTweenIsDroppedWithItsOwner) {
    Node& owner = world.create_node("Owner");
    int completes = 0;
    // The tween moves one node but is tied to the lifetime of another, so destroying the owner
    // must end it although its target lives on.
    tweens.move(node, Vec3(1.0f), 0.5f).owned_by(owner.lifetime()).on_complete([&] { ++completes; });
    frames(3);
    world.destroy(owner);
    seconds(1.0);
    EXPECT_EQ(completes, 0);
    // Only a few of the 30 frames ran. A dropped tween leaves the target where it was and does not
    // jump to the end.
    EXPECT_LT(node.position().x, 1.0f);
}

TEST_F(TweenFixture, AHandleOfAnEndedTweenIgnoresSettings) {
    Tween t = tweens.move(node, Vec3(1.0f), 0.1f);
    EXPECT_TRUE(t.valid());
    seconds(0.5);
    EXPECT_FALSE(t.valid());
    int calls = 0;
    // The handle outlives its tween; settings made through it must neither revive the tween nor
    // register a callback.
    t.delay(1.0f).on_complete([&] { ++calls; });
    seconds(0.5);
    EXPECT_EQ(calls, 0);
}

// ---- counters and progress ----

TEST_F(TweenFixture, CountCallsTheSetterWithWholeNumbersEndingOnTheLast) {
    Lifetime guard;
    std::vector<int> seen;
    tweens
        .count(
            0, 100, 3.0f, [&](int v) { seen.push_back(v); }, guard)
        .ease(Ease::Linear);
    seconds(3.5);
    // Three seconds are 180 frames, so the setter is called on each frame even when the whole
    // number has not changed since the last call.
    ASSERT_GE(seen.size(), 180u);
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(seen.back(), 100);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // Ninety frames of 180 are half way, which is 50; the tolerance of 1 allows for a frame's
    // difference in indexing.
    EXPECT_NEAR(seen[90], 50, 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 100), 1) << "the last number only at the end";
}

TEST_F(TweenFixture, CountEndsExactlyOnItsTargetAndRunsMonotonically) {
    struct Case {
        int from, to;
    };
    // The cases cover counting down through zero, a step between two neighbouring large numbers,
    // and the full int range, whose span of 4,294,967,295 does not fit in an int.
    const Case cases[] = {
        {10, -5},
        {0, 16'777'217},  // first whole number a float cannot hold
        {0, 123'456'789},
        {123'456'789, 123'456'790},
        {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()},
        {std::numeric_limits<int>::max(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        // A fresh guard and vector for each case keep one count's numbers out of the next one's
        // checks.
        Lifetime guard;
        std::vector<int> seen;
        tweens.count(
            c.from, c.to, 1.0f, [&](int v) { seen.push_back(v); }, guard);
        seconds(1.5);
        // Must stop the test when it fails, because the last but one element is read below.
        ASSERT_GE(seen.size(), 2u);
        EXPECT_EQ(seen.back(), c.to);
        EXPECT_NE(seen[seen.size() - 2], c.to) << "the target shows only at the end";
        if (c.from < c.to) {
            EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
        } else {
            // A falling count read backwards is a rising one; repeated numbers are allowed in both
            // directions.
            EXPECT_TRUE(std::is_sorted(seen.rbegin(), seen.rend()));
        }
    }
}

TEST_F(TweenFixture, CountFromModeAndYoyoEndOnTheExactWholeNumber) {
    Lifetime guard;
    int last = 0;
    tweens
        .count(
            3, 123'456'789, 0.5f, [&](int v) { last = v; }, guard)
        .from();
    // The first count ends at 0.5 s, so it is over before the second one begins writing to the
    // same variable.
    seconds(1.0);
    EXPECT_EQ(last, 3) << "from() counts from the target back to the start";
    tweens
        .count(
            16'777'217, 5, 0.5f, [&](int v) { last = v; }, guard)
        .loops(2, LoopType::Yoyo);
    seconds(1.5);
    // Two yoyo loops run 16'777'217 to 5 and back. The start value is one that a float cannot
    // hold, so the return must restore the stored integer exactly.
    EXPECT_EQ(last, 16'777'217) << "an even yoyo rests on the start";
}

TEST_F(TweenFixture, ProgressRunsFromZeroToOneAfterItsDelay) {
    Lifetime guard;
    float p = -1.0f;
    tweens
        .progress(
            2.0f, [&](float v) { p = v; }, guard)
        .delay(1.0f)
        .ease(Ease::Linear);
    seconds(0.9);
    // Still the initial marker: the setter is not called during the delay, not even with 0.
    EXPECT_EQ(p, -1.0f);
    // The clock reaches 2.0 s, one second into the two-second run, so progress is 0.5.
    seconds(1.1);
    EXPECT_NEAR(p, 0.5f, 0.02f);
    seconds(1.5);
    EXPECT_EQ(p, 1.0f);
}

TEST_F(TweenFixture, EndlessLoopsNeverComplete) {
    int completes = 0;
    for (int i = 0; i < 20; ++i) {
        tweens.move_local_x(node, static_cast<float>(i), 0.25f).loops(kForever).on_complete([&] { ++completes; });
    }
    // Five seconds are twenty passes of 0.25 s. All twenty tweens write the same x, and none of
    // them may finish or displace another.
    seconds(5.0);
    EXPECT_EQ(tweens.active_count(), 20u);
    EXPECT_EQ(completes, 0);
}

}  // namespace

namespace {

struct PoseCase {
    const char* name;
    Vec3 start;
    Vec3 end;
    float max_travel;  // largest angle, in degrees, between the start and any frame on the way
};

class FastPoseTest : public TweenFixture, public ::testing::WithParamInterface<PoseCase> {};

// Whatever set of angles names the end pose, the turn is no longer than the way between the poses.
TEST_P(FastPoseTest, TurnsNoFurtherThanTheAngleBetweenThePoses) {
    const PoseCase c = GetParam();
    node.set_local_euler(c.start);
    const Quat start = node.local_rotation();
    tweens.rotate_local(node, c.end, 1.0f, RotateMode::Fast).ease(Ease::Linear);
    float widest = 0.0f;
    for (int i = 0; i < 62; ++i) {
        frames(1);
        // The dot product of two unit quaternions is the cosine of half the angle between them, so
        // 0.7071 means 90 degrees. The absolute value picks the shorter way round, and the cap at
        // 1 keeps rounding from making acos return NaN.
        const float cos_half = std::min(1.0f, std::abs(glm::dot(start, node.local_rotation())));
        widest = std::max(widest, glm::degrees(2.0f * std::acos(cos_half)));
    }
    EXPECT_LE(widest, c.max_travel + 0.5f);
    EXPECT_GT(std::abs(glm::dot(node.local_rotation(), euler_to_quat(c.end))), 1.0f - 1e-5f);
}

// In the first case both sets of angles name the same pose, so the node must not turn at all,
// though blending the angles would swing it widely. The second pitches past 90 degrees. The third
// combines 30 degrees of pitch with 30 of yaw across 0, about 42 degrees in all, which is under
// the limit of 45.
INSTANTIATE_TEST_SUITE_P(
    Table, FastPoseTest,
    ::testing::Values(PoseCase{"same_pose_other_angles", Vec3(0.0f, 180.0f, 0.0f), Vec3(180.0f, 0.0f, 180.0f), 0.0f},
                      PoseCase{"steep_pitch", Vec3(0.0f), Vec3(100.0f, 0.0f, 0.0f), 100.0f},
                      PoseCase{"yaw_and_pitch", Vec3(10.0f, 350.0f, 0.0f), Vec3(-20.0f, 20.0f, 0.0f), 45.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// A paused world holds its tweens where they are; an unscaled one (a menu over the paused game)
// plays on real time, and a slowed clock does not slow it either.
TEST_F(TweenFixture, APauseHoldsTweensButNotUnscaledOnes) {
    struct Case {
        const char* what;
        bool paused;
        float scale;
    };
    const Case cases[] = {{"paused", true, 1.0f}, {"slowed to a tenth", false, 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New nodes for each case, so both moves start from the origin although the world is
        // shared.
        Node& held = world.create_node("Held");
        Node& menu = world.create_node("Menu");
        tweens.move(held, Vec3(1.0f, 0.0f, 0.0f), 0.5f).ease(Ease::Linear);
        bool done = false;
        tweens.move(menu, Vec3(1.0f, 0.0f, 0.0f), 0.5f).ease(Ease::Linear).unscaled().on_complete([&] { done = true; });
        world.set_paused(c.paused);
        world.time().scale = c.scale;
        seconds(0.25);
        EXPECT_NEAR(menu.position().x, 0.5f, 0.05f);
        // Paused, the held node stays at 0. At a tenth of the speed it has had 0.025 s of its 0.5
        // s and is at 0.05, just under the limit.
        EXPECT_LT(held.position().x, 0.06f);
        seconds(0.3);
        EXPECT_TRUE(done);
        EXPECT_FLOAT_EQ(menu.position().x, 1.0f);
        // After 0.55 real seconds the slowed tween has run 0.055 s, which puts it at 0.11.
        EXPECT_LT(held.position().x, 0.12f) << "the world's own tween waited";
        // Both settings are put back so that the held tween can finish, and so that the next case
        // starts from a normal clock.
        world.set_paused(false);
        world.time().scale = 1.0f;
        seconds(0.6);
        EXPECT_FLOAT_EQ(held.position().x, 1.0f) << "and went on once the world ran again";
    }
}

namespace vb::test {
namespace {

// With reduced motion the rule picks which single-run tweens jump to their end.
class ReducedMotion : public TweenFixture {
protected:
    Node& still = world.create_node("Still");
    void SetUp() override {
        // The rule returns true for the tweens that should jump: those on this one node,
        // recognised by its address, unless their motion is a move.
        tweens.set_reduced_motion([this](const Node& n, Motion m) { return &n == &still && m != Motion::Move; });
    }
};

TEST_F(ReducedMotion, APickedTweenEndsInTheFrameItStartsWithItsCallbacksInOrder) {
    std::string told;
    tweens.scale(still, 2.0f, 0.5f).on_start([&] { told += "start "; }).on_complete([&] { told += "done"; });
    frames(1);
    EXPECT_FLOAT_EQ(still.local_scale().x, 2.0f);
    // Although the tween starts and ends within one frame, both callbacks run, and start comes
    // before complete.
    EXPECT_EQ(told, "start done");
    tweens.rotate(still, {0.0f, 90.0f, 0.0f}, 1.0f);
    frames(1);
    EXPECT_NEAR(angle_diff(still.euler().y, 90.0f), 0.0f, 1e-3f);
}

TEST_F(ReducedMotion, WhatTheRuleLeavesAloneStillPlaysAndADelayStillWaits) {
    tweens.move(still, {10.0f, 0.0f, 0.0f}, 1.0f);  // a move the rule does not pick
    tweens.scale(node, 2.0f, 1.0f);                 // another node
    tweens.scale(still, 3.0f, 1.0f).delay(0.5f);
    seconds(0.25);
    // The wide bounds show that the move is under way and has not jumped, without depending on the
    // default easing curve.
    EXPECT_GT(still.position().x, 0.5f);
    EXPECT_LT(still.position().x, 9.5f);
    EXPECT_GT(node.local_scale().x, 1.05f);
    EXPECT_LT(node.local_scale().x, 1.95f);
    EXPECT_FLOAT_EQ(still.local_scale().x, 1.0f) << "the delay is time, not motion";
    // At 0.55 s the delay is over and the scale is already at its end; played normally it would
    // have taken until 1.5 s.
    seconds(0.3);
    EXPECT_FLOAT_EQ(still.local_scale().x, 3.0f);
}

TEST_F(ReducedMotion, LoopsKeepPlaying) {
    tweens.scale(still, 2.0f, 1.0f).loops(kForever);
    seconds(0.5);
    // Half way through the first pass the scale is between 1 and 2. An endless loop has no final
    // state to jump to, so the rule does not shorten it.
    EXPECT_GT(still.local_scale().x, 1.05f);
    EXPECT_LT(still.local_scale().x, 1.95f);
}

TEST_F(ReducedMotion, WithoutTheRuleEveryTweenPlays) {
    // An empty function removes the rule installed by SetUp, and reduced_motion() then reports
    // false.
    tweens.set_reduced_motion({});
    EXPECT_FALSE(tweens.reduced_motion());
    tweens.scale(still, 2.0f, 1.0f);
    seconds(0.5);
    EXPECT_LT(still.local_scale().x, 1.95f);
}

}  // namespace
}  // namespace vb::test
