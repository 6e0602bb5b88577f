// The desktop's app installer: the saved flags seeded at start-up, the lists and icons that show
// them, the install and remove presses with their 10 s overlay, the tabs, and presses that name
// no app.
#include <gtest/gtest.h>

#include <map>

#include "computer/apps_fixture.h"

namespace vb::test {
namespace {

using Shown = AppInstaller::Shown;
// The order is install card, remove card, desktop icon. The two cards exclude each other, and the
// icon goes with the remove card.
constexpr Shown kNotInstalled{true, false, false};
constexpr Shown kInstalled{false, true, true};

TEST(AppStart, SeedsOnlyMissingFlagsAndShowsWhatIsSaved) {
    struct Case {
        const char* what;
        // Holds only the flags present before start-up. An app left out is expected to be seeded
        // with 0.
        std::map<int, int> saved;
    };
    const Case cases[] = {
        {"first start", {}},
        {"one installed", {{2, 1}}},
        {"any value but 0 counts", {{0, 7}, {5, -1}}},
        {"removed again", {{3, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AppInstaller d;
        // Written before power_on(), because start-up is when missing flags are filled in and the
        // lists are first set.
        for (const auto& [app, value] : c.saved) d.w.g.store.set_int(d.key(app), value);
        d.power_on();
        for (int app = 0; app < AppInstaller::kApps; ++app) {
            SCOPED_TRACE(app);
            const auto saved = c.saved.find(app);
            // In the third case app 0 expects 7 and app 5 expects -1, both shown as installed,
            // while app 1 has no entry and expects 0.
            const int value = saved == c.saved.end() ? 0 : saved->second;
            // Checked apart from the value, since reading 0 alone could not tell a seeded flag
            // from an absent one.
            ASSERT_TRUE(d.w.g.store.has_key(d.key(app)));
            EXPECT_EQ(d.w.g.store.get_int(d.key(app)), value) << "a saved flag is never overwritten";
            EXPECT_EQ(d.shown(app), value != 0 ? kInstalled : kNotInstalled);
        }
        EXPECT_FALSE(d.w.g.store.has_key(d.key(AppInstaller::kApps))) << "only the apps there are";
    }
}

// The fixture gives the manager only the overlay node, so these references must come from the
// manager's own search beneath it, which has to work while the overlay is inactive.
TEST(AppStart, LooksUpTheOverlaysFiveElements) {
    AppInstaller d;
    d.power_on();
    EXPECT_EQ(d.dm->FillImg.get(), d.fill);
    EXPECT_EQ(d.dm->FillBG.get(), d.fill_bg);
    EXPECT_EQ(d.dm->Icon.get(), d.overlay_icon);
    EXPECT_EQ(d.dm->Title.get(), d.title);
    EXPECT_EQ(d.dm->StatusTxt.get(), d.status);
}

// Follows one install through its whole run. The flag, sound, texts and tutorial step change at
// the press, while the card and icon change only when the overlay closes.
TEST(AppInstall, SavesAtThePressAndShowsTheAppOnlyWhenTheIconHasFilled) {
    AppInstaller d;
    d.open_installer();
    // Read after opening, because powering on makes a click of its own.
    const int clicks = d.w.clicks();
    d.press(d.install_button(1));
    EXPECT_EQ(d.w.g.store.get_int(d.key(1)), 1) << "saved at once: quitting now keeps the app";
    EXPECT_EQ(d.dm->CurrentObjIndex, 1);
    EXPECT_EQ(d.w.clicks(), clicks + 1);
    EXPECT_EQ(d.scans(), 1);
    EXPECT_EQ(d.tutorial_step(), 4);
    EXPECT_TRUE(d.overlay->active_self());
    EXPECT_EQ(d.status->text(), "Installing...");
    EXPECT_EQ(d.title->text(), "App 1") << "the title is the name of the app's icon";
    for (Image* image : {d.fill, d.fill_bg, d.overlay_icon}) EXPECT_EQ(image->picture(), d.pictures[1]);
    EXPECT_FLOAT_EQ(d.fill->fill_amount(), 0.0f);

    d.w.g.seconds(5.0);
    EXPECT_GT(d.fill->fill_amount(), 0.0f);
    EXPECT_LT(d.fill->fill_amount(), 1.0f);
    EXPECT_EQ(d.shown(1), kNotInstalled) << "the lists wait for the overlay";
    // Brings the total to 9.9 s, just short of the end. The next 0.2 s passes the 10 s mark, so
    // the two checks pin the length from both sides.
    d.w.g.seconds(4.9);
    EXPECT_TRUE(d.overlay->active_self());
    d.w.g.seconds(0.2);
    EXPECT_FALSE(d.overlay->active_self());
    EXPECT_FLOAT_EQ(d.fill->fill_amount(), 1.0f);
    EXPECT_EQ(d.shown(1), kInstalled);
    EXPECT_EQ(d.tutorial_step(), 5);
    // The other five apps must be untouched, which would catch a refresh that shows every app as
    // installed.
    for (int app : {0, 2, 3, 4, 5}) EXPECT_EQ(d.shown(app), kNotInstalled) << app;
}

// The mirror image of an install: the fill runs from 1 down to 0, and the flag is cleared at the
// press while the icon stays until the end.
TEST(AppRemove, EmptiesTheIconFromFullAndTheIconLeavesAfterTenSeconds) {
    AppInstaller d;
    d.w.g.store.set_int(d.key(3), 1);
    d.open_installer();
    // The remove card counts as shown although its scroll is still hidden, because only the node's
    // own flag is read.
    ASSERT_EQ(d.shown(3), kInstalled);
    d.press(d.remove_tab);
    d.press(d.remove_button(3));
    EXPECT_EQ(d.w.g.store.get_int(d.key(3)), 0);
    EXPECT_EQ(d.status->text(), "Removing...");
    EXPECT_FLOAT_EQ(d.fill->fill_amount(), 1.0f);
    EXPECT_EQ(d.tutorial_step(), -1) << "removing is no tutorial step";
    d.w.g.seconds(5.0);
    EXPECT_LT(d.fill->fill_amount(), 1.0f);
    EXPECT_GT(d.fill->fill_amount(), 0.0f);
    EXPECT_EQ(d.shown(3), kInstalled);
    // 5.0 s and 5.1 s make 10.1 s, just past the end of the overlay.
    d.w.g.seconds(5.1);
    EXPECT_FLOAT_EQ(d.fill->fill_amount(), 0.0f);
    EXPECT_EQ(d.shown(3), kNotInstalled);
    EXPECT_FALSE(d.overlay->active_self());
}

// A removal with nothing to remove still plays the full overlay, and the flag and cards end as
// they began.
TEST(AppRemove, RemovingAnAppNeverInstalledLeavesItNotInstalled) {
    AppInstaller d;
    d.open_installer();
    // Its remove card is hidden: only a script's call with its button selected reaches it.
    d.w.g.world->service<EventSystem>().set_selected(d.remove_button(4));
    d.dm->_Remove();
    EXPECT_EQ(d.w.g.store.get_int(d.key(4)), 0);
    EXPECT_TRUE(d.overlay->active_self());
    d.w.g.seconds(10.1);
    EXPECT_EQ(d.shown(4), kNotInstalled);
    EXPECT_FALSE(d.overlay->active_self());
}

// App 0 is being installed while installs of app 2 and a removal of app 5 are tried. App 5 starts
// out installed so that a removal let through would show in its flag.
TEST(AppInstall, PressesWhileTheOverlayRunsAreIgnored) {
    AppInstaller d;
    d.w.g.store.set_int(d.key(5), 1);
    d.open_installer();
    d.press(d.install_button(0));
    d.w.g.seconds(3.0);
    // Taken after the accepted press, so any later difference would come from a press that should
    // have been ignored.
    const int clicks = d.w.clicks();
    d.press(d.install_button(2));
    EventSystem& events = d.w.g.world->service<EventSystem>();
    events.set_selected(d.remove_button(5));
    d.dm->_Remove();
    // The process calls are tried directly as well, so the refusal has to hold there and not only
    // in the button handlers.
    d.dm->_RemoveProcess();
    events.set_selected(d.install_button(2));
    d.dm->_InstallProcess();
    EXPECT_EQ(d.w.g.store.get_int(d.key(2)), 0);
    EXPECT_EQ(d.w.g.store.get_int(d.key(5)), 1);
    EXPECT_EQ(d.dm->CurrentObjIndex, 0);
    EXPECT_EQ(d.title->text(), "App 0");
    EXPECT_EQ(d.w.clicks(), clicks);
    EXPECT_EQ(d.scans(), 1);

    // 3.0 s and 7.1 s make 10.1 s from the first press. Had an ignored press restarted the
    // overlay, it would still be up here.
    d.w.g.seconds(7.1);  // the first install ends on its own time
    EXPECT_FALSE(d.overlay->active_self());
    EXPECT_EQ(d.shown(0), kInstalled);
    EXPECT_EQ(d.shown(2), kNotInstalled);
    EXPECT_EQ(d.shown(5), kInstalled);

    d.press(d.install_button(2));  // and the next press after it works
    EXPECT_EQ(d.w.g.store.get_int(d.key(2)), 1);
    EXPECT_EQ(d.dm->CurrentObjIndex, 2);
}

TEST(AppInstall, APressThatNamesNoAppChangesNothing) {
    struct Case {
        const char* what;
        const char* parent_name;  // the pressed control's parent; null: nothing selected
    };
    // The apps are 0 to 5, so 6 is the first number past them. The name 2x checks that a leading
    // digit is not enough to be taken for app 2.
    const Case cases[] = {
        {"nothing selected", nullptr}, {"a tab", "Tabs"}, {"beyond the apps", "6"}, {"negative", "-1"},
        {"not a number", "2x"},        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AppInstaller d;
        d.open_installer();
        // A valid index other than the first, so that a reset to 0 or to -1 would be noticed.
        d.dm->CurrentObjIndex = 3;
        Node* control = nullptr;
        if (c.parent_name) {
            // Built away from the installer's lists, so only the parent's name can decide what the
            // handlers make of it.
            control = &d.w.desktop->add_child(c.parent_name).add_child("Install");
            control->add<Button>();
        }
        d.w.g.world->service<EventSystem>().set_selected(control);
        // Called directly and not through press(), since the first case has no control to click.
        d.dm->_Install();
        d.dm->_Remove();
        EXPECT_EQ(d.dm->CurrentObjIndex, 3);
        EXPECT_FALSE(d.overlay->active_self());
        EXPECT_EQ(d.scans(), 0);
        // Runs one past the last app to cover the key a press on 6 might write. The default of -5
        // keeps an absent key from passing for an installed one.
        for (int app = 0; app <= AppInstaller::kApps; ++app) EXPECT_NE(d.w.g.store.get_int(d.key(app), -5), 1) << app;
    }
}

TEST(AppTabs, EachTabShowsItsListAndPressingOneTwiceKeepsIt) {
    AppInstaller d;
    d.open_installer();
    const int clicks = d.w.clicks();
    d.press(d.remove_tab);
    EXPECT_TRUE(d.remove_scroll->active_self());
    EXPECT_FALSE(d.install_scroll->active_self());
    // The manager remembers the tab pressed last.
    EXPECT_EQ(d.dm->btn.get(), d.remove_tab);
    // Both tabs were built at 0.5, so full white here shows that the press recoloured this one.
    EXPECT_EQ(d.remove_tab->get<Image>()->color(), Vec4(1.0f));
    EXPECT_EQ(d.install_tab->get<Image>()->color(), Vec4(0.5f)) << "the other tab's look is left alone";

    d.press(d.install_tab);
    d.press(d.install_tab);
    EXPECT_TRUE(d.install_scroll->active_self());
    EXPECT_FALSE(d.remove_scroll->active_self());
    EXPECT_EQ(d.dm->btn.get(), d.install_tab);
    // One press on the remove tab and two on the install tab. The repeated press changes nothing
    // on show but still clicks.
    EXPECT_EQ(d.w.clicks(), clicks + 3);
}

}  // namespace
}  // namespace vb::test
