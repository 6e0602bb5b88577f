/*
 * Pins down when World calls the hooks of a Behaviour and in which order. The test behaviours
 * append "id.hook" entries to one shared log; a test changes the world or steps it, then compares
 * the whole log, so an extra, missing or misplaced call fails. Most checks clear the log first to
 * look at one step alone. The world is stepped by hand with fixed times, which makes the physics
 * steps predictable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"

using namespace vb;

namespace {

// Shared by all behaviours so that the order between different nodes is visible too. It outlives
// each test's world, so the fixture has to empty it before a test starts.
std::vector<std::string> g_log;

// Logs each hook it overrides under its id. `wired` stands for a reference that set-up code fills
// in after add() returns.
class Recorder : public Behaviour {
public:
    explicit Recorder(std::string id) : id_(std::move(id)) {}
    std::string id_;
    Node* wired = nullptr;
    bool saw_wired_at_creation = false;

protected:
    void on_created() override {
        // Sampled here because a later look at `wired` couldn't tell whether it was set before or
        // after creation.
        saw_wired_at_creation = wired != nullptr;
        g_log.push_back(id_ + ".created");
    }
    void on_enabled() override { g_log.push_back(id_ + ".enabled"); }
    void on_first_frame() override { g_log.push_back(id_ + ".first"); }
    void on_frame() override { g_log.push_back(id_ + ".frame"); }
    void on_after_frame() override { g_log.push_back(id_ + ".after"); }
    void on_physics_step() override { g_log.push_back(id_ + ".physics"); }
    void on_disabled() override { g_log.push_back(id_ + ".disabled"); }
    void on_destroyed() override { g_log.push_back(id_ + ".destroyed"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    World w;
};

}  // namespace

TEST_F(LifecycleTest, HooksRunInFrameOrder) {
    Node& n = w.create_node("n");
    n.add<Recorder>("r");
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.created", "r.enabled"}));
    g_log.clear();
    // The physics step that falls due here is not delivered to "r", which has not had its first
    // frame yet. The next step shows physics running ahead of the frame hook.
    w.step(0.02);  // exactly one physics step
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.first", "r.frame", "r.after"}))
        << "physics steps wait for the first-frame hook";
    g_log.clear();
    w.step(0.02);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.physics", "r.frame", "r.after"}));
    g_log.clear();
    // Outside a step the hooks run within the call: both entries are there without another step.
    w.destroy(n);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.disabled", "r.destroyed"}));
}

TEST_F(LifecycleTest, BuildScopeDefersCreationUntilWired) {
    Recorder* r = nullptr;
    {
        // Without the scope, add() would run the created hook before it returned, and `wired`
        // would still be null then. The hooks run when the scope closes, so everything must be
        // wired inside the braces.
        World::BuildScope scope(w);
        Node& n = w.create_node("n");
        r = &n.add<Recorder>("r");
        EXPECT_TRUE(g_log.empty());
        r->wired = &n;
    }
    EXPECT_TRUE(r->saw_wired_at_creation);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.created", "r.enabled"}));
}

TEST_F(LifecycleTest, InactiveNodesWaitAndToggleEnableHooks) {
    Node& parent = w.create_node("p");
    parent.set_active(false);
    // The child's own flag stays on; it is inactive only through its parent. That is why
    // active_self() and active_in_hierarchy() differ further down.
    Node& child = parent.add_child("c");
    child.add<Recorder>("r");
    EXPECT_TRUE(g_log.empty()) << "nothing is created on an inactive node";
    w.step(1.0 / 60);
    EXPECT_TRUE(g_log.empty());
    parent.set_active(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.created", "r.enabled"}));
    g_log.clear();
    parent.set_active(false);
    EXPECT_FALSE(child.active_in_hierarchy());
    EXPECT_TRUE(child.active_self());
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.disabled"}));
    g_log.clear();
    parent.set_active(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.enabled"})) << "created runs once";
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoFrames) {
    Node& n = w.create_node("n");
    auto& r = n.add<Recorder>("r");
    r.set_enabled(false);
    // Creation already ran inside add(), so its entries are dropped here. The log after switching
    // on again therefore starts with "r.enabled" and has no second "r.created".
    g_log.clear();
    w.step(1.0 / 60);
    EXPECT_TRUE(g_log.empty());
    r.set_enabled(true);
    w.step(1.0 / 60);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.enabled", "r.first", "r.frame", "r.after"}));
}

namespace {
// Asks for its own node's destruction from within its frame hook. The second call still goes
// through node(), so it relies on the node staying alive until the frame is over.
class SelfDestroyer : public Behaviour {
public:
    int frames = 0;
    void on_frame() override {
        ++frames;
        world().destroy(node());
        world().destroy(node());  // twice is harmless
    }
};
}  // namespace

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrame) {
    Node& n = w.create_node("n");
    auto& killer = n.add<SelfDestroyer>();
    Node& kid = n.add_child("kid");
    kid.add<Recorder>("kid");
    // Both handles must turn false once their targets are gone. The plain references `n` and
    // `killer` dangle after the step and can't be used to check that.
    Ref<Node> ref = n.ref();
    Ref<Behaviour> kref(&killer);
    g_log.clear();
    w.step(1.0 / 60);
    // The child still got its hooks this frame, then went with its parent.
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"kid.first", "kid.frame", "kid.after", "kid.disabled", "kid.destroyed"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(kref);
    EXPECT_TRUE(w.roots().empty());
    EXPECT_EQ(w.behaviour_count(), 0u);
}

TEST_F(LifecycleTest, ScenesReplaceEachOtherAndKeptNodesSurvive) {
    int loads = 0;
    w.register_scene("one", [&](World& world) {
        ++loads;
        Node& keeper = world.create_node("Keeper");
        keeper.add<Recorder>("keeper");
        // Takes the keeper out of the clean-up when the next scene loads.
        world.keep_alive(keeper);
        world.create_node("Floor").add<Recorder>("floor1");
    });
    w.register_scene("two", [&](World& world) { world.create_node("Floor2").add<Recorder>("floor2"); });
    w.load_scene("one");
    EXPECT_EQ(w.scene_name(), "one");
    g_log.clear();
    w.load_scene("two");
    // The old floor is gone before the new scene's builder creates anything, and the keeper logs
    // nothing at all: it is neither disabled nor created again.
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"floor1.disabled", "floor1.destroyed", "floor2.created", "floor2.enabled"}));
    ASSERT_NE(w.find_node("Keeper"), nullptr);
    EXPECT_EQ(w.find_node("Floor"), nullptr);
    EXPECT_NE(w.find_node("Floor2"), nullptr);
    w.load_scene("missing");  // warns, stays
    EXPECT_EQ(w.scene_name(), "two");
}

TEST_F(LifecycleTest, InstantiateBuildsAFreshTreeAtThePose) {
    // The builder makes a complete tree and returns its root. It runs again for each instance,
    // which is why "lid.created" is counted twice below.
    const Template& t = w.templates().add({"box", [](World& world) -> Node& {
                                               Node& root = world.create_node("Box");
                                               root.add_child("Lid").add<Recorder>("lid");
                                               return root;
                                           }});
    Node& parent = w.create_node("Parent");
    // The pose given here lands on the root the builder returned, which set none itself.
    Node& a = w.instantiate(t, {1, 2, 3}, euler_to_quat({0, 90, 0}), &parent);
    Node& b = w.instantiate(t, {4, 5, 6}, Quat(1, 0, 0, 0));
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.parent(), &parent);
    EXPECT_NEAR(a.position().z, 3.0f, 1e-5f);
    EXPECT_NEAR(a.euler().y, 90.0f, 1e-3f);
    EXPECT_EQ(b.find("Lid")->name(), "Lid");
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "lid.created"), 2);
}

namespace {

// Starts another behaviour from its own first-frame hook, the way a panel shown on start does.
class Waker : public Behaviour {
public:
    explicit Waker(std::string id) : id_(std::move(id)) {}
    std::string id_;
    Node* to_wake = nullptr;

protected:
    // Logs before waking the target, because set_active() runs the target's created and enabled
    // hooks before it returns. The log then reads "waker.first", "late.created", "late.enabled".
    void on_first_frame() override {
        g_log.push_back(id_ + ".first");
        if (to_wake) to_wake->set_active(true);
    }
    void on_frame() override { g_log.push_back(id_ + ".frame"); }
};

// Has only the after-frame hook: the frame and physics hooks are the defaults.
class AfterOnly : public Behaviour {
protected:
    void on_after_frame() override { g_log.push_back("late.after"); }
};

}  // namespace

// Hooks run in the order the behaviours were added, however late each one started.
TEST_F(LifecycleTest, HooksKeepTheOrderBehavioursWereAddedIn) {
    Node& first = w.create_node("first");
    // "a" takes its place ahead of "b" when it is added, although "b" gets its first frame one
    // step earlier.
    first.set_active(false);
    first.add<Recorder>("a");
    w.create_node("second").add<Recorder>("b");
    w.step(0.02);
    first.set_active(true);
    g_log.clear();
    w.step(0.02);
    // "b" alone gets the physics step, since "a" has not had its first frame. In the frame and
    // after-frame hooks "a" already comes first.
    EXPECT_EQ(g_log, (std::vector<std::string>{"b.physics", "a.first", "a.frame", "b.frame", "a.after", "b.after"}));
    g_log.clear();
    w.step(0.02);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.physics", "b.physics", "a.frame", "b.frame", "a.after", "b.after"}));
}

// One woken by another's first frame starts in the same frame when it was added after the one
// that woke it, and in the next frame when it was added before.
TEST_F(LifecycleTest, WokenDuringTheFirstFramesStartsByItsPlaceInTheOrder) {
    Node& early = w.create_node("early");
    // All three nodes start inactive, so the places are fixed as early, waker, late before
    // anything starts.
    early.set_active(false);
    early.add<Recorder>("early");
    Node& waker_node = w.create_node("waker");
    waker_node.set_active(false);
    auto& waker = waker_node.add<Waker>("waker");
    Node& late = w.create_node("late");
    late.set_active(false);
    late.add<Recorder>("late");
    waker.to_wake = &late;
    // The first-frame hooks go through the behaviours in order: "waker" wakes "late", which lies
    // further on and is still reached in the same step.
    waker_node.set_active(true);
    g_log.clear();
    w.step(0.02);
    EXPECT_EQ(g_log, (std::vector<std::string>{"waker.first", "late.created", "late.enabled", "late.first",
                                               "waker.frame", "late.frame", "late.after"}));

    // A second waker, added last, wakes the early one: that one waits for the next frame.
    Node& again = w.create_node("again");
    // The order is now early, waker, late, waker2. When waker2 runs its first frame the place of
    // "early" has already been passed, so "early" is created and enabled in this step but gets no
    // frame.
    auto& waker2 = again.add<Waker>("waker2");
    waker2.to_wake = &early;
    g_log.clear();
    w.step(0.02);
    EXPECT_EQ(g_log, (std::vector<std::string>{"late.physics", "waker2.first", "early.created", "early.enabled",
                                               "waker.frame", "late.frame", "waker2.frame", "late.after"}));
    g_log.clear();
    w.step(0.02);
    // "early" has its first frame now, and so no physics yet. From here it leads the frame and
    // after-frame hooks, as its place in the order demands.
    EXPECT_EQ(g_log, (std::vector<std::string>{"late.physics", "early.first", "early.frame", "waker.frame",
                                               "late.frame", "waker2.frame", "early.after", "late.after"}));
}

// A behaviour whose class lacks one hook still gets the others, frame after frame; one that went
// to sleep before its first frame starts once it wakes, and once only.
TEST_F(LifecycleTest, EachHookIsCalledWhereTheClassHasIt) {
    Node& n = w.create_node("n");
    n.add<AfterOnly>();
    Node& sleeper = w.create_node("sleeper");
    sleeper.add<Recorder>("s");
    // Put to sleep before any step, so it has been created and enabled but still owes its first
    // frame. The three steps then log just one "late.after" each.
    sleeper.set_active(false);
    for (int i = 0; i < 3; ++i) w.step(0.02);
    EXPECT_EQ(g_log, (std::vector<std::string>{"s.created", "s.enabled", "s.disabled", "late.after", "late.after",
                                               "late.after"}));
    g_log.clear();
    // Each switch runs its enable or disable hook at once, but the first-frame hook waits for the
    // step and comes once, however often the node was toggled before.
    sleeper.set_active(true);
    sleeper.set_active(false);
    sleeper.set_active(true);
    w.step(0.02);
    EXPECT_EQ(g_log, (std::vector<std::string>{"s.enabled", "s.disabled", "s.enabled", "s.first", "s.frame",
                                               "late.after", "s.after"}));
    g_log.clear();
    // Removes the behaviour that stood ahead of "s" in the order. "s" must still get each hook
    // exactly once, now with physics because its first frame is behind it.
    w.destroy(n);
    w.step(0.02);
    EXPECT_EQ(g_log, (std::vector<std::string>{"s.physics", "s.frame", "s.after"}));
}
