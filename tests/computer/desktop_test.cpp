// The user PC's desktop: start-up, wallpaper, clock, Wi-Fi, the two panel toggles, restart,
// shut down and the mini-game launcher.
#include <gtest/gtest.h>

#include <ctime>

#include "computer/desktop_fixture.h"
#include "engine/ui/culture.h"

namespace vb::test {
namespace {

// Start-up waits for the first showing, then fills in the references the fixture left unset and
// applies the wallpaper. The order matters because the wallpaper is taken from the thumbnails
// found just before.
TEST(DesktopStart, RegistersAndLooksUpEverythingBeforeShowingTheWallpaper) {
    Desktop d;
    // The pointer is shared by the whole process, so with several tests in one run it must also
    // have been cleared when an earlier desktop went away.
    EXPECT_EQ(DesktopManager::instance, nullptr) << "nothing happens until the desktop is first shown";
    d.power_on();
    EXPECT_EQ(DesktopManager::instance, d.dm);
    EXPECT_EQ(d.dm->GM.get(), d.w.gm);
    EXPECT_EQ(d.dm->wallpapersParent.get(), d.thumbs);
    EXPECT_EQ(d.dm->DescriptionTxt.get(), d.description);
    EXPECT_EQ(d.dm->ConnectBtn.get(), d.connect_btn->get<Image>());
    EXPECT_EQ(d.dm->ConnectBtnTxt.get(), d.connect_txt);
    EXPECT_EQ(d.dm->RestartPnlImg.get(), d.veil);
    EXPECT_EQ(d.dm->RestartPnlChildO.get(), d.spinner_group);
    // The wallpaper choice ran after its thumbnails were found, with its click.
    EXPECT_EQ(d.background->picture(), d.walls[0]);
    EXPECT_EQ(d.w.clicks(), 1);

    // Hiding and showing again starts nothing twice.
    d.w.desktop->set_active(false);
    // A second showing must not repeat start-up. If it did, the wallpaper choice would click again
    // and the count would be 2.
    d.w.desktop->set_active(true);
    d.w.g.frames(1);
    EXPECT_EQ(d.w.clicks(), 1);
}

// A number outside 0 to 5 shows thumbnail 0 but is left in the store as it was, so a saved 99
// still reads 99 afterwards.
TEST(DesktopStart, ShowsTheSavedWallpaperAndFallsBackForOneItNoLongerHas) {
    struct Case {
        const char* what;
        // Empty means the key is absent, which differs from a saved 0 even though both show the
        // first wallpaper.
        std::optional<int> saved;
        int shown;
        int stored;
    };
    const Case cases[] = {
        {"first start", std::nullopt, 0, 0}, {"a saved choice", 4, 4, 4}, {"the last thumbnail", 5, 5, 5},
        {"beyond the thumbnails", 6, 0, 6},  {"far beyond", 99, 0, 99},   {"negative", -3, 0, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Desktop d;
        if (c.saved) d.w.g.store.set_int("WPIndex", *c.saved);
        d.power_on();
        EXPECT_EQ(d.background->picture(), d.walls[std::size_t(c.shown)]);
        // On a first start this proves that 0 was really written and is not just the value read
        // for an absent key.
        ASSERT_TRUE(d.w.g.store.has_key("WPIndex"));
        EXPECT_EQ(d.w.g.store.get_int("WPIndex"), c.stored) << "kept until the player chooses";
    }
}

TEST(DesktopWallpaper, ChoosingAThumbnailShowsAndSavesIt) {
    Desktop d;
    // Begins from a saved number with no thumbnail, to show that a choice replaces what start-up
    // had left alone.
    d.w.g.store.set_int("WPIndex", 42);
    d.power_on();
    d.dm->_SelectWallpaper(2);
    EXPECT_EQ(d.background->picture(), d.walls[2]);
    EXPECT_EQ(d.w.g.store.get_int("WPIndex"), 2);
    EXPECT_EQ(d.dm->currentWallpaper(), 2);
    // One click from start-up's own wallpaper choice and one from the choice above.
    EXPECT_EQ(d.w.clicks(), 2);
}

std::time_t local(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    // The calendar structure counts years from 1900 and months from 0, so December 2026 goes in as
    // 126 and 11.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    // A negative value makes mktime work out whether daylight saving applies, so the hour comes
    // back unshifted in any time zone.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// Kept outside the test so that the clock function needs no capture. Each case changes it and the
// next frame picks it up.
std::chrono::system_clock::time_point g_now;

TEST(DesktopClock, ShowsTimeAndDateInTheCurrentCultureEveryFrame) {
    Desktop d;
    // The shared fixture builds no clock label, so this test adds one and hands it over before
    // start-up.
    TextLabel& clock = d.w.desktop->add_child("desktopDateandTime").add<TextLabel>();
    d.dm->desktopDateandTime = &clock;
    d.dm->deviceClock = [] { return g_now; };
    struct Case {
        const char* culture;
        std::time_t when;
        const char* shown;
    };
    // Covers the afternoon and just past midnight on a 12-hour clock, where 0:30 reads 12:30 AM,
    // then day-first dates and the German form, which pads day and month to two digits.
    const Case cases[] = {
        {"en-US", local(2026, 12, 22, 15, 7), "3:07 PM\n12/22/2026"},
        {"en-US", local(2026, 1, 5, 0, 30), "12:30 AM\n1/5/2026"},
        {"en-GB", local(2026, 12, 22, 15, 7), "15:07\n22/12/2026"},
        {"de-DE", local(2026, 3, 4, 9, 5), "09:05\n04.03.2026"},
    };
    d.power_on();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.culture);
        ASSERT_TRUE(set_current_culture(c.culture));
        g_now = std::chrono::system_clock::from_time_t(c.when);
        // One frame is enough, since the label is rewritten on every frame.
        d.w.g.frames(1);
        EXPECT_EQ(clock.text(), c.shown);
    }
    // The culture is shared by the process, so it is set back for the tests that follow.
    set_current_culture("en-US");
}

TEST(DesktopWifi, EveryLaunchStartsDisconnectedAndConnectingTwiceComesBack) {
    Desktop d;
    d.power_on();
    EXPECT_FALSE(d.dm->IsConnected);
    d.dm->_OnClickWIFIBtn();
    // Long enough for the panel's toggle to finish, which the toggle tests show takes less than
    // this.
    d.w.g.seconds(0.5);
    ASSERT_TRUE(d.wifi_pnl->active_self());

    d.dm->_WiFiConnect();
    EXPECT_TRUE(d.dm->IsConnected);
    // Once connected, the icon offers the opposite action, so it carries the disconnect sprite.
    EXPECT_EQ(d.wifi_icon->picture(), d.disconnect_sprite);
    EXPECT_EQ(d.connect_txt->text(), "DisConnect");
    EXPECT_EQ(d.description->text(), "Connected, Secured \nProperties");
    d.w.g.seconds(0.5);
    EXPECT_FALSE(d.wifi_pnl->active_self()) << "connecting closes the panel";

    // The first connect closed the panel, so it is opened again before the second press, as a
    // player would have to.
    d.dm->_OnClickWIFIBtn();
    d.w.g.seconds(0.5);
    d.dm->_WiFiConnect();
    EXPECT_FALSE(d.dm->IsConnected);
    EXPECT_EQ(d.wifi_icon->picture(), d.connect_sprite);
    EXPECT_EQ(d.connect_txt->text(), "Connect");
    EXPECT_EQ(d.description->text(), "Secured");
}

// Both toggles decide by the active flag at the press: a closing panel stays active until its
// tween ends, an opening one is active from the tween's first frame.
struct Toggle {
    const char* what;
    // A pointer to the manager's method, so the same test body can run against either toggle.
    void (DesktopManager::*op)(Node*);
    // Reads the part of the scale that this toggle animates, which is compared with 1 when open
    // and with the closed value when shut.
    float (*measure)(const Node&);
    float closed;
};
// One axis stands for all three, as this toggle scales them alike.
float uniform(const Node& n) { return n.local_scale().x; }
float height(const Node& n) { return n.local_scale().y; }
const Toggle kToggles[] = {
    {"scale", &DesktopManager::_Scale, uniform, DesktopManager::kClosedScale},
    {"vertical", &DesktopManager::_ScaleY, height, 0.0f},
};

// Times both directions. An opening is done after one frame and 0.35 s, and a closing is still
// under way at 0.1 s but over at 0.4 s.
TEST(DesktopToggles, OpenAndCloseOverAShortAnimation) {
    for (const Toggle& t : kToggles) {
        SCOPED_TRACE(t.what);
        Desktop d;
        d.power_on();
        Node& panel = *d.mini_menu;
        // The mini-game menu is built closed on all axes, so it is closed again in the form this
        // toggle expects. Comparing the measure function picks the vertical form.
        Desktop::closed(panel, t.measure == height);
        const int clicks = d.w.clicks();
        (d.dm->*t.op)(&panel);
        EXPECT_FALSE(panel.active_self()) << "shown when the tween starts";
        d.w.g.frames(1);
        EXPECT_TRUE(panel.active_self());
        d.w.g.seconds(0.35);
        EXPECT_FLOAT_EQ(t.measure(panel), 1.0f);
        (d.dm->*t.op)(&panel);
        d.w.g.seconds(0.1);
        EXPECT_TRUE(panel.active_self()) << "a closing panel stays until its tween ends";
        d.w.g.seconds(0.3);
        EXPECT_FALSE(panel.active_self());
        EXPECT_NEAR(t.measure(panel), t.closed, 1e-5f);
        // Opening and closing each make one click.
        EXPECT_EQ(d.w.clicks(), clicks + 2);
    }
}

// At 0.15 s the closing panel is still active, so the second press is read as another close and
// not as a wish to reopen.
TEST(DesktopToggles, APressWhileClosingClosesAgain) {
    for (const Toggle& t : kToggles) {
        SCOPED_TRACE(t.what);
        Desktop d;
        d.power_on();
        Node& panel = *d.mini_menu;
        // Set open by hand, so that only the closing tween is running when the second press comes.
        panel.set_local_scale(Vec3(1.0f));
        panel.set_active(true);
        (d.dm->*t.op)(&panel);
        d.w.g.seconds(0.15);
        (d.dm->*t.op)(&panel);
        d.w.g.seconds(0.5);
        EXPECT_FALSE(panel.active_self()) << "the second press did not reopen it";
        EXPECT_NEAR(t.measure(panel), t.closed, 1e-5f);
    }
}

// The counterpart of the test above: a half-open panel already counts as open, so the second press
// turns it back before it has reached full size.
TEST(DesktopToggles, APressWhileOpeningClosesIt) {
    for (const Toggle& t : kToggles) {
        SCOPED_TRACE(t.what);
        Desktop d;
        d.power_on();
        Node& panel = *d.mini_menu;
        Desktop::closed(panel, t.measure == height);
        (d.dm->*t.op)(&panel);
        d.w.g.seconds(0.15);
        // Makes sure the panel really is part-way through opening. Otherwise the second press
        // would be an ordinary opening.
        ASSERT_TRUE(panel.active_self());
        (d.dm->*t.op)(&panel);
        d.w.g.seconds(0.5);
        EXPECT_FALSE(panel.active_self());
        EXPECT_NEAR(t.measure(panel), t.closed, 1e-5f);
    }
}

TEST(DesktopButtons, EachOpensItsOwnPanel) {
    struct Case {
        const char* what;
        void (DesktopManager::*op)();
        // A pointer to a member, because each case builds a new desktop and the table has to name
        // the panel before that desktop exists.
        Node* Desktop::*panel;
    };
    const Case cases[] = {
        {"start", &DesktopManager::_OnClickWindowBtn, &Desktop::start_menu},
        {"wifi", &DesktopManager::_OnClickWIFIBtn, &Desktop::wifi_pnl},
        {"shop", &DesktopManager::_OnClickShopBtn, &Desktop::shop},
        {"wallpaper", &DesktopManager::_OnClickWallpapaerBtn, &Desktop::wallpaper_pnl},
        {"mini games", &DesktopManager::_OnClickMiniGameBtn, &Desktop::mini_menu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Desktop d;
        d.power_on();
        (d.dm->*c.op)();
        d.w.g.seconds(0.5);
        EXPECT_TRUE((d.*c.panel)->active_self());
    }
}

// Closing must keep the chosen label and opening must go back to label 0. Label 2 is picked first
// so that the two outcomes can be told apart.
TEST(DesktopEmail, OpeningSelectsTheFirstLabelAndClosingLeavesTheLabels) {
    Desktop d;
    d.open_mail();
    d.mm->Select_Label(2);
    d.dm->_OnClickEmailBtn();  // closes
    d.w.g.seconds(0.5);
    ASSERT_FALSE(d.w.email->active_self());
    EXPECT_EQ(d.mm->curLabel, 2);
    d.dm->_OnClickEmailBtn();  // opens
    // Read before any time passes: the label is reset at the press and not when the panel has
    // finished opening.
    EXPECT_EQ(d.mm->curLabel, 0);
    d.w.g.seconds(0.5);
    EXPECT_TRUE(d.w.email->active_self());
}

// Checks the overlay at about 0.5, 1.1, 2.1, 3.1, 4.1 and 5.15 s after the press. The veil is
// opaque by the second check and clear by the last, with the spinner on show in between.
TEST(DesktopRestart, ClosesOnlyTheStartMenuAndPlaysItsFiveSeconds) {
    Desktop d;
    d.power_on();
    d.dm->_OnClickWindowBtn();
    d.dm->_OnClickWallpapaerBtn();
    d.dm->_OnClickWIFIBtn();
    d.w.g.seconds(0.5);
    // Connecting gives the restart some state it must keep. It also closes the Wi-Fi panel, which
    // is why the button is pressed again afterwards.
    d.dm->_WiFiConnect();
    d.w.g.seconds(0.5);
    d.dm->_OnClickWIFIBtn();
    d.w.g.seconds(0.5);
    ASSERT_TRUE(d.start_menu->active_self() && d.wallpaper_pnl->active_self() && d.wifi_pnl->active_self());
    // Cleared first so that the value seen after the press can only come from the restart. The
    // flag is static and could otherwise be left true from before.
    GlobalValues::useRay = false;

    d.dm->_OnClickRestartBtn();
    EXPECT_TRUE(GlobalValues::useRay);
    d.w.g.seconds(0.5);
    EXPECT_FALSE(d.start_menu->active_self());
    EXPECT_TRUE(d.wallpaper_pnl->active_self());
    EXPECT_TRUE(d.wifi_pnl->active_self());
    EXPECT_FALSE(d.spinner_group->active_self());
    d.w.g.seconds(0.6);
    EXPECT_NEAR(d.veil->alpha(), 1.0f, 1e-4f);
    EXPECT_TRUE(d.spinner_group->active_self());
    // Halfway through its turns the spinner is away from where it rests.
    d.w.g.seconds(1.0);
    EXPECT_GT(std::abs(d.spinner->local_euler().z), 1.0f);
    d.w.g.seconds(1.0);
    EXPECT_TRUE(d.spinner_group->active_self());
    d.w.g.seconds(1.0);
    EXPECT_FALSE(d.spinner_group->active_self()) << "the spin ends at 4 s";
    // The spinner ends at its resting angle, so another restart would begin from the same place.
    EXPECT_NEAR(d.spinner->local_euler().z, 0.0f, 1e-3f);
    // The last step takes the total to 5.15 s, a little past the five the overlay lasts.
    d.w.g.seconds(1.05);
    EXPECT_NEAR(d.veil->alpha(), 0.0f, 1e-4f);
    EXPECT_TRUE(d.wallpaper_pnl->active_self());
    EXPECT_TRUE(d.dm->IsConnected) << "nothing is reset";
}

// Shutting down hides the desktop, e-mail and screen button and brings the movement controls back,
// all within the call. Only the start menu takes time to close.
TEST(DesktopShutDown, ClosesTheMenuAndGivesTheShopFloorBack) {
    Desktop d;
    d.power_on();
    // Both are switched on by hand, as hiding them would prove nothing if they were already
    // hidden.
    d.w.screen_btn->set_active(true);
    d.w.email->set_active(true);
    d.dm->_OnClickWindowBtn();
    d.w.g.seconds(0.5);
    GlobalValues::useRay = false;
    d.dm->_OnClickShutDownBtn();
    EXPECT_TRUE(GlobalValues::useRay);
    EXPECT_FALSE(d.w.desktop->active_self());
    EXPECT_FALSE(d.w.email->active_self());
    EXPECT_FALSE(d.w.screen_btn->active_self());
    EXPECT_TRUE(d.w.movement->active_self());
    // The menu's closing must run to its end even though the desktop above it is already inactive.
    d.w.g.seconds(0.5);
    EXPECT_FALSE(d.start_menu->active_self());
}

// An index of -1 toggles the remembered game, while 0 to 2 launch one and remember it. PrvIndx
// carries that memory from one call to the next.
TEST(DesktopMiniGames, MinusOneActsOnTheGameLaunchedLast) {
    Desktop d;
    d.power_on();
    auto game = [&](int i) { return d.games->child(std::size_t(i))->active_self(); };

    d.dm->_SelectGame(-1);  // before any launch: game 0
    EXPECT_TRUE(d.games->active_self());
    EXPECT_TRUE(game(0));
    // The same call now finds the game open and closes it, taking the holder down with it.
    d.dm->_SelectGame(-1);
    EXPECT_FALSE(d.games->active_self());
    EXPECT_FALSE(game(0));

    d.dm->_SelectGame(2);
    EXPECT_EQ(d.dm->PrvIndx, 2);
    EXPECT_TRUE(d.games->active_self());
    EXPECT_TRUE(game(2));
    // Must close game 2 and not game 0, which shows that the launch above replaced the remembered
    // index.
    d.dm->_SelectGame(-1);
    EXPECT_FALSE(d.games->active_self());
    EXPECT_FALSE(game(2));
    EXPECT_FALSE(game(0) || game(1));

    // A game the desktop does not have changes nothing.
    d.dm->_SelectGame(3);
    // Only -1 has the special meaning; other negative numbers are refused just like 3, the first
    // index past the last game.
    d.dm->_SelectGame(-7);
    EXPECT_EQ(d.dm->PrvIndx, 2);
    EXPECT_FALSE(d.games->active_self());
}

}  // namespace
}  // namespace vb::test
