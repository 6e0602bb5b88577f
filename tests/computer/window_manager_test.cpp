/*
 * Drives the installer wizard from the power button to its closing page and checks what is on
 * screen after each stretch of fixture time. Pages move on in two ways: by a press (terms, Next,
 * Finish) or by a timer (3 s for a list line, 5 s of loading, 7 s of closing). While a run is
 * open, pnlIndx reads one more than the page shown, and it drops to 0 when the run ends or Yes
 * leaves it. Waits within a test add up, so changing one shifts the checks after it. Useful waits
 * stop just short of a due moment or just past it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/GlobalValues.h"
#include "installer_fixture.h"

namespace {

using vb::test::Installer;

// Gives the angle in degrees between two rotations. The absolute value is needed because q and -q
// are the same rotation, and the cap at 1 keeps rounding from handing acos a value outside its
// range, which would give NaN. A dot product of 0.7071 gives acos 45 degrees, so a turn of 90.
float turn_between(const vb::Quat& a, const vb::Quat& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

// One run from the power button to the end, checking each step of the page table on the way:
// what is shown, the page counter, the click of every advance (the automatic ones too), and when
// each automatic step moves on.
TEST(WindowManagerTest, ARunPlaysEveryPageInOrderWithItsTimings) {
    Installer t(2);
    t.w.movement->set_active(true);
    t.power_up();
    // Read after the power-up, so the click total at the end counts only what happens from page 0
    // onwards.
    const int clicks = t.w.clicks();
    EXPECT_TRUE(t.root->active_self());
    EXPECT_EQ(t.shown_page(), 0);
    EXPECT_EQ(t.wizard->pnlIndx, 1);
    EXPECT_FALSE(t.dollar_bar->active_self()) << "the installer hides the balance";
    EXPECT_FALSE(GlobalValues::useRay);
    t.w.g.seconds(0.6);
    EXPECT_NEAR(t.root->local_scale().x, 1.0f, 1e-4f) << "grows in from the scene's scale";

    t.wizard->_NextPnl();
    EXPECT_EQ(t.shown_page(), 1);
    EXPECT_EQ(t.wizard->pnlIndx, 2);
    EXPECT_FALSE(t.next->interactable());
    EXPECT_FALSE(t.accept->is_on());
    t.accept_terms();
    EXPECT_TRUE(t.next->interactable());
    t.next->click();
    EXPECT_EQ(t.shown_page(), 2);
    EXPECT_EQ(t.wizard->pnlIndx, 3);
    EXPECT_TRUE(t.spinners->child(0)->active_self());
    EXPECT_FALSE(t.marks->child(0)->active_self());
    EXPECT_FALSE(t.spinners->child(1)->active_self());

    // Lands in the middle of the first line's 3 s, where the text can be neither its first nor its
    // last value.
    t.w.g.seconds(1.5);
    const std::string halfway = t.texts->child(0)->get<vb::TextLabel>()->text();
    EXPECT_NE(halfway, "0 %");
    EXPECT_NE(halfway, "100 %");
    // Now 3.1 s into the list: the first line ended at 3.0, and the second has been counting for
    // 0.1 s.
    t.w.g.seconds(1.6);
    EXPECT_EQ(t.texts->child(0)->get<vb::TextLabel>()->text(), "100 %");
    EXPECT_FALSE(t.spinners->child(0)->active_self());
    EXPECT_TRUE(t.marks->child(0)->active_self());
    EXPECT_TRUE(t.spinners->child(1)->active_self()) << "the next line counts straight after";
    EXPECT_EQ(t.wizard->txtIndx, 1);
    EXPECT_EQ(t.shown_page(), 2);

    t.w.g.seconds(3.0);  // 3 s a line
    EXPECT_EQ(t.shown_page(), 3);
    EXPECT_EQ(t.wizard->pnlIndx, 4);
    EXPECT_EQ(t.wizard->txtIndx, 2);
    EXPECT_LT(t.bar->fill_amount(), 0.05f) << "the bar starts empty";
    t.w.g.seconds(4.8);
    EXPECT_EQ(t.shown_page(), 3);
    EXPECT_GT(t.bar->fill_amount(), 0.9f);
    t.w.g.seconds(0.2);  // 5 s of loading
    EXPECT_EQ(t.shown_page(), 4);
    EXPECT_EQ(t.percent->text(), "100 %");
    EXPECT_FLOAT_EQ(t.bar->fill_amount(), 1.0f);
    // From -191 degrees to 359 plus the z of that start's quaternion, the short way.
    const float z = vb::euler_to_quat({0.0f, 0.0f, Window_Manager::kLoadingStartZ}).z;
    // The start's z is sin(-95.5 degrees), about -0.995, so the spinner should rest near 358.005
    // degrees. Only the resting rotation is compared, not the path taken to it.
    EXPECT_LT(turn_between(t.loading_spinner->rotation(), vb::euler_to_quat({0.0f, 0.0f, 359.0f + z})), 0.01f);

    EXPECT_TRUE(t.display[0]->node().active_self());
    EXPECT_EQ(t.display[1]->text(), " ");
    t.w.g.seconds(2.1);
    EXPECT_FALSE(t.display[0]->node().active_self()) << "the heading goes once it has faded in";
    EXPECT_EQ(t.typing(), 0);
    // 3.2 s into the finish page: 2 s of heading, then the 1 s pause before the typing. The next
    // wait brings it to 5.05 s, just past the moment Finish unlocks.
    t.w.g.seconds(1.0);
    EXPECT_EQ(t.typing(), 1) << "the typing sound starts with the typing, 1 s later";
    t.w.g.seconds(1.85);
    EXPECT_EQ(t.display[1]->text(), "Welcome to Voltbench");
    EXPECT_TRUE(t.finish->interactable()) << "5 s after the finish page is shown";

    t.finish->click();
    EXPECT_EQ(t.shown_page(), 5);
    EXPECT_EQ(t.wizard->pnlIndx, 6);
    EXPECT_TRUE(t.screen[0]->node().active_self());
    EXPECT_EQ(t.screen[1]->text(), "");
    // Switched off by hand so that finding it on after the closing page proves that the end of the
    // run turned it on.
    t.w.movement->set_active(false);
    t.w.g.seconds(6.9);
    EXPECT_TRUE(t.root->active_self());
    EXPECT_EQ(t.screen[1]->text(), "Parts are added in Custom Pc's CPU");
    EXPECT_EQ(t.typing(), 2);
    t.w.g.seconds(0.2);  // 7 s of closing: the end of the run
    EXPECT_FALSE(t.root->active_self());
    EXPECT_EQ(t.wizard->pnlIndx, 0);
    EXPECT_TRUE(t.pages[0]->active_self());
    EXPECT_FALSE(t.pages[5]->active_self());
    EXPECT_TRUE(t.dollar_bar->active_self());
    EXPECT_TRUE(GlobalValues::useRay) << "the workshop has the floor back";
    EXPECT_TRUE(t.w.movement->active_self());
    // Since page 0: terms, the toggle, Next, the end of the list, of loading, Finish, the end.
    EXPECT_EQ(t.w.clicks() - clicks, 7);
    t.w.settle();
    EXPECT_EQ(t.w.ui.text->text(), "pick the Pc");
}

TEST(WindowManagerTest, TheTermsToggleGatesNextEveryTimeThePageIsEntered) {
    Installer t;
    t.power_up();
    t.wizard->_NextPnl();
    t.accept_terms();
    EXPECT_TRUE(t.next->interactable());
    t.accept->set_is_on(false);
    EXPECT_FALSE(t.next->interactable()) << "turning the toggle off again locks Next";
    t.next->click();
    EXPECT_EQ(t.shown_page(), 1) << "a locked Next does not advance";

    // Entering the terms page with the toggle left on starts over with it off.
    t.accept_terms();
    // Leaves the installer while the toggle is still on, which is the state the next entry has to
    // clear.
    t.wizard->_OnClickYes();
    t.power_up();
    t.wizard->_NextPnl();
    EXPECT_EQ(t.shown_page(), 1);
    EXPECT_FALSE(t.accept->is_on());
    EXPECT_FALSE(t.next->interactable());
}

TEST(WindowManagerTest, WithNoInstallationItemsTheListIsLeftAtOnce) {
    Installer t(0);
    t.power_up();
    t.to_progress();
    EXPECT_EQ(t.shown_page(), 3) << "straight on to the loading page";
    EXPECT_EQ(t.wizard->pnlIndx, 4);
}

TEST(WindowManagerTest, FinishWaitsForTheWelcomeText) {
    Installer t(0);
    t.power_up();
    t.to_progress();
    // With no list lines the loading starts at once, so 5.05 s is just past its end and the finish
    // page has only just appeared.
    t.w.g.seconds(5.05);
    ASSERT_EQ(t.shown_page(), 4);
    const double shown_at = t.w.g.world->time().now;
    for (double at : {0.5, 2.5, 4.0, 4.9}) {
        // Waits up to an absolute moment instead of adding fixed steps, so rounding to whole
        // frames cannot build up over the four presses.
        t.w.g.seconds(shown_at + at - t.w.g.world->time().now);
        EXPECT_FALSE(t.finish->interactable()) << at;
        t.finish->click();
        EXPECT_EQ(t.shown_page(), 4) << "pressed " << at << " s in, before the text was typed";
    }
    EXPECT_NE(t.display[1]->text(), "Welcome to Voltbench");
    // Goes from 4.9 s to 5.1 s after the noted moment, across the 5 s mark where the text is
    // complete and Finish unlocks.
    t.w.g.seconds(0.2);
    EXPECT_EQ(t.display[1]->text(), "Welcome to Voltbench");
    t.finish->click();
    EXPECT_EQ(t.shown_page(), 5);
}

TEST(WindowManagerTest, NoOnlyClosesTheExitPanel) {
    Installer t(2);
    t.power_up();
    t.to_progress();
    t.w.g.seconds(1.0);
    t.wizard->_ActiveExitPnl();
    EXPECT_TRUE(t.exit_panel->active_self());
    t.wizard->_OnClickNo();
    EXPECT_FALSE(t.exit_panel->active_self());
    EXPECT_TRUE(t.root->active_self());
    // Adds up to 6.1 s since the list began, just past the 6 s its two lines take. A list paused
    // or restarted by the exit panel would still show page 2.
    t.w.g.seconds(5.1);
    EXPECT_EQ(t.shown_page(), 3) << "the running list went on";
}

TEST(WindowManagerTest, YesLeavesTheInstallerAndNothingOfTheRunComesBack) {
    Installer t(2);
    t.w.movement->set_active(false);
    t.power_up();
    t.to_progress();
    t.w.g.seconds(1.0);
    t.wizard->_ActiveExitPnl();
    t.wizard->_OnClickYes();
    EXPECT_FALSE(t.exit_panel->active_self());
    EXPECT_FALSE(t.root->active_self());
    EXPECT_EQ(t.wizard->pnlIndx, 0);
    EXPECT_TRUE(GlobalValues::useRay);
    EXPECT_TRUE(t.w.movement->active_self());
    EXPECT_TRUE(t.dollar_bar->active_self()) << "the balance is back on screen";

    const int clicks = t.w.clicks();
    // Far longer than the 5 s of list and 5 s of loading that were left, so a timer that survived
    // the exit would have clicked and moved pnlIndx by now.
    t.w.g.seconds(30.0);
    EXPECT_EQ(t.w.clicks(), clicks) << "the list it left does not advance the hidden installer";
    EXPECT_EQ(t.wizard->pnlIndx, 0);
    EXPECT_NE(t.w.ui.text->text(), "pick the Pc");
}

// Every run plays the whole installation: page 0, each line counted again, the balance hidden.
TEST(WindowManagerTest, ASecondRunStartsFromTheFirstPage) {
    for (bool left_early : {false, true}) {
        SCOPED_TRACE(left_early ? "after yes" : "after a whole run");
        Installer t(2);
        t.power_up();
        t.to_progress();
        if (left_early) {
            // Leaves during the second line, when txtIndx is 1 and the first line already has its
            // mark, so the next run has something to reset.
            t.w.g.seconds(4.0);
            t.wizard->_OnClickYes();
        } else {
            // List, loading and welcome text take 6, 5 and 5 s, and each gets 0.1 s to spare. The
            // closing page below likewise gets 7.1 s for its 7.
            t.w.g.seconds(6.1 + 5.1 + 5.1);
            t.finish->click();
            t.w.g.seconds(7.1);
        }
        ASSERT_FALSE(t.root->active_self());

        t.power_up();
        EXPECT_EQ(t.shown_page(), 0);
        EXPECT_EQ(t.wizard->pnlIndx, 1);
        EXPECT_EQ(t.wizard->txtIndx, 0);
        EXPECT_FALSE(t.dollar_bar->active_self());
        // Checked before any time passes, so it reads the scale the growth starts from; a whole
        // run ends that growth at 1.
        EXPECT_NEAR(t.root->local_scale().x, 0.5f, 1e-4f) << "it grows in again";
        for (int i = 0; i < 2; ++i) {
            EXPECT_FALSE(t.spinners->child(std::size_t(i))->active_self());
            EXPECT_FALSE(t.marks->child(std::size_t(i))->active_self());
        }
        t.to_progress();
        EXPECT_EQ(t.shown_page(), 2);
        t.w.g.seconds(3.1);
        EXPECT_EQ(t.wizard->txtIndx, 1) << "the list counts its lines again";
        EXPECT_EQ(t.shown_page(), 2);
        // Brings the second run's list to 6.1 s, past its two lines of 3 s. A line skipped or
        // counted twice would miss this moment.
        t.w.g.seconds(3.0);
        EXPECT_EQ(t.shown_page(), 3);
    }
}

}  // namespace
