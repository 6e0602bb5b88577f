/*
 * Feeds target strings to resolve_target against the fixture scene and checks that each gives one
 * node or an error saying why not. A target is a tail of a node path, a child number after "#", or
 * a behaviour's bound field, which may have further steps after it. The first test walks a table
 * of such strings; the others change the scene first, then look at the result of a single lookup.
 */
#include "app/core/scenario_target.h"

#include "scenario_fixture.h"

namespace vb::app::testing {
namespace {

struct TargetCase {
    const char* target;
    const char* path;   // the node found, or null
    const char* error;  // a piece of the error, when none is found
};

TEST_F(ScenarioTest, ResolvesTargets) {
    // Child numbers start at 0 and steps run left to right: in "Shop/#0/#2", #0 is Panel and #2 is
    // its third child, Spaced Name, after CPU and GPU.
    const TargetCase cases[] = {
        {"GPU", "Shop/Panel/GPU", nullptr},
        {"Panel/CPU", "Shop/Panel/CPU", nullptr},
        {"Shop/Other/CPU", "Shop/Other/CPU", nullptr},
        {"Spaced Name", "Shop/Panel/Spaced Name", nullptr},
        {"Panel/#1", "Shop/Panel/GPU", nullptr},
        {"Shop/#0/#2", "Shop/Panel/Spaced Name", nullptr},
        {"Inner", "Shop/Hidden/Inner", nullptr},  // inactive nodes are found
        {"Counter.Holder", "Shop/Panel", nullptr},
        {"Counter.Holder/#0", "Shop/Panel/CPU", nullptr},
        {"Counter.Holder/GPU", "Shop/Panel/GPU", nullptr},
        {"CPU", nullptr, "2 nodes match \"CPU\": \"Shop/Panel/CPU\", \"Shop/Other/CPU\"; write more of the path"},
        {"Nothing", nullptr, "no node matches \"Nothing\"; no node has a name like \"Nothing\""},
        {"cpu", nullptr, "nodes with a name like it: \"Shop/Panel/CPU\", \"Shop/Other/CPU\""},
        {"Other/GPU", nullptr, "no node matches \"Other/GPU\""},
        {"Panel/#7", nullptr, "no node matches"},
        {"Panel//CPU", nullptr, "empty step"},
        {"Counter.Holder/#9", nullptr, "\"Shop/Panel\" has no child #9; its children: #0 \"CPU\", #1 \"GPU\""},
        {"Counter.Holder/RAM", nullptr, "\"Shop/Panel\" has no child named \"RAM\""},
        {"Counter.Nope", nullptr, "Counter has no bound field Nope; known: Counter.Holder"},
        {"Manager.Holder", nullptr,
         "no node matches \"Manager.Holder\"; no node has a name like \"Manager.Holder\"; nor is Manager a class with "
         "bound fields (Counter)"},
    };
    for (const auto& c : cases) {
        const TargetLookup found = resolve_target(*world, Bindings::of(*world), c.target);
        // A null path marks a case that must fail. Its error is searched for as a substring, so a
        // case may give only the part that matters.
        if (c.path) {
            ASSERT_NE(found.node, nullptr) << c.target << ": " << found.error;
            EXPECT_EQ(found.node->path(), c.path) << c.target;
        } else {
            EXPECT_EQ(found.node, nullptr) << c.target;
            EXPECT_NE(found.error.find(c.error), std::string::npos) << c.target << ": " << found.error;
        }
    }
}

TEST_F(ScenarioTest, FieldTargetsFailClearly) {
    Bindings& r = Bindings::of(*world);
    // Counter stays alive with an empty field, so the lookup gets as far as the field and has to
    // report that, not a missing behaviour.
    counter->Holder = nullptr;
    EXPECT_EQ(resolve_target(*world, r, "Counter.Holder").error, "Counter.Holder holds no node");

    // A second live Counter makes "the single live Counter" ambiguous.
    world->create_node("Extra").add<Counter>();
    const std::string error = resolve_target(*world, r, "Counter.Holder").error;
    EXPECT_NE(error.find("there are 2 live Counter behaviours"), std::string::npos) << error;
}

TEST_F(ScenarioTest, DestroyedNodesAreNotFound) {
    world->destroy(*other_cpu);
    // The step comes between the destruction and the lookup. "CPU" was ambiguous with two nodes of
    // that name; now it must give the remaining one.
    world->step(1.0 / 60.0);
    EXPECT_EQ(resolve_target(*world, Bindings::of(*world), "CPU").node, cpu);
}

TEST_F(ScenarioTest, ManyMatchesAreListedAtMostTen) {
    // With ten names listed out of 14, the error must end by counting the other 14 - 10 = 4.
    for (int i = 0; i < 14; ++i) shop->add_child("Dup");
    const std::string error = resolve_target(*world, Bindings::of(*world), "Dup").error;
    EXPECT_NE(error.find("14 nodes match"), std::string::npos) << error;
    EXPECT_NE(error.find("and 4 more"), std::string::npos) << error;
}

}  // namespace
}  // namespace vb::app::testing
