#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"

using namespace vb;

namespace {

class Stepper : public Behaviour {
public:
    std::vector<std::uint64_t> marks;  // frame numbers at which steps ran
    Sequence game_waits() {
        marks.push_back(world().time().frame);
        co_await wait(0.5);
        marks.push_back(world().time().frame);
        co_await wait(0.5);
        marks.push_back(world().time().frame);
    }
    Sequence real_waits() {
        co_await wait_real(0.5);
        marks.push_back(world().time().frame);
    }
    // Has no end of its own, so it runs until something stops it. The wait comes before the mark:
    // starting it adds nothing, and after that the number of marks equals the number of frames it
    // lived through.
    Sequence forever() {
        for (;;) {
            co_await next_frame();
            marks.push_back(world().time().frame);
        }
    }
    Sequence stops_itself() {
        marks.push_back(1);
        co_await next_frame();
        stop_all_sequences();
        marks.push_back(2);  // the current step finishes; nothing after its next wait runs
        co_await next_frame();
        marks.push_back(3);
    }
};

// The members are initialised in the order they stand in: n needs w, and s needs n.
struct SequenceTest : ::testing::Test {
    World w;
    Node& n = w.create_node("n");
    Stepper& s = n.add<Stepper>();
    void frames(int k) { w.step_frames(k); }
};

}  // namespace

TEST_F(SequenceTest, GameWaitsEndOnTheRightFrame) {
    s.start_sequence(s.game_waits());
    // Just enough frames for both waits: the first ends in the 30th step, whose frame number is 29
    // as counting starts at 0, and the second in the 60th, number 59.
    frames(60);
    // Started at frame 0 before any step; 0.5 s is 30 frames of 1/60 s.
    EXPECT_EQ(s.marks, (std::vector<std::uint64_t>{0, 29, 59}));
    EXPECT_EQ(w.sequencer().sequence_count(), 0u);
}

TEST_F(SequenceTest, TimeScaleZeroFreezesGameWaitsButNotRealWaits) {
    w.time().scale = 0.0f;
    s.start_sequence(s.game_waits());
    s.start_sequence(s.real_waits());
    // That is 2 s of real time, four times what either wait asks for, so a game wait that crept
    // forward would show.
    frames(120);
    EXPECT_EQ(s.marks, (std::vector<std::uint64_t>{0, 29})) << "only the real wait ended";
    w.time().scale = 1.0f;
    frames(30);
    // The marks are 0 from the start, 29 from the real wait and one from the first game wait,
    // which needed the full 30 frames after the thaw. The second game wait is still pending.
    EXPECT_EQ(s.marks.size(), 3u);
}

// A paused world holds game waits, real waits and real delayed calls alike, and lets each go on
// for only the time it still had once the world runs again; real time itself goes on.
TEST_F(SequenceTest, APauseHoldsEveryWaitAndResumesWithTheTimeLeft) {
    int real_calls = 0, game_calls = 0;
    s.start_sequence(s.game_waits());
    s.start_sequence(s.real_waits());
    w.sequencer().invoke_after(
        s, 0.4, [&] { ++real_calls; }, true);
    s.invoke_after(0.4, [&] { ++game_calls; });
    frames(12);  // 0.2 s of each wait has passed
    w.set_paused(true);
    const double game_before = w.time().now, real_before = w.time().real_now;
    frames(600);
    EXPECT_EQ(s.marks, (std::vector<std::uint64_t>{0})) << "no wait ended while paused";
    EXPECT_EQ(real_calls + game_calls, 0);
    EXPECT_DOUBLE_EQ(w.time().now, game_before) << "game time stood still";
    EXPECT_NEAR(w.time().real_now - real_before, 10.0, 1e-6) << "real time went on";
    w.set_paused(false);
    frames(11);
    EXPECT_EQ(real_calls + game_calls, 0) << "a hair before the 0.4 s they asked for";
    frames(2);
    EXPECT_EQ(real_calls, 1);
    EXPECT_EQ(game_calls, 1);
    frames(6);
    // The real wait's 0.5 s ends 18 frames after the pause, the game wait's first 0.5 s too.
    EXPECT_EQ(s.marks, (std::vector<std::uint64_t>{0, 629, 629}));
}

TEST_F(SequenceTest, EndsWithOwnerDeactivationOrDestruction) {
    s.start_sequence(s.forever());
    frames(3);
    EXPECT_EQ(s.marks.size(), 3u);
    n.set_active(false);
    frames(3);
    n.set_active(true);
    frames(3);
    EXPECT_EQ(s.marks.size(), 3u) << "deactivation ended the sequence for good";

    s.start_sequence(s.forever());
    // Destroying the node takes s with it, so from here on the test asks the sequencer and no
    // longer reads s.marks.
    w.destroy(n);
    frames(3);
    EXPECT_EQ(w.sequencer().sequence_count(), 0u);
}

TEST_F(SequenceTest, StopAllFromInsideAStepIsSafe) {
    s.start_sequence(s.stops_itself());
    // Started second, so its turn in the first frame comes after the other sequence has stopped
    // them both; had it still run, a frame number would follow the 2.
    s.start_sequence(s.forever());
    frames(4);
    EXPECT_EQ(s.marks, (std::vector<std::uint64_t>{1, 2})) << "both sequences ended";
}

TEST_F(SequenceTest, DelayedCallsRunOnceAndNeverAfterTheOwnerIsGone) {
    int calls = 0;
    // 0.1 s is 6 frames of 1/60 s: after five the call is still due, and the sixth makes it.
    s.invoke_after(0.1, [&] { ++calls; });
    frames(5);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    frames(30);
    EXPECT_EQ(calls, 1);

    s.invoke_after(0.1, [&] { ++calls; });
    n.set_active(false);
    frames(10);
    EXPECT_EQ(calls, 2) << "a delayed call survives deactivation";

    s.invoke_after(0.1, [&] { ++calls; });
    w.destroy(n);
    frames(10);
    EXPECT_EQ(calls, 2);
}

// A sequence's first step runs inside start(). When that step stops sequences and then ends,
// start() must still clear its own entry, not whichever entry now sits where it was; a sequence
// the step started meanwhile must live on (run this under the asan preset as well).
TEST(SequenceStart, FirstStepThatStopsSequencesAndEndsLeavesTheRestIntact) {
    enum class FirstStep { StopsOtherOwner, StopsAllOfItsOwnOwner, HidesOwnNode };
    struct Case {
        const char* what;
        FirstStep step;
        std::size_t other_steps;    // of the other owner's sequence, over the next 3 frames
        std::size_t starter_steps;  // of the starting owner's older sequence
    };
    const Case cases[] = {
        {"stops another owner's", FirstStep::StopsOtherOwner, 0, 3},
        {"stops all of its own owner's", FirstStep::StopsAllOfItsOwnOwner, 3, 0},
        {"hides its own node", FirstStep::HidesOwnNode, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        Stepper& bystander = w.create_node("bystander").add<Stepper>();
        Stepper& other = w.create_node("other").add<Stepper>();
        Stepper& starter = w.create_node("starter").add<Stepper>();
        Stepper& fresh = w.create_node("fresh").add<Stepper>();
        bystander.start_sequence(bystander.forever());
        other.start_sequence(other.forever());
        starter.start_sequence(starter.forever());

        auto first = [](FirstStep step, Stepper& self, Stepper& other, Stepper& fresh) -> Sequence {
            switch (step) {
                case FirstStep::StopsOtherOwner:
                    other.stop_all_sequences();
                    break;
                case FirstStep::StopsAllOfItsOwnOwner:
                    self.stop_all_sequences();
                    break;
                case FirstStep::HidesOwnNode:
                    self.node().set_active(false);
                    break;
            }
            fresh.start_sequence(fresh.forever());
            co_return;
        };
        starter.start_sequence(first(c.step, starter, other, fresh));
        w.step_frames(3);

        EXPECT_EQ(bystander.marks.size(), 3u);
        EXPECT_EQ(fresh.marks.size(), 3u) << "the sequence started by the first step is lost";
        EXPECT_EQ(other.marks.size(), c.other_steps);
        EXPECT_EQ(starter.marks.size(), c.starter_steps);
        const std::size_t live = 2 + (c.other_steps ? 1 : 0) + (c.starter_steps ? 1 : 0);
        EXPECT_EQ(w.sequencer().sequence_count(), live);
    }
}

TEST(Random, RangesHonourTheirBoundsAndSeeds) {
    Random a(42), b(42);
    bool seen_lo = false, seen_top = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = a.range(2, 5);
        EXPECT_EQ(v, b.range(2, 5));
        EXPECT_GE(v, 2);
        EXPECT_LT(v, 5);
        seen_lo |= v == 2;
        seen_top |= v == 4;
        const int inc = a.range_inclusive(0, 3);
        // The value is not needed, but b must draw as often as a does, or the two would no longer
        // agree on the next round.
        b.range_inclusive(0, 3);
        EXPECT_LE(inc, 3);
    }
    EXPECT_TRUE(seen_lo && seen_top);
    // An empty range gives back its lower bound.
    EXPECT_EQ(a.range(3, 3), 3);
}
