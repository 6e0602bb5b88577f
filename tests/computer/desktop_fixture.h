/*
 * Puts a complete desktop and mail client together in memory, with every node a test needs kept as
 * a plain pointer. The constructor writes the mail file, builds the node tree and then connects
 * the two managers, but the desktop stays unpowered until power_on() or open_mail() shows it. That
 * gap is where a test stores preferences or replaces references that start-up will read. Saved
 * state goes through the workshop's preference store, and mail text through a folder owned by the
 * fixture.
 */
#pragma once
// The user PC's desktop and mail client on the workshop's small world: the wallpaper chooser
// with six thumbnails, the Wi-Fi panel, the start menu, the restart overlay, three mini-games,
// the e-mail panel with its labels, list and reading view, and a mail file in a scratch folder.
#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "../workshop/workshop_fixture.h"
#include "computer/DesktopManager.h"
#include "computer/Mail_Manager.h"
#include "core/GlobalValues.h"
#include "engine/core/assets.h"
#include "engine/scene3d/camera.h"
#include "engine/store/pref_store.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text_label.h"

namespace vb::test {

// Twelve well-formed mails: "Sender i", "Subject i", "Body i".
inline std::string good_mails(int count = 12) {
    std::string text = "[";
    for (int i = 0; i < count; ++i) {
        // The comma goes before every entry but the first, so a count of 0 gives an empty array
        // and a count of 1 has no stray comma.
        if (i) text += ",";
        const std::string n = std::to_string(i);
        text += "{\"Name\":\"Sender " + n + "\",\"Subject\":\"Subject " + n + "\",\"Description\":\"Body " + n + "\"}";
    }
    return text + "]";
}

// Owns one temporary directory: created with the object and deleted, contents included, when the
// object goes.
struct ScratchFolder {
    ScratchFolder() {
        // The process id keeps parallel test runs apart, and the serial keeps apart several
        // fixtures alive or built in turn within one process.
        static std::atomic<int> serial{0};
        path = std::filesystem::temp_directory_path() /
               ("vb-desktop-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        // With an error code the removal reports failure without throwing, as an exception must
        // not leave a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    void write(const std::string& name, const std::string& text) const {
        // Binary mode keeps the bytes exactly as given, and an existing file of that name is
        // replaced.
        std::ofstream(path / name, std::ios::binary) << text;
    }
    std::filesystem::path path;
};

// Node and component pointers here are non-owning views into the world held by w. They are null
// until the constructor fills them.
struct Desktop {
    Workshop w;
    ScratchFolder folder;
    DesktopManager* dm = nullptr;
    Mail_Manager* mm = nullptr;
    Image* background = nullptr;
    Node* wallpaper_pnl = nullptr;
    Node* thumbs = nullptr;
    std::vector<const Picture*> walls;
    const Picture* connect_sprite = nullptr;
    const Picture* disconnect_sprite = nullptr;
    const Picture* done_picture = nullptr;
    Node* wifi_pnl = nullptr;
    Image* wifi_icon = nullptr;
    TextLabel* description = nullptr;
    Node* connect_btn = nullptr;
    TextLabel* connect_txt = nullptr;
    Node* start_menu = nullptr;
    Node* restart = nullptr;
    Image* veil = nullptr;
    Node* spinner_group = nullptr;
    Node* spinner = nullptr;
    Node* mini_menu = nullptr;
    Node* games = nullptr;
    Node* shop = nullptr;
    Node* labels = nullptr;
    Node* list = nullptr;
    Node* view = nullptr;
    // The mail manager is given the addresses of these two templates, so a Desktop has to stay
    // where it was built.
    Template cell;
    Template notice;

    // `mails`: the mail file's text, or nothing for no file at all.
    explicit Desktop(std::optional<std::string> mails = good_mails()) {
        World& world = *w.g.world;
        world.add_service<EventSystem>();
        // The scratch folder is the only asset root, so the mail file found is the one this
        // fixture wrote, or none at all.
        world.add_service<Assets>(std::vector<std::filesystem::path>{folder.path});
        if (mails) folder.write("mails.json", *mails);
        World::BuildScope build(world);
        w.camera->add<Camera>();
        // Wall i goes on thumbnail i below, which lets tests compare the background with walls[i].
        for (int i = 0; i < 6; ++i) walls.push_back(&picture("Wall" + std::to_string(i)));
        // The sprite names what a press would do: connect_sprite is on show while disconnected,
        // and disconnect_sprite while connected.
        connect_sprite = &picture("WifiOff");
        disconnect_sprite = &picture("WifiOn");
        done_picture = &picture("Done");

        Node& desk = *w.desktop;
        background = &desk.add_child("Background").add<Image>();
        wallpaper_pnl = &closed(desk.add_child("wallpaperPnl"), false);
        thumbs = &wallpaper_pnl->add_child("Body").add_child("Gallery").add_child("Frame").add_child("Thumbnails");
        for (int i = 0; i < 6; ++i)
            thumbs->add_child(std::to_string(i)).add<Image>().set_picture(walls[std::size_t(i)]);

        // Closed by height alone, unlike the wallpaper panel, to match the toggle that opens it.
        wifi_pnl = &closed(desk.add_child("WIFIPnl"), true);
        Node& network = wifi_pnl->add_child("Card").add_child("Network");
        description = &network.add_child("DescriptionTxt").add<TextLabel>("Secured");
        connect_btn = &network.add_child("ConnectBtn");
        connect_btn->add<Image>();
        connect_txt = &connect_btn->add_child("Label").add<TextLabel>("Connect");
        wifi_icon = &desk.add_child("WIFIBtn").add<Image>();
        wifi_icon->set_picture(connect_sprite);

        start_menu = &closed(desk.add_child("startBtnPnl"), true);
        restart = &desk.add_child("RestartPnl");
        // Starts fully transparent, so the restart's fade is visible as a rise in alpha.
        veil = &restart->add<Image>(Vec4(0.0f));
        spinner_group = &restart->add_child("Spinning");
        spinner = &spinner_group->add_child("Spinner");
        spinner_group->set_active(false);

        mini_menu = &closed(desk.add_child("miniGamePanl"), false);
        games = &desk.add_child("MiniGame");
        // Both the holder and the games in it start inactive, so a launch has to activate the two
        // levels.
        for (int i = 0; i < 3; ++i) games->add_child("Game " + std::to_string(i)).set_active(false);
        games->set_active(false);
        shop = &closed(desk.add_child("shopPanl"), false);

        // The e-mail panel is the workshop's own node and not a child added here. This only closes
        // it and fills it.
        Node& email = closed(*w.email, false);
        labels = &email.add_child("MailLabels");
        for (int i = 0; i < 3; ++i) {
            Node& tab = labels->add_child(std::to_string(i));
            // Label 0 starts out looking selected, with an opaque background and a white caption.
            // The others are transparent with the manager's ordinary text colour.
            tab.add<Image>(i == 0 ? Vec4(1.0f) : Vec4(0.0f));
            tab.add_child("Caption").add<TextLabel>().set_color(i == 0 ? Vec4(1.0f) : Mail_Manager::kLabelText);
        }
        list = &email.add_child("MailPanel");
        view = &email.add_child("Mail");
        view->add_child("MailText").add<TextLabel>();
        view->set_active(false);
        // The factory runs for each row wanted, in the world passed to it. The child order
        // matters: marker() takes the row's third child.
        cell = Template{"MailCell", [](World& tw) -> Node& {
                            Node& row = tw.create_node("MailCell");
                            row.add<Image>();
                            row.add<Button>();
                            row.add_child("Sender").add<TextLabel>();
                            row.add_child("Subject").add<TextLabel>();
                            row.add_child("Marker").add<Image>();
                            return row;
                        }};
        // The node name is how rows() and shown_rows() tell this line from mails, and its first
        // child must be the text that notice_text() reads.
        notice = Template{"MailFileNotice", [](World& tw) -> Node& {
                              Node& line = tw.create_node("MailFileNotice");
                              line.add_child("Text").add<TextLabel>();
                              return line;
                          }};

        // Added before the desktop manager, which is given a reference to it below.
        mm = &email.add<Mail_Manager>();
        mm->MailLabels = labels;
        mm->MailPanel = list;
        mm->MailCell = &cell;
        mm->MailFileNotice = &notice;
        mm->Mail = view;
        mm->DoneMail = done_picture;

        dm = &desk.add<DesktopManager>();
        dm->wallpaperPnl = wallpaper_pnl;
        dm->startBtnPnl = start_menu;
        dm->RestartPnl = restart;
        dm->miniGamePanl = mini_menu;
        dm->MiniGame = games;
        dm->WIFIPnl = wifi_pnl;
        dm->WIFIBtn = wifi_icon;
        dm->ConnectSprite = connect_sprite;
        dm->DisconnectSprite = disconnect_sprite;
        dm->EmailPnl = &email;
        dm->MM = mm;
        dm->shopPanl = shop;
    }

    // Makes a one-pixel opaque picture. Tests compare pictures by address, so the content need not
    // differ between names.
    const Picture& picture(const std::string& name) {
        Picture p;
        p.name = name;
        p.width = p.height = 1;
        p.rgba = {255, 255, 255, 255};
        return w.g.world->pictures().add(std::move(p));
    }

    // Closed as a toggle leaves a panel: inactive, at its closed scale.
    static Node& closed(Node& panel, bool vertical) {
        // A vertical panel loses only its height and keeps x and z at 1, while any other panel
        // shrinks on all axes to the manager's closed scale.
        panel.set_local_scale(vertical ? Vec3(1.0f, 0.0f, 1.0f) : Vec3(DesktopManager::kClosedScale));
        panel.set_active(false);
        return panel;
    }

    // The desktop comes up as the screen button brings it: its start-up runs now.
    void power_on() {
        w.desktop->set_active(true);
        w.g.frames(1);
    }
    // The mail client builds its list when its panel first shows.
    void open_mail() {
        if (!w.desktop->active_self()) power_on();
        // Shows the panel directly at full size, without the e-mail button, so neither its toggle
        // animation nor its label choice takes part.
        w.email->set_active(true);
        w.email->set_local_scale(Vec3(1.0f));
        w.g.frames(1);
    }
    // Mail 3 is stored under TaskComplete3. Only the store is written; rows already built are not
    // touched here.
    void set_done(int mail) { w.g.store.set_int("TaskComplete" + std::to_string(mail), 1); }

    // Rows are looked up by name, which is the mail's number as text, and not by their place in
    // the list.
    Node* row(int mail) const { return list->find(std::to_string(mail)); }
    int rows() const {
        int n = 0;
        // The comparison adds 1 for a mail row and 0 for the notice line, so hidden rows count
        // too.
        for (std::size_t i = 0; i < list->child_count(); ++i) n += list->child(i)->name() != "MailFileNotice";
        return n;
    }
    int shown_rows() const {
        int n = 0;
        for (std::size_t i = 0; i < list->child_count(); ++i)
            n += list->child(i)->name() != "MailFileNotice" && list->child(i)->active_self();
        return n;
    }
    Node* notice_line() const { return list->find("MailFileNotice"); }
    std::string notice_text() const {
        Node* n = notice_line();
        // Without a notice line the result is an empty string, so tests can compare the text
        // without checking for the node first.
        return n ? n->child(0)->get<TextLabel>()->text() : std::string();
    }
    static bool interactable(const Node* row) { return row->get<Button>()->interactable(); }
    static Image& marker(const Node* row) { return *row->child(2)->get<Image>(); }
    // Presses a row's button the way the event system does: it becomes the selected element.
    void press_row(int mail) {
        // The row must exist, as it is used unchecked. It is selected before the click so that a
        // handler can ask which row was pressed.
        Node* r = row(mail);
        w.g.world->service<EventSystem>().set_selected(r);
        r->get<Button>()->click();
    }
};

}  // namespace vb::test
