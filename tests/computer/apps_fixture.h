/*
 * Builds the installer panel on top of the base desktop, hands its nodes to the desktop manager
 * and wires the buttons to the manager's handlers. A test first writes any saved flags into the
 * store, then powers on or opens the installer, and then presses buttons or calls handlers
 * directly. The handlers take no app number, so the pressed button travels through the event
 * system's selected element. Results are read back from the active flags, the overlay, the sound
 * count and the store.
 */
#pragma once
// The desktop's app installer on the desktop fixture: six apps with their desktop icons, the
// install and remove tabs with a card per app (the button under a node named after the app's
// index), the progress overlay, the scan sound and the screen tutorial's steps.
#include <string>
#include <vector>

#include "computer/desktop_fixture.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "ui/SoundManager.h"
#include "ui/UITutorialManager.h"

namespace vb::test {

// The base constructor runs first, so the world, the desktop node and the manager in dm exist
// before anything here is added.
struct AppInstaller : Desktop {
    static constexpr int kApps = 6;
    Node* app_pnl = nullptr;
    Node* install_tab = nullptr;
    Node* remove_tab = nullptr;
    Node* install_scroll = nullptr;
    Node* remove_scroll = nullptr;
    Node* install_list = nullptr;
    Node* remove_list = nullptr;
    Node* overlay = nullptr;
    Image* fill = nullptr;
    Image* fill_bg = nullptr;
    Image* overlay_icon = nullptr;
    TextLabel* title = nullptr;
    TextLabel* status = nullptr;
    std::vector<Node*> icons;
    std::vector<const Picture*> pictures;
    Node* steps = nullptr;  // the screen tutorial's steps

    AppInstaller() {
        World& world = *w.g.world;
        World::BuildScope build(world);
        Node& desk = *w.desktop;
        // Built at the small closed scale and inactive, which open_installer() undoes by hand
        // instead of going through the panel's toggle.
        app_pnl = &closed(desk.add_child("AppPnl"), false);
        Node& tabs = app_pnl->add_child("Tabs");
        install_tab = &tabs.add_child("OnClickInstallBtn");
        remove_tab = &tabs.add_child("OnClickUNInstallBtn");
        for (Node* tab : {install_tab, remove_tab}) {
            tab->add<Image>(Vec4(0.5f));
            tab->add<Button>();
        }
        install_scroll = &app_pnl->add_child("InstallScroll");
        remove_scroll = &app_pnl->add_child("UnInstallScroll");
        remove_scroll->set_active(false);
        install_list = &install_scroll->add_child("InstallList");
        remove_list = &remove_scroll->add_child("RemoveList");
        Node& shown_icons = desk.add_child("DesktopIcons");
        // The lists are filled in index order, so child i is the card of app i and also bears i as
        // its name. The accessors below rely on the position, while the handlers are given only a
        // button whose parent has that name.
        for (int i = 0; i < kApps; ++i) {
            pictures.push_back(&picture("AppIcon" + std::to_string(i)));
            Node& icon = shown_icons.add_child("App " + std::to_string(i));
            icon.add<Image>().set_picture(pictures.back());
            icons.push_back(&icon);
            install_list->add_child(std::to_string(i)).add_child("Install").add<Button>();
            remove_list->add_child(std::to_string(i)).add_child("Remove").add<Button>();
        }
        overlay = &app_pnl->add_child("InstallingLoadingPnl");
        Node& card = overlay->add_child("Card");
        fill = &card.add_child("FillImg").add<Image>();
        fill_bg = &card.add_child("FillBG").add<Image>();
        overlay_icon = &card.add_child("Icon").add<Image>();
        title = &card.add_child("Title").add<TextLabel>();
        status = &card.add_child("StatusTxt").add<TextLabel>();
        overlay->set_active(false);

        Node& tutorial = world.create_node("ScreenTutorial");
        steps = &tutorial.add_child("ScreenTut");
        // All ten steps start hidden, so tutorial_step() gives -1 until something shows one.
        for (int k = 0; k < 10; ++k) steps->add_child("Step " + std::to_string(k)).set_active(false);
        // Has to stay the last child, because tutorial_step() leaves the last child out of its
        // search.
        steps->add_child("Bg");
        steps->set_active(false);
        tutorial.add<UITutorialManager>().ScreenTut = steps;

        // These references must be set before power_on(), since the manager's start-up runs when
        // the desktop is first shown.
        dm->AppPnl = app_pnl;
        for (Node* icon : icons) dm->AppsList.emplace_back(icon);
        dm->InstallScroll = install_scroll;
        dm->UnInstallScroll = remove_scroll;
        dm->InstallList = install_list;
        dm->RemoveList = remove_list;
        dm->InstallingLoadingPnl = overlay;
        DesktopManager& d = *dm;
        // The lambdas refer to the manager itself and not to a local of this constructor, so they
        // stay usable after it returns.
        install_tab->get<Button>()->on_click().add(d, [&d] { d._OnClickInstallBtn(); });
        remove_tab->get<Button>()->on_click().add(d, [&d] { d._OnClickUNInstallBtn(); });
        // Every card gets the same handler with no index. What tells app 2 from app 4 is only
        // which button is selected at the click.
        for (int i = 0; i < kApps; ++i) {
            install_button(i)->get<Button>()->on_click().add(d, [&d] { d._Install(); });
            remove_button(i)->get<Button>()->on_click().add(d, [&d] { d._Remove(); });
        }
        SoundManager* sound = SoundManager::instance;
        // The node name is what scans() counts by, so the two strings must stay equal.
        auto& scan = sound->node().add_child("_Install_Remove_Scan").add<AudioSource>();
        scan.set_clip(make_clip("_Install_Remove_ScanSound"));
        sound->_Install_Remove_Scan = &scan;
    }

    Node* install_entry(int app) const { return install_list->child(std::size_t(app)); }
    Node* remove_entry(int app) const { return remove_list->child(std::size_t(app)); }
    Node* install_button(int app) const { return install_entry(app)->child(0); }
    Node* remove_button(int app) const { return remove_entry(app)->child(0); }
    std::string key(int app) const { return "Install" + std::to_string(app); }
    int scans() { return w.g.world->service<Audio>().null_backend().starts_of_source_named("_Install_Remove_Scan"); }
    // The screen tutorial step on show, or -1.
    int tutorial_step() const {
        // Stops one short of the end to skip the backdrop: with 11 children k runs from 0 to 9.
        // Adding 1 on the left, not subtracting on the right, keeps an empty node from wrapping
        // the unsigned count.
        for (std::size_t k = 0; k + 1 < steps->child_count(); ++k)
            if (steps->child(k)->active_self()) return int(k);
        return -1;
    }

    // Presses a control the way the event system does: it becomes the selected element.
    void press(Node* control) {
        // The selection must come before the click, because the handler runs inside the click.
        w.g.world->service<EventSystem>().set_selected(control);
        control->get<Button>()->click();
    }
    void open_installer() {
        // Powers on only if the desktop is still hidden, so flags meant to be seen at start-up
        // must be stored before this call.
        if (!w.desktop->active_self()) power_on();
        app_pnl->set_active(true);
        app_pnl->set_local_scale(Vec3(1.0f));
        w.g.frames(1);
    }
    // What the installer shows of app `app`: its install card, its remove card, its desktop icon.
    struct Shown {
        bool install, remove, icon;
        // Lets a test compare all three flags in one check, with the printer below showing both
        // sides when they differ.
        bool operator==(const Shown&) const = default;
    };
    Shown shown(int app) const {
        return {install_entry(app)->active_self(), remove_entry(app)->active_self(),
                icons[std::size_t(app)]->active_self()};
    }
};

// Lives in the same namespace as the struct so that the test library finds it. A fresh app prints
// as {install 1, remove 0, icon 0}.
inline std::ostream& operator<<(std::ostream& out, const AppInstaller::Shown& s) {
    return out << "{install " << s.install << ", remove " << s.remove << ", icon " << s.icon << "}";
}

}  // namespace vb::test
