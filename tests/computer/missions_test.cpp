// The daily missions panel: five rows built once when first shown, their texts and rewards, the
// whole-mail progress bars, and the one saved value it writes.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "computer/Missions.h"
#include "computer/desktop_fixture.h"
#include "engine/core/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

namespace vb::test {
namespace {

// Builds a small missions panel by hand and checks what Missions fills into it. The window stays
// hidden until open() shows it and runs a frame, and that first showing creates the five rows from
// the cell template. Whatever affects the rows, DailyTask or a stored count, therefore has to be
// set before open(). The accessors then read texts and bar by child position, so they depend on
// the order in which the template adds its children.
struct MissionsPanel {
    Workshop w;
    Node* window = nullptr;
    Node* rows = nullptr;
    Missions* missions = nullptr;
    // The order is fixed: child 0 is the task text, child 1 the bar with its fill image inside,
    // child 2 the reward text. Changing it breaks task(), bar() and reward().
    Template cell{"MissionCell", [](World& tw) -> Node& {
                      Node& row = tw.create_node("MissionCell");
                      row.add_child("Task").add<TextLabel>();
                      row.add_child("Bar").add_child("Fill").add<Image>();
                      row.add_child("Reward").add<TextLabel>();
                      return row;
                  }};

    MissionsPanel() {
        World::BuildScope build(*w.g.world);
        window = &w.desktop->add_child("Missions");
        rows = &window->add_child("MissionPnl");
        // The window is switched off before Missions is added and before the desktop goes on, so
        // the component cannot build its rows early.
        window->set_active(false);
        missions = &window->add<Missions>();
        missions->MissionPnl = rows;
        missions->Cell = &cell;
        w.desktop->set_active(true);
    }
    void open() {
        window->set_active(true);
        w.g.frames(1);
    }
    std::string task(int row) const { return rows->child(std::size_t(row))->child(0)->get<TextLabel>()->text(); }
    std::string reward(int row) const { return rows->child(std::size_t(row))->child(2)->get<TextLabel>()->text(); }
    float bar(int row) const { return rows->child(std::size_t(row))->child(1)->child(0)->get<Image>()->fill_amount(); }
};

TEST(Missions, FiveRowsWithTheirTasksAndRewardsWhenFirstShown) {
    MissionsPanel p;
    p.w.g.frames(1);
    EXPECT_EQ(p.rows->child_count(), 0u) << "nothing is built while the panel is hidden";
    p.open();
    ASSERT_EQ(p.rows->child_count(), 5u);
    // With the default of 3 mails per mission the first two targets are 3 and 6, and the other
    // three are 0. The reward is 100 per mail of the target, and its wording is compared letter
    // for letter.
    const char* tasks[] = {"Complete 3 Mail", "Complete 6 Mail", "Complete 0 Mails With In Time Period",
                           "Complete 0 Mails With In Time Period", "Complete 0 Mails With In Time Period"};
    const char* rewards[] = {"300 Rewad On Task Complete", "600 Rewad On Task Complete", "0 Rewad On Task Complete",
                             "0 Rewad On Task Complete", "0 Rewad On Task Complete"};
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(p.rows->child(std::size_t(row))->name(), std::to_string(row));
        EXPECT_EQ(p.task(row), tasks[row]);
        EXPECT_EQ(p.reward(row), rewards[row]);
        EXPECT_FLOAT_EQ(p.bar(row), 0.0f) << "one mail done of the default counts towards nothing whole";
    }
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(p.w.g.store.get_int("MissionMaxTask", -1), 0) << "the last row's target";
    EXPECT_FALSE(p.w.g.store.has_key("MissionCompletTask")) << "read, never written";
    EXPECT_FALSE(p.w.g.store.has_key("MissionTaskSet"));
    EXPECT_FALSE(p.w.g.store.has_key("MissionCount"));

    // Hiding and showing the panel again must not add a second set of rows.
    p.window->set_active(false);
    p.open();
    EXPECT_EQ(p.rows->child_count(), 5u) << "built once";
}

TEST(Missions, ABarIsFullOnceItsWholeTargetIsReached) {
    struct Case {
        std::optional<int> done;  // MissionCompletTask; nothing: absent, read as 1
        float first, second;
    };
    // A bar has no state in between: 2 of 3 mails and 5 of 6 both leave it empty, and 3 or 6 fill
    // it. Counts beyond the target, such as 40, stay at 1, and negative ones give 0.
    const Case cases[] = {{std::nullopt, 0, 0}, {0, 0, 0}, {2, 0, 0}, {3, 1, 0}, {5, 1, 0}, {6, 1, 1},
                          {40, 1, 1},           {-3, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.done ? std::to_string(*c.done) : "absent");
        MissionsPanel p;
        if (c.done) p.w.g.store.set_int("MissionCompletTask", *c.done);
        p.open();
        EXPECT_FLOAT_EQ(p.bar(0), c.first);
        EXPECT_FLOAT_EQ(p.bar(1), c.second);
        // Rows 2 to 4 have a target of 0, where a plain division would fail; their bars must stay
        // empty.
        for (int row = 2; row < 5; ++row) EXPECT_FLOAT_EQ(p.bar(row), 0.0f) << "a target of 0 is no failure";
    }
}

TEST(Missions, TheTargetsFollowTheMailsPerMission) {
    MissionsPanel p;
    // With 4 mails per mission the targets become 4 and 8 and the second reward 800. Four mails
    // done fill the first bar and leave the second empty.
    p.missions->DailyTask = 4;
    p.w.g.store.set_int("MissionCompletTask", 4);
    p.open();
    EXPECT_EQ(p.task(0), "Complete 4 Mail");
    EXPECT_EQ(p.task(1), "Complete 8 Mail");
    EXPECT_EQ(p.reward(1), "800 Rewad On Task Complete");
    EXPECT_FLOAT_EQ(p.bar(0), 1.0f);
    EXPECT_FLOAT_EQ(p.bar(1), 0.0f);
}

}  // namespace
}  // namespace vb::test
