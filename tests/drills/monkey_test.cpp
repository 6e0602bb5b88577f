// A monkey at the game scene: random taps (anywhere, or on whatever control is live), drags,
// held keys, touches, typing, and looks at the shop's objects, with the game's rules checked
// after every frame: stock never below 0, PcPick in 0..3, at most one job (one customer PC built
// from the game's PC templates), and the
// balance changing only by a purchase (30) or a payment (the bill's total).
//
// Short form in ctest; long form by hand: VB_MONKEY_FRAMES=200000 drill_tests --gtest_filter='Monkey*'
// (and the same under the asan preset).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/registry.h"
#include "app/core/scenario_probe.h"
#include "app/core/session.h"
#include "core/GlobalValues.h"
#include "drill_support.h"
#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/store/pref_store.h"
#include "workshop/GameManager.h"

namespace vb::drills {
namespace {

using Clock = std::chrono::steady_clock;
namespace probe = app::probe;
// Simulated seconds handed to each step, not wall time: 60 checked frames are one second of play
// however fast they run.
constexpr double kFrame = 1.0 / 60.0;
constexpr int kPurchase = 30;

// Visits a parent before its children. A node waiting to be destroyed is skipped with its whole
// subtree, so a job on its way out is not counted beside its replacement.
void each_node(Node& n, const std::function<void(Node&)>& visit) {
    if (n.destroy_pending()) return;
    visit(n);
    for (std::size_t i = 0; i < n.child_count(); ++i) each_node(*n.child(i), visit);
}

void each_node(World& w, const std::function<void(Node&)>& visit) {
    for (const auto& root : w.roots()) each_node(*root, visit);
}

// Plays through the world's scripted input and checks the rules from inside frames(), so each
// action must advance time through frames() and not by stepping the world itself. The first broken
// rule is kept in broken_, which stops further frames and makes act() return false.
class Monkey {
public:
    Monkey(World& world, std::uint32_t seed) : world_(world), random_(seed) {
        each_node(world_, [&](Node& n) {
            if (auto* gm = n.get<GameManager>()) game_ = gm;
        });
        // Without a GameManager the name list stays empty, so check() counts no jobs, and it takes
        // the bill as 0.
        if (game_) {
            for (const Template* t : game_->PcTemplates) pc_names_.push_back(t->name);
        }
        dollar_ = GlobalValues::Dollar();
    }

    // One random action, a few frames long; false once a rule broke.
    bool act() {
        // The limits are cumulative, so each share is the gap to the limit before: 30 in 100 tap a
        // control, 8 look (30 to 37), 12 tap anywhere (38 to 49), and the last 10 just let time
        // pass.
        const int pick = static_cast<int>(random_() % 100);
        if (pick < 30)
            tap_a_control();
        else if (pick < 38)
            look_at_something();
        else if (pick < 50)
            tap(random_pixel(), 1 + static_cast<int>(random_() % 3));
        else if (pick < 62)
            drag(random_pixel(), random_pixel(), 2 + static_cast<int>(random_() % 30));
        else if (pick < 77)
            hold_key();
        else if (pick < 87)
            touch_gesture();
        else if (pick < 90)
            type_something();
        else
            frames(1 + static_cast<int>(random_() % 30));
        return broken_.empty();
    }

    long frames_run() const { return frames_; }
    const std::string& broken() const { return broken_; }
    std::string figures() const {
        return std::to_string(frames_) + " frames, " + std::to_string(control_taps_) + " taps on live controls, " +
               std::to_string(looks_) + " looks, highest PcPick " + std::to_string(highest_pick_) + ", " +
               std::to_string(jobs_seen_) + " frames with a job, " + std::to_string(payments_) + " payments";
    }

    // Runs n frames, checking the rules after each one.
    void frames(int n) {
        // Testing broken_ here ends the run on the failing frame, even in the middle of a drag or
        // a held key.
        for (int i = 0; i < n && broken_.empty(); ++i) {
            world_.step(kFrame);
            ++frames_;
            check();
        }
    }

private:
    ScriptedInput& input() { return world_.scripted_input(); }
    Vec2 screen() const { return world_.input().screen_size(); }

    Vec2 random_pixel() {
        std::uniform_real_distribution<float> x(0.0f, screen().x), y(0.0f, screen().y);
        // Braces evaluate left to right, so x is always drawn before y and a seed gives the same
        // point.
        return {x(random_), y(random_)};
    }

    void tap(Vec2 at, int held) {
        input().press(at);
        frames(held);
        input().release();
        // The release needs a frame of its own, or the next action's input would fall into the
        // same step.
        frames(1);
    }

    void drag(Vec2 from, Vec2 to, int steps) {
        input().press(from);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            // Starts at i = 1 because the press already had a frame at the start point. With 4
            // steps the pointer goes to 1/4, 1/2, 3/4 and then exactly the end. The float casts
            // matter: integer division would give 0 until the last step.
            input().move(from + (to - from) * (float(i) / float(steps)));
            frames(1);
        }
        input().release();
        frames(1);
    }

    void tap_a_control() {
        std::vector<Vec2> live;
        each_node(world_, [&](Node& n) {
            // The optional is compared with a present true, so both an empty answer and a present
            // false are passed over. Testing the optional alone would let the false ones in.
            if (!n.active_in_hierarchy() || probe::interactable(n) != std::optional<bool>(true)) return;
            const auto p = probe::screen_point(world_, n);
            if (p.pixel) live.push_back(*p.pixel);
        });
        // Guards the modulo below against a zero size, and still spends a frame so the frame count
        // that ends the drill keeps growing.
        if (live.empty()) return frames(1);
        ++control_taps_;
        tap(live[random_() % live.size()], 1);
    }

    // Walks and looks at one of the shop's objects, then presses at the centre of the screen,
    // where the interaction ray points.
    void look_at_something() {
        std::vector<Vec3> things;
        each_node(world_, [&](Node& n) {
            if (!n.active_in_hierarchy()) return;
            if (auto centre = probe::collider_centre(n)) things.push_back(*centre);
        });
        if (things.empty()) return frames(1);
        const Vec3 target = things[random_() % things.size()];
        const probe::Aim aimed = probe::aim_camera(world_, target, 1.0f);
        if (!aimed.eye) return frames(1);
        // The hook may be unset, hence the test. It gets the eye and target before the press, so
        // the tap comes with the aim already passed on.
        if (const auto& hook = app::Registry::of(world_).aim_hook()) hook(world_, *aimed.eye, target);
        ++looks_;
        tap(screen() * 0.5f, 1);
    }

    void hold_key() {
        static constexpr Key kKeys[] = {Key::W,     Key::A,         Key::S,     Key::D,      Key::Up,
                                        Key::Down,  Key::Left,      Key::Right, Key::Escape, Key::Return,
                                        Key::Space, Key::Backspace, Key::Tab};
        const Key k = kKeys[random_() % std::size(kKeys)];
        input().key(k, true);
        frames(1 + static_cast<int>(random_() % 40));
        input().key(k, false);
        frames(1);
    }

    void touch_gesture() {
        const int fingers = 1 + static_cast<int>(random_() % 2);
        // Both points are drawn even for one finger; the second is then unused.
        Vec2 at[2] = {random_pixel(), random_pixel()};
        for (int f = 0; f < fingers; ++f) input().touch_down(f, at[f]);
        frames(1);
        const int steps = 1 + static_cast<int>(random_() % 20);
        for (int s = 0; s < steps; ++s) {
            for (int f = 0; f < fingers; ++f) {
                // Each axis moves by -20 to 20 pixels: a draw of 0 gives -20, 40 gives 20. The
                // remainder is unsigned, so it becomes an int before the subtraction, which would
                // otherwise wrap. Nothing holds the finger inside the screen.
                at[f] += Vec2(float(int(random_() % 41) - 20), float(int(random_() % 41) - 20));
                input().touch_move(f, at[f]);
            }
            frames(1);
        }
        for (int f = 0; f < fingers; ++f) input().touch_up(f);
        frames(1);
    }

    void type_something() {
        static constexpr const char* kTexts[] = {"Ada", "", "\x01\x1b[2J", "0000000000000000000000", "é ü", "\n"};
        input().type(kTexts[random_() % std::size(kTexts)]);
        frames(1);
    }

    void check() {
        PrefStore& store = GlobalValues::Store();
        // Covers the keys component11 to component64, 24 in all. A key not yet stored reads as 0
        // and passes.
        for (int c = 1; c <= 6; ++c) {
            for (int n = 1; n <= 4; ++n) {
                const std::string key = "component" + std::to_string(c) + std::to_string(n);
                if (store.get_int(key, 0) < 0) fail("stock " + key + " is below 0");
            }
        }
        const int pick = GlobalValues::PcPick;
        if (pick < 0 || pick > 3) fail("PcPick is " + std::to_string(pick));
        highest_pick_ = std::max(highest_pick_, pick);

        // A job is a node whose name equals a template's name exactly. Inactive nodes count too,
        // since only those pending destruction are skipped.
        int jobs = 0;
        each_node(world_,
                  [&](Node& n) { jobs += std::find(pc_names_.begin(), pc_names_.end(), n.name()) != pc_names_.end(); });
        if (jobs > 1) fail(std::to_string(jobs) + " customer PCs at once");
        jobs_seen_ += jobs > 0;

        const int dollar = GlobalValues::Dollar();
        if (dollar != dollar_) {
            // The change is the net of one frame. From 100, a fall to 70 is -30 and passes as a
            // purchase; with a bill of 250, a rise to 350 passes as a payment. The bill must be
            // above 0 to count as one.
            const int change = dollar - dollar_;
            const int bill = game_ ? static_cast<int>(game_->totalBill) : 0;
            if (change == bill && bill > 0)
                ++payments_;
            else if (change != -kPurchase)
                fail("the balance went from " + std::to_string(dollar_) + " to " + std::to_string(dollar) +
                     ", neither a purchase nor the bill of " + std::to_string(bill));
            // The new balance becomes the baseline, so one change is judged once and not again on
            // later frames.
            dollar_ = dollar;
        }
    }

    void fail(const std::string& why) {
        // Only the first reason is kept, as later ones may just follow from it. The frame number
        // counts from 1, because frames_ goes up before check() runs.
        if (broken_.empty()) broken_ = "frame " + std::to_string(frames_) + ": " + why;
    }

    // Held by reference, so the session that owns the world must outlive the monkey.
    World& world_;
    std::mt19937 random_;
    Ref<GameManager> game_;
    int dollar_ = 0;
    long frames_ = 0;
    int control_taps_ = 0, looks_ = 0, highest_pick_ = 0, payments_ = 0;
    long jobs_seen_ = 0;
    std::vector<std::string> pc_names_;
    std::string broken_;
};

TEST(MonkeyDrill, RandomPlayKeepsTheGamesRules) {
    const bool long_form = std::getenv("VB_MONKEY_FRAMES") != nullptr;
    const long frames = knob("VB_MONKEY_FRAMES", 20000);
    const auto budget = long_form ? std::chrono::hours(24) : std::chrono::seconds(3);
    // knob() accepts only numbers above 0, so a seed of 0 falls back to 13.
    const auto seed = static_cast<std::uint32_t>(knob("VB_MONKEY_SEED", 13));

    app::Options options;
    options.headless = true;
    options.fresh_data = true;
    options.scene = "Game Scene";
    options.seed = seed;
    options.executable = VB_VOLTBENCH;
    auto session = app::make_session(options);
    session->world->load_scene("Game Scene");
    session->world->step(kFrame);  // the scene starts: the first run's 100 dollars are seeded
    // Must come after the step above: the constructor takes the current balance as its baseline,
    // and the seeding of 100 would otherwise look like a change that is neither purchase nor
    // payment.
    Monkey monkey(*session->world, seed);
    const auto started = Clock::now();
    // The limits are tested between actions, so the last action may run past them. The longest, a
    // key held for 40 frames plus its release, can take a count of 19999 to 20040.
    while (monkey.frames_run() < frames && Clock::now() - started < budget && monkey.act()) {}
    EXPECT_EQ(monkey.broken(), "") << "seed " << seed << ": " << monkey.figures();
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    std::printf("monkey: %s, %.1f s\n", monkey.figures().c_str(), seconds);
}

}  // namespace
}  // namespace vb::drills
