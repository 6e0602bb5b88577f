// Work applications: a run from the press through the 10 s of counting to the completion page
// and its done button, the drawn minutes and seconds, a second run, a window closed mid-run and
// opened again, and the controller's numbers.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "computer/AppWorkController.h"
#include "computer/ApplicationWork.h"
#include "computer/apps_fixture.h"
#include "engine/core/node.h"

namespace vb::test {
namespace {

// Two work applications on the desktop fixture, laid out as the scene lays them out: the pages
// under child 0 (counters, completion), the heading beside them.
struct WorkApps : Desktop {
    // Direct pointers into one window's nodes, so that tests need not search for them. The five
    // texts are the heading, files, minutes, seconds and percent, in the order ApplicationWork
    // expects in statusTxt.
    struct Window {
        Node* node = nullptr;
        ApplicationWork* app = nullptr;
        Node* detail = nullptr;
        Node* completion = nullptr;
        TextLabel* text[5] = {};
        Image* bar = nullptr;
        Node* done = nullptr;
    };
    Window windows[2];
    AppWorkController* controller = nullptr;

    WorkApps() {
        World& world = *w.g.world;
        World::BuildScope build(world);
        Node& all = w.desktop->add_child("appsPnl");
        controller = &all.add<AppWorkController>();
        for (int i = 0; i < 2; ++i) {
            Window& win = windows[i];
            win.node = &all.add_child(std::to_string(i));
            // Window and completion page get sizes other than 1, so the tests can tell growing
            // back to the node's own size from growing to a fixed 1.
            win.node->set_local_scale(Vec3(0.9f));
            Node& body = win.node->add_child("Body");
            win.detail = &body.add_child("Detail");
            win.completion = &body.add_child("Completion");
            win.completion->set_local_scale(Vec3(1.1f));
            win.completion->set_active(false);
            win.text[0] = &body.add_child("Heading").add<TextLabel>();
            const char* names[] = {"Files", "Minutes", "Seconds", "Percent"};
            // Index 0 already holds the heading, so the four counters go to places 1 to 4.
            for (int k = 0; k < 4; ++k) win.text[k + 1] = &win.detail->add_child(names[k]).add<TextLabel>();
            win.bar = &win.detail->add_child("FillImg").add<Image>();
            win.bar->set_fill_amount(0.0f);
            win.done = &win.completion->add_child("DoneBtn");
            // The done button is hidden by a scale of zero, not by being inactive, and so scale()
            // is what shows whether it has appeared.
            win.done->set_local_scale(Vec3(0.0f));
            // The window is inactive before ApplicationWork is added, so no run can begin while
            // the fields below are still being filled in.
            win.node->set_active(false);

            win.app = &win.node->add<ApplicationWork>();
            win.app->FillImg = win.bar;
            for (int k = 0; k < 5; ++k) win.app->statusTxt[std::size_t(k)] = win.text[k];
            // The two applications differ in range and heading. The second starts above zero,
            // which shows that the file counter begins at the range's first value.
            win.app->Range = i == 0 ? FileRange{0, 48213} : FileRange{2048, 31775};
            win.app->DoneBtn = win.done;
            win.app->Str = i == 0 ? "Scanning the PC for viruses..." : "Defragmenting drive C:...";
            // The position in appsPnl is the number that _OnClickApp takes, so the windows must be
            // added in order.
            controller->appsPnl.emplace_back(win.app);
        }
        SoundManager* sound = SoundManager::instance;
        add_sound(*sound, "_antiVirusScan", &SoundManager::_antiVirusScan);
        add_sound(*sound, "_panelOpen", &SoundManager::_panelOpen);
        add_sound(*sound, "_TextType", &SoundManager::_TextType);
    }

    // Gives the sound manager a source with a clip on a node of its own and stores it in the
    // chosen field. The node's name is what starts() later counts by, so it has to match the name
    // the tests ask for.
    static void add_sound(SoundManager& sound, const char* name, Ref<AudioSource> SoundManager::*field) {
        auto& src = sound.node().add_child(name).add<AudioSource>();
        src.set_clip(make_clip(name));
        sound.*field = &src;
    }
    int starts(const char* source) { return w.g.world->service<Audio>().null_backend().starts_of_source_named(source); }
    void seconds(double s) { w.g.seconds(s); }
    static float scale(const Node* n) { return n->local_scale().x; }
};

TEST(WorkApp, ARunCountsForTenSecondsThenShowsItsDoneButton) {
    WorkApps d;
    d.power_on();
    WorkApps::Window& win = d.windows[0];
    d.controller->_OnClickApp(0);
    EXPECT_TRUE(win.node->active_self());
    EXPECT_FALSE(d.windows[1].node->active_self());
    EXPECT_EQ(win.text[0]->text(), "Scanning the PC for viruses...");
    EXPECT_TRUE(win.detail->active_self());
    EXPECT_FALSE(win.completion->active_self());
    // The counter shows the start of the range, 0, as soon as the window opens.
    EXPECT_EQ(win.text[1]->text(), "0Files");

    // The times add up from the press: this is 0.25 s, in the middle of the growing, and the next
    // step reaches 0.55 s, when it has ended.
    d.seconds(0.25);
    EXPECT_LT(d.scale(win.node), 0.9f) << "the window grows from nothing";
    d.seconds(0.3);
    EXPECT_FLOAT_EQ(d.scale(win.node), 0.9f) << "... to the size it has";
    EXPECT_EQ(d.starts("_antiVirusScan"), 1);

    // At 5.55 s the count is about half way, so the bar must lie strictly between its two ends.
    d.seconds(5.0);
    EXPECT_GT(win.bar->fill_amount(), 0.0f);
    EXPECT_LT(win.bar->fill_amount(), 1.0f);
    EXPECT_TRUE(win.detail->active_self());
    const std::string percent = win.text[4]->text();
    ASSERT_GE(percent.size(), 3u);
    EXPECT_EQ(percent.substr(percent.size() - 2), " %");

    d.seconds(4.9);  // 10.45 s: the bar is about to fill
    EXPECT_TRUE(win.detail->active_self());
    EXPECT_EQ(d.starts("_panelOpen"), 0);
    // At 10.55 s the growing, about half a second, and the 10 s of counting are both over. Within
    // this tenth of a second the pages are swapped and the panel sound plays once.
    d.seconds(0.1);
    EXPECT_FALSE(win.detail->active_self());
    EXPECT_TRUE(win.completion->active_self());
    EXPECT_FLOAT_EQ(win.bar->fill_amount(), 0.0f) << "the bar is reset for the next run";
    EXPECT_EQ(win.text[0]->text(), "");
    // The files end on the upper bound of the range with a comma between thousands. Minutes and
    // seconds end on the numbers drawn for this run, so they are compared with mint and sec.
    EXPECT_EQ(win.text[1]->text(), "48,213Files");
    EXPECT_EQ(win.text[2]->text(), std::to_string(win.app->mint) + ":minutes");
    EXPECT_EQ(win.text[3]->text(), std::to_string(win.app->sec) + ":seconds");
    EXPECT_EQ(win.text[4]->text(), "100 %");
    EXPECT_EQ(d.starts("_panelOpen"), 1);

    d.seconds(1.0);  // 11.55 s: the page has grown; "Completed!" is being typed
    EXPECT_FLOAT_EQ(d.scale(win.completion), 1.1f);
    EXPECT_EQ(d.starts("_TextType"), 1);
    d.seconds(1.0);
    EXPECT_EQ(win.text[0]->text(), "Completed!");
    d.seconds(0.9);  // 13.45 s: the done button waits 2 s
    EXPECT_FLOAT_EQ(d.scale(win.done), 0.0f);
    d.seconds(0.5);
    EXPECT_GT(d.scale(win.done), 0.0f);
    d.seconds(0.6);  // 14.55 s
    EXPECT_FLOAT_EQ(d.scale(win.done), 1.0f);

    const int clicks = d.w.clicks();
    // OnComplete closes the window and also puts back the completion page and the button's scale,
    // so that the next run finds them hidden.
    win.app->OnComplete();
    EXPECT_EQ(d.w.clicks(), clicks + 1);
    EXPECT_FALSE(win.node->active_self());
    EXPECT_FALSE(win.completion->active_self());
    EXPECT_FLOAT_EQ(d.scale(win.done), 0.0f);
}

TEST(WorkApp, EveryRunDrawsItsMinutesAndSecondsInRange) {
    WorkApps d;
    d.power_on();
    ApplicationWork& app = *d.windows[0].app;
    std::set<int> minutes, seconds;
    // Each pass closes the window again, since opening one that is already open draws nothing new.
    // Over 400 runs each minute from 1 to 14 has to turn up, both ends included; for the seconds,
    // up to 59, more than 50 different values are enough.
    for (int run = 0; run < 400; ++run) {
        app.openPnl();
        minutes.insert(app.mint);
        seconds.insert(app.sec);
        app.ClosePnl();
    }
    EXPECT_EQ(*minutes.begin(), 1);
    EXPECT_EQ(*minutes.rbegin(), 14);
    EXPECT_EQ(minutes.size(), 14u);
    EXPECT_EQ(*seconds.begin(), 1);
    EXPECT_EQ(*seconds.rbegin(), 59);
    EXPECT_GT(seconds.size(), 50u);
}

TEST(WorkApp, ASecondRunStartsWithTheBarEmptyAndTheDoneButtonHidden) {
    WorkApps d;
    d.power_on();
    WorkApps::Window& win = d.windows[1];
    d.controller->_OnClickApp(1);
    // The done button is fully grown by 14.55 s, so 15 s covers the first run up to its end.
    d.seconds(15.0);
    win.app->OnComplete();

    // Checked with no time passing after the press: whatever the first run left behind must
    // already be reset when the window opens.
    d.controller->_OnClickApp(1);
    EXPECT_FLOAT_EQ(win.bar->fill_amount(), 0.0f);
    EXPECT_FLOAT_EQ(d.scale(win.done), 0.0f);
    EXPECT_EQ(win.text[0]->text(), "Defragmenting drive C:...");
    EXPECT_EQ(win.text[1]->text(), "2,048Files") << "the counters wait on their start values";
    EXPECT_TRUE(win.detail->active_self());
    EXPECT_FALSE(win.completion->active_self());
    // The second run takes as long as a first one, with the completion page up after 10.6 s.
    d.seconds(10.6);
    EXPECT_TRUE(win.completion->active_self());
    EXPECT_EQ(win.text[1]->text(), "31,775Files");
}

TEST(WorkApp, ClosedMidRunAndOpenedAgainStartsAfresh) {
    const double closes[] = {0.2, 5.0, 10.8, 13.0};  // growing, counting, page growing, done button waiting
    for (double at : closes) {
        SCOPED_TRACE(at);
        WorkApps d;
        d.power_on();
        WorkApps::Window& win = d.windows[0];
        d.controller->_OnClickApp(0);
        d.seconds(at);
        win.app->ClosePnl();
        EXPECT_FALSE(win.node->active_self());
        EXPECT_FLOAT_EQ(win.bar->fill_amount(), 0.0f);
        // The closes at 10.8 s and 13 s come after the panel sound has played and the other two
        // before it. The count is therefore compared with its value at the close, not with zero.
        const int pages = d.starts("_panelOpen");
        // Twenty seconds is longer than a whole run, so any timer or tween that survived the close
        // would show up by now.
        d.seconds(20.0);  // nothing of the closed run goes on
        EXPECT_EQ(d.starts("_panelOpen"), pages);
        EXPECT_FALSE(win.node->active_self());
        EXPECT_FALSE(win.completion->active_self());

        d.controller->_OnClickApp(0);
        EXPECT_TRUE(win.detail->active_self());
        EXPECT_FALSE(win.completion->active_self());
        EXPECT_FLOAT_EQ(d.scale(win.done), 0.0f);
        // A close at 0.2 s catches the window half grown. If that scale were taken as its size,
        // the new run would stop short of 0.9.
        d.seconds(0.6);
        EXPECT_FLOAT_EQ(d.scale(win.node), 0.9f) << "grown to its own size, not where the close left it";
        d.seconds(9.8);  // 10.4 s into the new run
        EXPECT_TRUE(win.detail->active_self());
        // This step passes the end of the count at 10.6 s. The two below reach 11.7 s, with the
        // page grown, and 14.8 s, with the button grown.
        d.seconds(0.2);
        EXPECT_TRUE(win.completion->active_self());
        d.seconds(1.1);
        EXPECT_FLOAT_EQ(d.scale(win.completion), 1.1f);
        d.seconds(3.1);
        EXPECT_FLOAT_EQ(d.scale(win.done), 1.0f);
    }
}

TEST(WorkApp, OpeningAnOpenWindowLeavesItsRunAsItIs) {
    WorkApps d;
    d.power_on();
    WorkApps::Window& win = d.windows[0];
    d.controller->_OnClickApp(0);
    d.seconds(4.0);
    // A restart would draw new minutes and empty the bar, so both are noted before the second
    // press.
    const int minutes = win.app->mint;
    const float filled = win.bar->fill_amount();
    d.controller->_OnClickApp(0);
    EXPECT_EQ(win.app->mint, minutes);
    EXPECT_FLOAT_EQ(win.bar->fill_amount(), filled);
    // 4 s and 6.6 s make 10.6 s from the first press. Had the second press started the run again,
    // the count would still be going on.
    d.seconds(6.6);
    EXPECT_TRUE(win.completion->active_self()) << "done on the first run's time";
    EXPECT_EQ(d.starts("_antiVirusScan"), 1);
}

TEST(WorkAppController, OpensOnlyTheApplicationOfItsNumber) {
    WorkApps d;
    d.power_on();
    // With two applications the valid numbers are 0 and 1. These lie just below, just above and
    // far above that range, and each must be ignored without opening a window.
    for (int i : {-1, 2, 99}) d.controller->_OnClickApp(i);
    EXPECT_FALSE(d.windows[0].node->active_self());
    EXPECT_FALSE(d.windows[1].node->active_self());
    d.controller->_OnClickApp(1);
    EXPECT_FALSE(d.windows[0].node->active_self());
    EXPECT_TRUE(d.windows[1].node->active_self());
}

}  // namespace
}  // namespace vb::test
