// The user PC's apps, laid out like the rest of the desktop: the installer window with its two
// tabs of app cards and the progress overlay over them, the icons of the installed apps on the
// wallpaper, the work application each icon opens, and the daily missions window. Node names
// follow the fields they are wired into and the operations they call.
#include "scenes/game_scene/apps_screen.h"

#include <array>
#include <functional>
#include <string>

#include "computer/AppWorkController.h"
#include "computer/ApplicationWork.h"
#include "computer/DesktopManager.h"
#include "computer/Missions.h"
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "scenes/game_scene/pictures.h"
#include "scenes/ui_kit.h"

namespace vb::game {
namespace {

using namespace ui_kit;
using namespace style::desktop;
using style::kClear;

// The apps the shop PC can install; app i's desktop icon opens work application i.
struct App {
    // Titles must differ from one another and from "MissionsBtn": add_apps finds each desktop icon
    // by this name among the children of DesktopIcons.
    const char* title;  // a product's name, never translated; also the name of its desktop icon
    // The name the picture was registered under in draw_app_pictures. The two spellings must
    // match, because cards, windows and desktop icons all fetch the picture by it.
    const char* icon;
    TextId about;
    const char* size;
    TextId heading;  // while its work runs
    TextId done;     // under "Completed!"
    FileRange files;
};

// The position in this table is the app's number everywhere: card i in both lists, window i under
// appsPnl, entry i of AppsList and the argument of _OnClickApp. The loops below all follow this
// order, so a new row gets its cards, window and icon without further wiring.
constexpr App kApps[] = {
    {"Antivirus",
     "AntivirusIcon",
     TextId{"apps.antivirus.about"},
     "24 MB",
     TextId{"apps.antivirus.heading"},
     TextId{"apps.antivirus.done"},
     {0, 48213}},
    {"Disk Cleanup",
     "DiskCleanupIcon",
     TextId{"apps.cleanup.about"},
     "6 MB",
     TextId{"apps.cleanup.heading"},
     TextId{"apps.cleanup.done"},
     {0, 6532}},
    {"Backup",
     "BackupIcon",
     TextId{"apps.backup.about"},
     "18 MB",
     TextId{"apps.backup.heading"},
     TextId{"apps.backup.done"},
     {0, 12480}},
    {"Defragmenter",
     "DefragmenterIcon",
     TextId{"apps.defrag.about"},
     "9 MB",
     TextId{"apps.defrag.heading"},
     TextId{"apps.defrag.done"},
     {2048, 31775}},
    {"Driver Update",
     "DriverUpdateIcon",
     TextId{"apps.drivers.about"},
     "12 MB",
     TextId{"apps.drivers.heading"},
     TextId{"apps.drivers.done"},
     {0, 214}},
    {"Speed Boost",
     "SpeedBoostIcon",
     TextId{"apps.speed.about"},
     "4 MB",
     TextId{"apps.speed.heading"},
     TextId{"apps.speed.done"},
     {0, 1536}},
};
constexpr int kAppCount = int(std::size(kApps));

// Puts the shown children of its node one after the other on a grid, `per_line` to a row (or to
// a column), so that a hidden entry leaves no gap; while none is shown, `empty_note` is.
class GridLayout : public Behaviour {
public:
    Vec2 origin{0.0f};
    // Measured from the start of one cell to the start of the next, so it includes the gap as well
    // as the entry's own size.
    Vec2 pitch{100.0f};
    // At least 1, since the layout divides by it.
    int per_line = 1;
    bool column_major = false;
    Ref<Node> empty_note;

protected:
    // Positions are worked out afresh on each call, so an entry shown or hidden by any code closes
    // or opens its gap without having to tell the grid.
    void on_after_frame() override {
        int placed = 0;
        for (std::size_t i = 0; i < node().child_count(); ++i) {
            Node& child = *node().child(i);
            auto* rect = child.get<UiRect>();
            // The child's own active flag counts, not its parent's. A skipped child keeps its old
            // position and uses up no cell.
            if (!rect || !child.active_self()) continue;
            // The remainder runs along a line, the quotient counts full lines. On the desktop,
            // with 5 to a column, the seventh shown icon has placed = 6, so along = 1 and across =
            // 1. Its cell is {1, 1} and its position {20 + 112, -14 - 100} = {132, -114}.
            const float along = float(placed % per_line), across = float(placed / per_line);
            const Vec2 cell = column_major ? Vec2{across, along} : Vec2{along, across};
            // Y grows upwards here, so later rows are reached by subtracting.
            rect->set_anchored_position({origin.x + cell.x * pitch.x, origin.y - cell.y * pitch.y});
            ++placed;
        }
        // The note is optional; the desktop and mission grids leave it unset.
        if (Node* note = empty_note.get()) note->set_active(placed == 0);
    }
};

GridLayout& grid(Node& node, Vec2 origin, Vec2 pitch, int per_line, bool column_major = false) {
    auto& g = node.add<GridLayout>();
    g.origin = origin;
    g.pitch = pitch;
    g.per_line = per_line;
    g.column_major = column_major;
    return g;
}

// ---- The installer --------------------------------------------------------------------------

constexpr Vec2 kEntrySize{404.0f, 88.0f};

// App i's card in a tab: its button, under the node named i, calls `operation`.
void app_entry(World& world, Node& list, int i, const char* operation, TextId caption, Vec4 colour) {
    const App& app = kApps[i];
    // The zero position is only a start value: the list's GridLayout moves the card to its cell.
    Node& entry = element(world, list, std::to_string(i), kTopLeft, {0.0f, 0.0f}, kEntrySize);
    panel(world, entry, kCard, kCardRadius).set_raycast_target(false);
    picture_at(world, entry, "Icon", app.icon, kLeft, {14.0f, 0.0f}, 64.0f);
    text_at(world, entry, "Title", app.title, kTopLeft, {90.0f, -10.0f}, {190.0f, 28.0f}, 21.0f, kInk, TextAlign::Left)
        .set_style(kTextBold);
    text_at(world, entry, "About", app.about, kTopLeft, {90.0f, -38.0f}, {178.0f, 44.0f}, 15.0f, kSoft,
            TextAlign::TopLeft);
    text_at(world, entry, "Size", app.size, kTopLeft, {292.0f, -12.0f}, {98.0f, 22.0f}, 14.0f, kSoft, TextAlign::Right);
    // `operation` also becomes the button's node name, by which add_apps finds it to attach the
    // click, so it has to stay "Install" or "Remove".
    button(world, entry, operation, kRight, {-14.0f, -14.0f}, {104.0f, 40.0f}, colour, caption, 21.0f, style::kWhite,
           style::kBoldButton);
}

Node& app_tab(World& world, Node& tabs, const char* name, TextId caption, float x, bool selected) {
    // These caption colours are the starting state of what tab_look sets later; change both
    // together.
    return pill_tab(world, tabs, name, kLeft, {x, 0.0f}, {170.0f, 44.0f}, caption, 21.0f,
                    selected ? style::kWhite : kInk, selected);
}

Node& app_tab_content(World& world, Node& parent, const char* name, const char* list_name, TextId empty_text) {
    Node& scroll = element(world, parent, name, kTop, {0.0f, -58.0f}, {832.0f, 292.0f});
    // The note is a sibling of the list, not a child. Inside the list it would be counted as an
    // entry and the grid would never be empty while it showed.
    TextLabel& note = text_at(world, scroll, "Empty", empty_text, kCentre, {0.0f, 0.0f}, {700.0f, 60.0f}, 21.0f, kSoft);
    Node& list = stretched(world, scroll, list_name);
    // Two cards and one gap fill the width exactly: 404 + 24 + 404 = 832. Six cards make three
    // rows, 3 * 98 - 10 = 284 high, which fits the 292 of the scroll node.
    grid(list, {0.0f, 0.0f}, {kEntrySize.x + 24.0f, kEntrySize.y + 10.0f}, 2).empty_note = &note.node();
    return list;
}

// Over the whole body while an app installs or is removed, so that nothing under it takes a
// press. The card's first five children are looked up by place.
void build_loading_overlay(World& world, Node& parent) {
    Node& overlay = stretched(world, parent, "InstallingLoadingPnl");
    // Unlike the card's images, the veil stays a raycast target; it is what stops the presses.
    overlay.add<Image>(kBusyVeil);
    Node& card = element(world, overlay, "Card", kCentre, {0.0f, 0.0f}, {430.0f, 300.0f});
    panel(world, card, Vec4(1.0f), 16).set_raycast_target(false);
    // Places in the card: FillImg 0, FillBG 1, Icon 2, Title 3, StatusTxt 4. Anything new has to
    // be added after these.
    Node& fill = element(world, card, "FillImg", kTop, {0.0f, -72.0f}, {140.0f, 140.0f});
    auto& fill_img = fill.add<Image>(Vec4(1.0f));
    fill_img.set_fill_method(FillMethod::Vertical);
    fill_img.set_raycast_target(false);
    // Drawn over the fill: a pale ghost of the icon, so the empty part still shows its shape.
    Node& ghost = element(world, card, "FillBG", kTop, {0.0f, -72.0f}, {140.0f, 140.0f});
    // Same anchor, offset and size as FillImg, so that the two shapes coincide; move or resize
    // them together.
    ghost.add<Image>(kGhost).set_raycast_target(false);
    picture_at(world, card, "Icon", "AppsIcon", kTopLeft, {18.0f, -16.0f}, 40.0f);
    text_at(world, card, "Title", "", kTopLeft, {68.0f, -18.0f}, {340.0f, 36.0f}, 25.0f, kInk, TextAlign::Left)
        .set_style(kTextBold);
    text_at(world, card, "StatusTxt", "", kBottom, {0.0f, 22.0f}, {390.0f, 32.0f}, 21.0f, kSoft);
    overlay.set_active(false);
}

void build_installer(World& world, Node& windows) {
    Node& w = window(world, windows, "AppPnl", TextId{"apps.title"}, "AppsIcon", {860.0f, 430.0f});
    w.set_local_scale(Vec3(DesktopManager::kClosedScale));  // closed as the scale toggle leaves it
    Node& b = body(w);
    Node& tabs = element(world, b, "Tabs", kTop, {0.0f, 0.0f}, {832.0f, 48.0f});
    app_tab(world, tabs, "OnClickInstallBtn", TextId{"apps.install"}, 0.0f, true);
    app_tab(world, tabs, "OnClickUNInstallBtn", TextId{"apps.remove"}, 182.0f, false);
    text_at(world, tabs, "Hint", TextId{"apps.hint"}, kRight, {0.0f, 0.0f}, {420.0f, 40.0f}, 16.0f, kSoft,
            TextAlign::Right);

    Node& install = app_tab_content(world, b, "InstallScroll", "InstallList", TextId{"apps.all_installed"});
    Node& remove = app_tab_content(world, b, "UnInstallScroll", "RemoveList", TextId{"apps.none_installed"});
    // Both lists get a card for every app, which keeps child i equal to app i in each. Cards that
    // do not apply are meant to be hidden, not deleted, and the grid closes the gaps.
    for (int i = 0; i < kAppCount; ++i) {
        app_entry(world, install, i, "Install", TextId{"apps.install"}, kBlue);
        app_entry(world, remove, i, "Remove", TextId{"apps.remove"}, kRed);
    }
    // The list's parent is the scroll node. Hiding it leaves the install page open, in step with
    // the tab built as selected above.
    remove.parent()->set_active(false);
    // Built last, so that the overlay is the body's last child and lies over the tabs and both
    // pages.
    build_loading_overlay(world, b);
}

// ---- Work applications ------------------------------------------------------------------------

Node& counter_card(World& world, Node& parent, std::string name, float x, float width) {
    // The "Card" prefix keeps the names apart: add_apps searches for "Files" and needs the label,
    // not the card around it. The name is read here before it is moved into the label below.
    Node& card = element(world, parent, "Card" + name, kTopLeft, {x, -176.0f}, {width, 64.0f});
    panel(world, card, kCard, kCardRadius).set_raycast_target(false);
    text_at(world, card, std::move(name), "", kCentre, {0.0f, 0.0f}, {width - 12.0f, 40.0f}, 22.0f, kInk)
        .set_style(kTextBold);
    return card;
}

// Body: the counters (0), the completion page (1) and the heading over both (2).
void build_work_window(World& world, Node& parent, int i) {
    const App& app = kApps[i];
    // Each window is shifted so that several open ones do not cover each other fully: app 0 sits
    // at x = -60, 40 above kWindowY, and app 5 at x = 60, 40 below it.
    const Vec2 at{-60.0f + float(i) * 24.0f, kWindowY + 40.0f - float(i) * 16.0f};
    Node& w = window(world, parent, std::to_string(i), app.title, app.icon, {680.0f, 350.0f}, at);
    Node& b = body(w);
    const float width = b.get<UiRect>()->size_delta().x;

    Node& detail = stretched(world, b, "Detail");
    picture_at(world, detail, "AppIcon", app.icon, kTopLeft, {8.0f, -62.0f}, 96.0f);
    Node& track = element(world, detail, "Bar", kTopLeft, {124.0f, -84.0f}, {400.0f, 28.0f});
    panel(world, track, kTrack, 14).set_raycast_target(false);
    Node& fill = stretched(world, track, "FillImg");
    panel(world, fill, kBlue, 14).set_raycast_target(false);
    fill.get<Image>()->set_fill_amount(0.0f);
    text_at(world, detail, "Percent", "0 %", kTopLeft, {536.0f, -80.0f}, {100.0f, 36.0f}, 24.0f, kInk, TextAlign::Left)
        .set_style(kTextBold);
    text_at(world, detail, "Note", app.about, kTopLeft, {124.0f, -122.0f}, {500.0f, 28.0f}, 17.0f, kSoft,
            TextAlign::Left);
    // Three cards and two gaps of 14 fill the body. With a width of 628 each card would be 200
    // wide, starting at 0, 214 and 428.
    const float card = (width - 2.0f * 14.0f) / 3.0f;
    counter_card(world, detail, "Files", 0.0f, card);
    counter_card(world, detail, "Minutes", card + 14.0f, card);
    counter_card(world, detail, "Seconds", 2.0f * (card + 14.0f), card);

    Node& done_page = stretched(world, b, "Completion");
    picture_at(world, done_page, "WorkDoneMark", "WorkDone", kTop, {0.0f, -50.0f}, 104.0f);
    text_at(world, done_page, "Note", app.done, kTop, {0.0f, -160.0f}, {600.0f, 30.0f}, 19.0f, kSoft);
    Node& done = button(world, done_page, "DoneBtn", kBottom, {0.0f, 6.0f}, {200.0f, 52.0f}, kGreen,
                        TextId{"work.done"}, 21.0f, style::kWhite, style::kBoldButton);
    // Scaled to nothing, so showing the completion page does not yet show the button; it has to be
    // scaled up separately.
    done.set_local_scale(Vec3(0.0f));
    done_page.set_active(false);

    text_at(world, b, "Heading", app.heading, kTop, {0.0f, -4.0f}, {width, 40.0f}, 26.0f, kInk).set_style(kTextBold);
}

// ---- Missions ---------------------------------------------------------------------------------

constexpr Vec2 kMissionRowSize{676.0f, 60.0f};

// A mission row: the task (0), the bar with its fill (1), the reward (2), then a badge.
Node& build_mission_cell(World& world) {
    // Made without a parent, since it is the template for the rows and not a row itself. That is
    // why it gets its UiRect by hand.
    Node& row = world.create_node("MissionCell");
    row.add<UiRect>().place(kTopLeft, {0.0f, 0.0f}, kMissionRowSize);
    panel(world, row, kCard, kCardRadius).set_raycast_target(false);
    text_at(world, row, "Task", "", kTopLeft, {64.0f, -6.0f}, {420.0f, 28.0f}, 19.0f, kInk, TextAlign::Left)
        .set_style(kTextBold);
    // The bar is created between the task and the reward, although it stands at the far right, to
    // keep its place as child 1.
    Node& bar = element(world, row, "Bar", kRight, {-16.0f, 0.0f}, {170.0f, 18.0f});
    panel(world, bar, kTrack, 9).set_raycast_target(false);
    Node& fill = stretched(world, bar, "Fill");
    panel(world, fill, kOrange, 9).set_raycast_target(false);
    text_at(world, row, "Reward", "", kTopLeft, {64.0f, -32.0f}, {380.0f, 24.0f}, 16.0f, kSoft, TextAlign::Left);
    picture_at(world, row, "Badge", "MissionsIcon", kLeft, {12.0f, 0.0f}, 40.0f);
    return row;
}

void build_missions_window(World& world, Node& windows) {
    Node& w = window(world, windows, "Missions", TextId{"missions.title"}, "MissionsIcon", {720.0f, 420.0f});
    w.set_local_scale(Vec3(DesktopManager::kClosedScale));
    Node& rows = stretched(world, body(w), "MissionPnl");
    // With one row to a line the column is always 0, so the horizontal pitch plays no part. Rows
    // are 60 + 8 = 68 apart.
    grid(rows, {0.0f, 0.0f}, {0.0f, kMissionRowSize.y + 8.0f}, 1);
    // Registered here so that add_apps can find it by the same name. The builder uses the world it
    // is handed instead of capturing this one.
    world.templates().add({"MissionCell", [](World& tw) -> Node& { return build_mission_cell(tw); }});
    // The 9 is the corner radius of both panels in build_mission_cell and has to follow them.
    rounded_corner_picture(world, 9);  // the rows' bars, made now so that they go up with the first frame
}

// ---- Desktop icons ----------------------------------------------------------------------------

void desktop_icon(World& world, Node& icons, const std::string& name, const char* picture, LabelText caption) {
    Node& icon = element(world, icons, name, kTopLeft, {0.0f, 0.0f}, {64.0f, 64.0f});
    // The picture is looked up by name at once, so draw_app_pictures must have run before.
    icon.add<Image>(Vec4(1.0f)).set_picture(world.pictures().find(picture));
    icon.add<Button>();
    Node& plate = element(world, icon, "Caption", kBottom, {0.0f, -30.0f}, {104.0f, 24.0f});
    panel(world, plate, kIconPlate, 8).set_raycast_target(false);
    Node& text = stretched(world, plate, "Label", 2.0f);
    label(text, caption, 15.0f, Vec4(1.0f));
}

void build_desktop_icons(World& world, Node& desktop) {
    Node& icons = stretched(world, desktop, "DesktopIcons");
    icons.set_sibling_index(1);  // over the wallpaper, under every window
    // Five icons to a column, filled downwards. The missions icon is built first and takes the top
    // left cell; the installed apps follow in table order.
    grid(icons, {20.0f, -14.0f}, {112.0f, 100.0f}, 5, true);
    desktop_icon(world, icons, "MissionsBtn", "MissionsIcon", TextId{"missions.icon"});
    for (const App& app : kApps) desktop_icon(world, icons, app.title, app.icon, app.title);
}

using ui_kit::on_click;

// Brings a window in front of its siblings.
void raise(Node* window) {
    // The last sibling is drawn on top. The count includes the window itself, so the last index is
    // one less. A null or parentless window is left alone.
    if (window && window->parent()) window->set_sibling_index(int(window->parent()->child_count()) - 1);
}

// The pressed tab is white (the desktop's own tab switch), the other one clear.
void tab_look(Node* pressed, Node* other) {
    // A null tab is allowed, but a tab that is given needs a "Caption" node with a TextLabel.
    auto caption = [](Node* tab) { return tab ? tab->find_deep("Caption")->get<TextLabel>() : nullptr; };
    if (TextLabel* l = caption(pressed)) l->set_color(Vec4(1.0f));
    if (TextLabel* l = caption(other)) l->set_color(kInk);
    if (Image* pill = other ? other->get<Image>() : nullptr) pill->set_color(kClear);
}

}  // namespace

void build_apps_screen(World& world, Node& desktop, Node& windows) {
    // Comes first, because the windows and icons below look their pictures up by name.
    draw_app_pictures(world);
    build_installer(world, windows);
    Node& work = stretched(world, windows, "appsPnl");
    // Only app windows may go under appsPnl: add_apps takes its child i for app i.
    for (int i = 0; i < kAppCount; ++i) build_work_window(world, work, i);
    build_missions_window(world, windows);
    build_desktop_icons(world, desktop);
}

// Needs build_apps_screen to have run and d.AppPnl to be set. Call it once: a second call would
// append to AppsList again and add the components twice.
void add_apps(World& world, Node& desktop, DesktopManager& d) {
    Node& installer = *d.AppPnl;
    auto find = [&installer](std::string_view name) { return installer.find_deep(name); };
    d.InstallScroll = find("InstallScroll");
    d.UnInstallScroll = find("UnInstallScroll");
    d.InstallList = find("InstallList");
    d.RemoveList = find("RemoveList");
    d.InstallingLoadingPnl = find("InstallingLoadingPnl");
    Node& icons = *desktop.find("DesktopIcons");
    // Found by title and not by index, since the missions icon is child 0 of the same node.
    for (const App& app : kApps) d.AppsList.push_back(icons.find(app.title));

    Node* install_tab = find("OnClickInstallBtn");
    Node* remove_tab = find("OnClickUNInstallBtn");
    on_click(install_tab, d, [&d, install_tab, remove_tab] {
        // The desktop's own switch goes first, so the colours tab_look sets afterwards are the
        // ones that stay.
        d._OnClickInstallBtn();
        tab_look(install_tab, remove_tab);
    });
    on_click(remove_tab, d, [&d, install_tab, remove_tab] {
        d._OnClickUNInstallBtn();
        tab_look(remove_tab, install_tab);
    });
    for (int i = 0; i < kAppCount; ++i) {
        const auto entry = std::size_t(i);
        // No app number is passed here, unlike _OnClickApp(i) below.
        on_click(d.InstallList->child(entry)->find("Install"), d, [&d] { d._Install(); });
        on_click(d.RemoveList->child(entry)->find("Remove"), d, [&d] { d._Remove(); });
    }

    // Work applications: desktop icon i opens window i of appsPnl.
    Node& work = *desktop.find_deep("appsPnl");
    auto& controller = work.add<AppWorkController>();
    for (int i = 0; i < kAppCount; ++i) {
        const App& info = kApps[i];
        // Child i is app i only until the first click: raise reorders these windows afterwards.
        // The handlers therefore keep references taken now and must not look a window up by index
        // later.
        Node& w = *work.child(std::size_t(i));
        Node& pages = body(w);
        auto& app = w.add<ApplicationWork>();
        // Searched from this window's own body, because the other work windows and the installer's
        // overlay have a FillImg too.
        app.FillImg = pages.find_deep("FillImg")->get<Image>();
        // The order is the order of the statusTxt slots, and this list must have at least as many
        // names as there are slots.
        const char* counters[] = {"Heading", "Files", "Minutes", "Seconds", "Percent"};
        for (std::size_t k = 0; k < app.statusTxt.size(); ++k)
            app.statusTxt[k] = pages.find_deep(counters[k])->get<TextLabel>();
        app.Range = info.files;
        app.DoneBtn = pages.find_deep("DoneBtn");
        // The id of the heading is passed on, not its translated text.
        app.Str = info.heading.id;
        controller.appsPnl.push_back(&app);

        on_click(app.DoneBtn.get(), app, [&app] { app.OnComplete(); });
        on_click(w.find("TitleBar/Close"), app, [&app] { app.ClosePnl(); });
        const Ref<Node> window(&w), all(&work);
        // Both raises are needed. The first brings the shared appsPnl over the installer and
        // missions windows, the second brings this window over the other work windows.
        on_click(icons.find(info.title), controller, [&controller, i, window, all] {
            controller._OnClickApp(i);
            raise(all.get());
            raise(window.get());
        });
    }

    // Missions: a desktop icon, toggled like the taskbar's windows.
    Node& missions_window = *desktop.find_deep("Missions");
    auto& missions = missions_window.add<Missions>();
    missions.MissionPnl = missions_window.find_deep("MissionPnl");
    // The template must already be registered, which build_missions_window does.
    missions.Cell = world.templates().find("MissionCell");
    const Ref<Node> shown(&missions_window);
    on_click(icons.find("MissionsBtn"), d, [&d, shown] {
        // The same call opens and closes the window. On a closing press the raise changes nothing
        // but the sibling order.
        d._Scale(shown.get());
        raise(shown.get());
    });
    on_click(missions_window.find("TitleBar/Close"), d, [&d, shown] { d._Scale(shown.get()); });
}

}  // namespace vb::game
