// The screen tutorial over a small desktop: step nodes with cut-outs over its buttons, the
// backgrounds around them, and pointer input let through only inside the cut-out.
#include <gtest/gtest.h>

#include "../workshop/game_fixture.h"
#include "core/SavedKeys.h"
#include "engine/core/node.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/cutout_filter.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "ui/TutorialCutout.h"
#include "ui/UITutorialManager.h"

namespace {

using vb::Node;
using vb::Vec2;

// Steps are 0 to 2, so kSteps is the first index without a step. It does double duty below: sent
// to activeNext it closes the overlay, and it is the place of "Bg" among the overlay's children.
constexpr int kSteps = 3;

// Builds the whole scene and keeps plain pointers to nodes its world owns. The button callbacks
// capture `this`, so a Desktop must stay where it was built and not be copied or moved.
struct Desktop {
    vb::test::GameWorld g;
    UITutorialManager* tut = nullptr;
    Node* overlay = nullptr;
    std::vector<Node*> buttons;  // button k is what step k asks for
    std::vector<int> clicks;
    Node* swipe = nullptr;
    Node* zoom = nullptr;

    // One counter more than there are steps, for the last button. They are sized before the body
    // runs, so the callbacks can index them without a check.
    Desktop() : clicks(kSteps + 1, 0) {
        vb::World& w = *g.world;
        w.service<vb::EventSystem>();
        w.service<vb::Tweens>();
        vb::World::BuildScope build(w);
        Node& canvas = w.create_node("Canvas");
        canvas.add<vb::Canvas>();
        // Four buttons in a row; the last is asked for by no step.
        for (int k = 0; k <= kSteps; ++k) {
            Node& b = w.create_node("Button" + std::to_string(k), &canvas);
            // Offsets of 100, 400, 700 and 1000 with a width of 120 leave 180 between neighbours,
            // enough that the centre of one button lies well outside the cut-out around another.
            b.add<vb::UiRect>().place({0.0f, 0.5f}, {100.0f + 300.0f * float(k), 0.0f}, {120.0f, 60.0f});
            b.add<vb::Image>();
            b.add<vb::Button>().on_click().add(b, [this, k] { ++clicks[std::size_t(k)]; });
            buttons.push_back(&b);
        }
        overlay = &w.create_node("ScreenTut", &canvas);
        overlay->add<vb::UiRect>().stretch();
        overlay->add<vb::CutoutFilter>();
        std::vector<TutorialCutout*> cutouts;
        for (int k = 0; k < kSteps; ++k) {
            // Steps must be the overlay's first children, in order, because step(k) finds them by
            // index. "Frame" is child 0 of its step, which a later test relies on.
            Node& step = w.create_node(std::to_string(k), overlay);
            step.add<vb::UiRect>();
            step.add_child("Frame").add<vb::UiRect>();
            auto& c = step.add<TutorialCutout>();
            c.Target = buttons[std::size_t(k)];
            step.set_active(false);
            cutouts.push_back(&c);
        }
        // Created after the steps, so it lands at index kSteps. Another child put in before it
        // would shift that index and break the set-up test.
        Node& bg = w.create_node("Bg", overlay);
        bg.add<vb::UiRect>().stretch();
        for (int k = 0; k < kSteps; ++k) {
            Node& b = w.create_node(std::to_string(k), &bg);
            b.add<vb::UiRect>().stretch();
            // The four pieces take children 0 to 3 of a background and the hint takes child 4; the
            // tests below reach them by those numbers.
            for (int piece = 0; piece < 4; ++piece) {
                Node& p = w.create_node("Piece", &b);
                p.add<vb::UiRect>();
                // The pieces only darken. With raycasts off they take no press, which leaves the
                // choice between blocking and letting through to the overlay and its filter.
                p.add<vb::Image>().set_raycast_target(false);
            }
            Node& hint = w.create_node("Hint", &b);
            hint.add<vb::UiRect>().place({0.5f, 0.5f}, {0.0f, 0.0f}, {400.0f, 60.0f});
            b.set_active(false);
            // Filled in here because the backgrounds and hints did not exist yet when the cut-outs
            // were added.
            cutouts[std::size_t(k)]->Background = &b;
            cutouts[std::size_t(k)]->Hint = &hint;
        }
        overlay->set_active(false);
        swipe = &w.create_node("Swipe", &canvas);
        zoom = &w.create_node("Zoom", &canvas);
        swipe->set_active(false);
        zoom->set_active(false);
        Node& holder = w.create_node("UITutorialManager");
        // Only ScreenTut, Swipe and Zoom are handed over. Bg and MaskRay are left for the manager
        // to find under the overlay, so the overlay is complete before this point.
        tut = &holder.add<UITutorialManager>();
        tut->ScreenTut = overlay;
        tut->Swipe = swipe;
        tut->Zoom = zoom;
    }

    Node* step(int k) const { return overlay->child(std::size_t(k)); }
    // Goes through the manager's own Bg, so it works only once the manager has found it.
    Node* background(int k) const { return tut->Bg->child(std::size_t(k)); }
    Vec2 centre(int k) const { return vb::ui_screen_rect(*buttons[std::size_t(k)]).centre(); }
    // Press and release each get a frame of their own, so the event system sees the button go down
    // and come up as separate changes.
    void click(Vec2 p) {
        g.world->scripted_input().move(p);
        g.world->scripted_input().press(p);
        g.frames(1);
        g.world->scripted_input().release();
        g.frames(1);
    }
    // A step counts as shown only if both its node and its background are active. A false can
    // therefore also mean that just one of the two is up.
    std::vector<bool> shown() const {
        std::vector<bool> out;
        for (int k = 0; k < kSteps; ++k) out.push_back(step(k)->active_self() && background(k)->active_self());
        return out;
    }
};

TEST(ScreenTutorialTest, SetUpFindsTheBackgroundsAndTheFilter) {
    Desktop d;
    EXPECT_EQ(UITutorialManager::Instance, d.tut);
    EXPECT_EQ(d.tut->Bg.get(), d.overlay->child(kSteps));
    EXPECT_EQ(d.tut->MaskRay.get(), d.overlay->get<vb::CutoutFilter>());
}

// Each row sends one step after the previous rows.
TEST(ScreenTutorialTest, StepsShowOneStepAndItsBackgroundAtATime) {
    Desktop d;
    struct Row {
        int step;
        bool overlay;
        std::vector<bool> steps;
    };
    // The rows build on each other: -1 comes while step 1 is up and must leave it up, and the last
    // row closes an overlay that still shows step 2.
    const Row rows[] = {
        {0, true, {true, false, false}},
        {1, true, {false, true, false}},
        {-1, true, {false, true, false}},  // no step
        {2, true, {false, false, true}},
        {kSteps, false, {false, false, false}},  // the first index without a step node closes it
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.step);
        d.tut->activeNext(row.step);
        d.g.frames(1);
        EXPECT_EQ(d.overlay->active_self(), row.overlay);
        EXPECT_EQ(d.shown(), row.steps);
        // Checked for real steps only, since neither -1 nor kSteps has a step node the filter
        // could aim at.
        if (row.step >= 0 && row.step < kSteps) {
            EXPECT_EQ(d.tut->MaskRay->target(), d.step(row.step));
        }
    }
}

TEST(ScreenTutorialTest, AStepGrowsFromNothingToItsOwnScale) {
    Desktop d;
    d.tut->activeNext(0);
    d.g.frames(1);
    // One frame in, the step is still near nothing. A step that popped up at full size would pass
    // the check at the end but fail here.
    EXPECT_LT(d.step(0)->local_scale().x, 0.2f);
    d.g.seconds(1.1);
    EXPECT_NEAR(d.step(0)->local_scale().x, 1.0f, 1e-4f);
}

// Inside the cut-out the button under it is pressed; everywhere else the overlay catches the
// press, even on another button.
TEST(ScreenTutorialTest, InputPassesOnlyInsideTheCutOut) {
    Desktop d;
    d.tut->activeNext(0);
    d.g.seconds(1.1);
    // The step's own rectangle is the hole, so it is measured after the growth has ended; earlier
    // it would still be too small to hold the button.
    const vb::Rect hole = vb::ui_screen_rect(*d.step(0));
    const vb::Rect target = vb::ui_screen_rect(*d.buttons[0]);
    EXPECT_LE(hole.x, target.x);
    EXPECT_GE(hole.x + hole.w, target.x + target.w);
    // Buttons 1 and 3 are pressed first and must count nothing; only button 0, under the hole,
    // counts. Button 3 belongs to no step, so it stays blocked until the overlay closes.
    d.click(d.centre(1));
    d.click(d.centre(3));
    d.click(d.centre(0));
    EXPECT_EQ(d.clicks, (std::vector<int>{1, 0, 0, 0}));

    d.tut->activeNext(1);
    d.g.seconds(1.1);
    // Button 0 worked a moment ago but the hole has moved on, so its count stays at 1 while button
    // 1 gets its first click.
    d.click(d.centre(0));
    d.click(d.centre(1));
    EXPECT_EQ(d.clicks, (std::vector<int>{1, 1, 0, 0}));

    d.tut->activeNext(kSteps);
    d.g.frames(1);
    d.click(d.centre(3));
    EXPECT_EQ(d.clicks[3], 1) << "the overlay is gone";
}

// The four pieces cover the screen except the hole; the hint stays on screen beside it.
TEST(ScreenTutorialTest, TheBackgroundDarkensAllButTheHole) {
    Desktop d;
    d.tut->activeNext(0);
    d.g.seconds(1.1);
    const vb::Rect hole = vb::ui_screen_rect(*d.step(0));
    Node& bg = *d.background(0);
    float covered = 0.0f;
    for (std::size_t k = 0; k < 4; ++k) {
        const vb::Rect r = vb::ui_screen_rect(*bg.child(k));
        covered += r.w * r.h;
        // Checked piece by piece, because the area sum below could still come out right with one
        // piece over the hole and a gap elsewhere.
        const vb::Rect overlap = r.intersect(hole);
        EXPECT_LT(overlap.w * overlap.h, 1.0f) << "piece " << k << " darkens the hole";
    }
    // Pieces and hole together must make up the 1280 by 720 screen, 921600 in area, to within a
    // thousandth (about 922).
    EXPECT_NEAR(covered + hole.w * hole.h, 1280.0f * 720.0f, 1280.0f * 720.0f * 1e-3f);
    const vb::Rect hint = vb::ui_screen_rect(*bg.child(4));
    EXPECT_TRUE(hint.x >= 0.0f && hint.x + hint.w <= 1280.0f && hint.y >= 0.0f && hint.y + hint.h <= 720.0f);
    EXPECT_LT(hint.intersect(hole).w * hint.intersect(hole).h, 1.0f) << "the hint covers the hole";
}

// Wherever the control sits (a corner, an edge), its bubble is wholly on screen and beside the
// hole, never over it.
TEST(ScreenTutorialTest, TheHintSitsBesideTheHoleOnTheSideWithRoom) {
    struct Row {
        Vec2 anchor;
        Vec2 at;
        Vec2 size = {120.0f, 60.0f};
    };
    // Each offset leads inward from its anchor: 70 sideways puts a 120 wide button 10 from the
    // edge, and 35 up or down puts a 60 high one 5 from it. In the last row a height of 600 out of
    // 720 leaves 60 on either side, no more than the hint's own height, so the hint has to go left
    // or right.
    const Row rows[] = {{{0.0f, 1.0f}, {70.0f, -35.0f}},
                        {{1.0f, 0.0f}, {-70.0f, 35.0f}},
                        {{0.5f, 1.0f}, {0.0f, -35.0f}},
                        {{0.5f, 0.0f}, {0.0f, 35.0f}},
                        {{0.0f, 0.5f}, {70.0f, 0.0f}},
                        {{1.0f, 0.5f}, {-70.0f, 0.0f}},
                        {{0.0f, 0.5f}, {70.0f, 0.0f}, {120.0f, 600.0f}}};  // too tall for above or below
    for (const Row& r : rows) {
        // A new desktop for each row, destroyed before the next is built, so the static Instance
        // is not shared by two managers.
        Desktop d;
        // Moved before the step starts, so the hole and the hint are laid out for the new place
        // from the first frame.
        d.buttons[0]->get<vb::UiRect>()->place(r.anchor, r.at, r.size);
        d.tut->activeNext(0);
        d.g.seconds(1.1);
        const vb::Rect hole = vb::ui_screen_rect(*d.step(0));
        const vb::Rect hint = vb::ui_screen_rect(*d.background(0)->child(4));
        // Half a unit of slack lets a hint that sits right against the edge pass in spite of float
        // rounding.
        EXPECT_TRUE(hint.x >= -0.5f && hint.x + hint.w <= 1280.5f && hint.y >= -0.5f && hint.y + hint.h <= 720.5f)
            << r.anchor.x << "," << r.anchor.y << " hint at " << hint.x << "," << hint.y;
        const vb::Rect overlap = hint.intersect(hole);
        EXPECT_LT(overlap.w * overlap.h, 1.0f) << r.anchor.x << "," << r.anchor.y << " the hint covers the hole";
    }
}

// A step whose control is not on screen (the desktop closed under it) stands aside.
TEST(ScreenTutorialTest, AStepWithoutItsControlLetsEverythingThrough) {
    Desktop d;
    d.tut->activeNext(0);
    d.g.seconds(1.1);
    // Step 0 stays the current step; only its button goes. The frame that follows gives the
    // cut-out time to notice and to hide its frame and hint.
    d.buttons[0]->set_active(false);
    d.g.frames(1);
    d.click(d.centre(3));
    EXPECT_EQ(d.clicks[3], 1);
    EXPECT_FALSE(d.background(0)->child(4)->active_self()) << "no hint";
    EXPECT_FALSE(d.step(0)->child(0)->active_self()) << "no frame";
    d.buttons[0]->set_active(true);
    d.g.frames(1);
    d.click(d.centre(3));
    // The same click that got through while the button was hidden adds nothing now, so the block
    // returns without another activeNext.
    EXPECT_EQ(d.clicks[3], 1) << "it holds the player again";
}

TEST(ScreenTutorialTest, AfterTheFirstStampNoStepChangesAnythingButTheHintsStillShow) {
    Desktop d;
    d.tut->activeNext(0);
    // From here the saved stamp makes activeNext do nothing. Even kSteps, which would otherwise
    // close the overlay, leaves it up with step 0 showing. The swipe hint does not look at the
    // stamp and still opens and closes.
    d.g.store.set_int(SavedKeys::firstTime, 1);
    for (int step : {1, 2, kSteps}) d.tut->activeNext(step);
    EXPECT_TRUE(d.overlay->active_self());
    EXPECT_EQ(d.shown(), (std::vector<bool>{true, false, false}));
    d.tut->StartSwipeTut();
    EXPECT_TRUE(d.swipe->active_self());
    d.tut->CloseSwipeTut();
    EXPECT_FALSE(d.swipe->active_self());
}

TEST(ScreenTutorialTest, TheZoomHintGoesFiveSecondsAfterItCame) {
    Desktop d;
    d.tut->StartZoomTut();
    EXPECT_TRUE(d.zoom->active_self());
    // Looks at 4.9 s and again at 5.1 s, so the hint must go within 0.1 s of the fifth second,
    // with no call to close it.
    d.g.seconds(4.9);
    EXPECT_TRUE(d.zoom->active_self());
    d.g.seconds(0.2);
    EXPECT_FALSE(d.zoom->active_self());
}

}  // namespace
