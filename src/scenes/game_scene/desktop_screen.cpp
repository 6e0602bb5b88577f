// The shop computer's desktop, laid out like a small desktop OS: a wallpaper, a taskbar with
// the start button, the app buttons, Wi-Fi and the clock, and the windows the buttons open.
// Node names follow the fields they are wired into and the operations they call, so scripts
// and the wiring below find them.
#include "scenes/game_scene/desktop_screen.h"

#include <algorithm>
#include <functional>
#include <string>

#include "computer/DesktopManager.h"
#include "computer/Mail_Manager.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_rect.h"
#include "scenes/game_scene/apps_screen.h"
#include "scenes/game_scene/game_scene.h"
#include "scenes/game_scene/minigame_panels.h"
#include "scenes/game_scene/pictures.h"
#include "scenes/ui_kit.h"

namespace vb::game {
namespace {

using namespace ui_kit;
using namespace style::desktop;

constexpr float kTaskbarHeight = 60.0f;
constexpr float kMailRowHeight = 62.0f;
constexpr float kMailRowGap = 6.0f;
constexpr int kWallpaperColumns = 4;
// The desktop keeps clear of the ad banner's strip at the bottom of the screen, and its windows
// of the instruction panel's strip at the top.
constexpr float kBannerStrip = 100.0f;
constexpr float kScreenMargin = 40.0f;

// Shows the balance the dollar bar shows, while the desktop covers the bar: copied, never
// worked out again, so the two cannot disagree.
class BalanceMirror : public Behaviour {
public:
    Ref<TextLabel> source;
    Ref<TextLabel> shown;

protected:
    void on_after_frame() override {
        const TextLabel* from = source.get();
        TextLabel* to = shown.get();
        if (from && to && to->text() != from->text()) to->set_text(from->text());
    }
};

// Stacks the shown children of its node from the top, one under the other, and sizes its
// rectangle to hold them: the mail list, whose rows the labels show and hide.
class StackLayout : public Behaviour {
public:
    // Space between two shown rows; none is counted after the last one.
    float gap = 0.0f;

protected:
    // The layout is worked out again after the frame, so code that shows, hides, adds or removes a
    // row need not tell the list. With rows of 62 and a gap of 6, hiding the middle one of three
    // puts the others at 0 and -68 and makes the list 130 high.
    void on_after_frame() override {
        float y = 0.0f;
        for (std::size_t i = 0; i < node().child_count(); ++i) {
            Node& child = *node().child(i);
            auto* rect = child.get<UiRect>();
            // A hidden row takes neither height nor gap, so the rows after it close up. A child
            // without a rectangle has no size to stack and is passed over too.
            if (!rect || !child.active_self()) continue;
            // The running offset counts downwards while anchored positions grow upwards, hence the
            // minus sign.
            rect->set_anchored_position({0.0f, -y});
            y += rect->size_delta().y + gap;
        }
        // With no row shown, y - gap would be -6 for the mail list, so the height is held at zero.
        // The width is written back unchanged because the owner sets it.
        if (auto* own = node().get<UiRect>()) own->set_size_delta({own->size_delta().x, std::max(0.0f, y - gap)});
    }
};

// A window closed as a scale toggle leaves it: shown at a fifth of its size and inactive.
Node& closed_window(World& world, Node& parent, std::string name, LabelText title, const char* picture, Vec2 size) {
    Node& w = window(world, parent, std::move(name), std::move(title), picture, size);
    w.set_local_scale(Vec3(DesktopManager::kClosedScale));
    return w;
}

// A pop-up that a vertical toggle opens upward from its bottom edge.
Node& popup(World& world, Node& parent, std::string name, Vec2 corner, Vec2 position, Vec2 size) {
    Node& p = element(world, parent, std::move(name), corner, position, size);
    // Only the height is flattened: the pop-up keeps its full width and grows upwards when it
    // opens.
    p.set_local_scale({1.0f, 0.0f, 1.0f});
    p.set_active(false);
    return p;
}

Node& taskbar_button(World& world, Node& bar, std::string name, const char* picture, float x) {
    Node& b = element(world, bar, std::move(name), kLeft, {x, 0.0f}, {52.0f, 52.0f});
    panel(world, b, kTaskbarButton, kRowRadius);
    b.add<Button>();
    picture_at(world, b, "Icon", picture, kCentre, {0.0f, 0.0f}, 38.0f);
    return b;
}

void build_taskbar(World& world, Node& desktop) {
    Node& bar = element(world, desktop, "Taskbar", kBottom, {0.0f, 0.0f}, {1200.0f, kTaskbarHeight});
    bar.get<UiRect>()->set_anchors({0.0f, 0.0f}, {1.0f, 0.0f});
    bar.get<UiRect>()->set_size_delta({0.0f, kTaskbarHeight});
    bar.add<Image>(kTaskbar);
    taskbar_button(world, bar, "OnClickWindowBtn", "StartIcon", 8.0f);
    const struct {
        const char* name;
        const char* picture;
    } apps[] = {{"OnClickEmailBtn", "MailIcon"},
                {"OnClickAppInstallBtn", "AppsIcon"},
                {"OnClickShopBtn", "ShopIcon"},
                {"OnClickWallpapaerBtn", "WallpaperIcon"},
                {"OnClickMiniGameBtn", "GamesIcon"}};
    float x = 90.0f;
    for (const auto& app : apps) {
        taskbar_button(world, bar, app.name, app.picture, x);
        x += 60.0f;
    }
    Node& wifi = element(world, bar, "WIFIBtn", kRight, {-150.0f, 0.0f}, {44.0f, 44.0f});
    wifi.add<Image>(Vec4(1.0f)).set_picture(world.pictures().find("WifiOff"));
    wifi.add<Button>();
    text_at(world, bar, "desktopDateandTime", "", kRight, {-12.0f, 0.0f}, {128.0f, 52.0f}, 17.0f, Vec4(1.0f),
            TextAlign::Right);
}

// The balance in the desktop's top-right corner, above the windows, which open below it.
void build_balance(World& world, Node& desktop) {
    Node& pill = element(world, desktop, "Balance", kTopRight, {-12.0f, -10.0f}, {190.0f, 50.0f});
    panel(world, pill, kBalancePill, 24).set_raycast_target(false);
    picture_at(world, pill, "Icon", "Coin", kLeft, {8.0f, 0.0f}, 38.0f).node().set_name("BalanceCoin");
    text_at(world, pill, "BalanceTxt", "0", kLeft, {54.0f, 0.0f}, {128.0f, 44.0f}, 28.0f, style::kMoney,
            TextAlign::Left)
        .set_style(kTextBold);
}

void build_start_menu(World& world, Node& desktop) {
    Node& menu = popup(world, desktop, "startBtnPnl", kBottomLeft, {0.0f, kTaskbarHeight}, {320.0f, 250.0f});
    panel(world, menu, kMenu, kCardRadius);
    Node& user = element(world, menu, "User", kTop, {0.0f, -14.0f}, {292.0f, 64.0f});
    Node& avatar = element(world, user, "Avatar", kLeft, {6.0f, 0.0f}, {52.0f, 52.0f});
    panel(world, avatar, style::kAccent, 26).set_raycast_target(false);
    text_at(world, avatar, "Initial", "V", kCentre, {0.0f, 0.0f}, {52.0f, 52.0f}, 28.0f, kInk).set_style(kTextBold);
    text_at(world, user, "Name", TextId{"desktop.user_name"}, kLeft, {72.0f, 10.0f}, {210.0f, 30.0f}, 22.0f, Vec4(1.0f),
            TextAlign::Left)
        .set_style(kTextBold);
    text_at(world, user, "Role", TextId{"desktop.user_role"}, kLeft, {72.0f, -14.0f}, {210.0f, 24.0f}, 16.0f, kMenuText,
            TextAlign::Left);
    Node& rule = element(world, menu, "Rule", kTop, {0.0f, -88.0f}, {292.0f, 2.0f});
    rule.add<Image>(kMenuRule).set_raycast_target(false);
    const struct {
        const char* name;
        const char* picture;
        TextId caption;
        float y;
    } entries[] = {{"OnClickRestartBtn", "RestartIcon", TextId{"desktop.restart"}, 104.0f},
                   {"OnClickShutDownBtn", "PowerIcon", TextId{"desktop.shut_down"}, 40.0f}};
    for (const auto& e : entries) {
        Node& b = element(world, menu, e.name, kBottom, {0.0f, e.y}, {292.0f, 56.0f});
        panel(world, b, kMenuRow, kRowRadius);
        b.add<Button>();
        picture_at(world, b, "Icon", e.picture, kLeft, {12.0f, 0.0f}, 34.0f);
        text_at(world, b, "Label", e.caption, kLeft, {60.0f, 0.0f}, {200.0f, 40.0f}, 22.0f, Vec4(1.0f),
                TextAlign::Left);
    }
}

void build_wifi_panel(World& world, Node& desktop) {
    Node& wifi = popup(world, desktop, "WIFIPnl", kBottomRight, {-110.0f, kTaskbarHeight}, {340.0f, 190.0f});
    Node& card = stretched(world, wifi, "Card");
    panel(world, card, kMenu, kCardRadius);
    // The network row: its description (0) and connect button (1) are looked up by place.
    Node& network = element(world, card, "Network", kBottom, {0.0f, 14.0f}, {312.0f, 120.0f});
    panel(world, network, kMenuCard, kRowRadius).set_raycast_target(false);
    text_at(world, network, "DescriptionTxt", TextId{"wifi.secured"}, kTopLeft, {66.0f, -40.0f}, {236.0f, 44.0f}, 16.0f,
            kMenuText, TextAlign::TopLeft);
    button(world, network, "ConnectBtn", kBottomRight, {-12.0f, 10.0f}, {150.0f, 40.0f}, kBlue, TextId{"wifi.connect"},
           20.0f, style::kWhite, style::kDesktopButton);
    text_at(world, network, "Ssid", "VoltNet-Shop", kTopLeft, {66.0f, -10.0f}, {236.0f, 30.0f}, 20.0f, Vec4(1.0f),
            TextAlign::Left)
        .set_style(kTextBold);
    picture_at(world, network, "Icon", "WifiOn", kTopLeft, {12.0f, -12.0f}, 44.0f);
    text_at(world, card, "Heading", TextId{"wifi.heading"}, kTopLeft, {16.0f, -10.0f}, {300.0f, 34.0f}, 22.0f,
            Vec4(1.0f), TextAlign::Left)
        .set_style(kTextBold);
}

void build_wallpaper_window(World& world, Node& desktop, const std::vector<const Picture*>& wallpapers) {
    Node& w =
        closed_window(world, desktop, "wallpaperPnl", TextId{"desktop.wallpapers"}, "WallpaperIcon", {820.0f, 400.0f});
    // Body / Gallery / Frame / Thumbnails: the thumbnails' parent is four first children down.
    Node& gallery = stretched(world, body(w), "Gallery");
    Node& frame = stretched(world, gallery, "Frame");
    Node& thumbs = stretched(world, frame, "Thumbnails");
    const float tw = 176.0f, th = 99.0f, gap = 18.0f;
    for (std::size_t i = 0; i < wallpapers.size(); ++i) {
        const int col = int(i) % kWallpaperColumns, row = int(i) / kWallpaperColumns;
        const Vec2 at{gap + float(col) * (tw + gap), -gap - float(row) * (th + 52.0f)};
        Node& thumb = element(world, thumbs, std::to_string(i), kTopLeft, at, {tw, th});
        thumb.add<Image>(Vec4(1.0f)).set_picture(wallpapers[i]);
        thumb.add<Button>();
        text_at(world, thumb, "Caption", "", kBottom, {0.0f, -34.0f}, {tw, 28.0f}, 17.0f, kSoft)
            .set_text_format("desktop.wallpaper_n", {std::to_string(i + 1)});
    }
}

// Guesses character widths on the wide side, so a mail's text is never taller than its
// scrolling room allows for: the renderer's font may be narrower, never much wider.
class WideGuessMeasurer final : public TextMeasurer {
public:
    float advance(std::string_view utf8, float pixel_size, int) const override {
        float ems = 0.0f;
        for (unsigned char c : utf8) {
            if (c < 0x80)
                ems += 0.62f;
            else if (c >= 0xC0)
                ems += 1.0f;  // one per character, at its first byte
        }
        return ems * pixel_size;
    }
    float line_height(float pixel_size) const override { return pixel_size * 1.3f; }
};

// The mail's text in its scrolling view: as tall as its wrapped lines, at least the view's
// height. Measured again only when the text changes.
class FitsItsText : public Behaviour {
protected:
    void on_after_frame() override {
        auto* text = node().get<TextLabel>();
        auto* rect = node().get<UiRect>();
        const auto* view = node().parent() ? node().parent()->get<UiRect>() : nullptr;
        if (!text || !rect || !view || (text->text() == measured_ && view->size_delta() == view_size_)) return;
        measured_ = text->text();
        view_size_ = view->size_delta();
        const float width = view_size_.x + rect->size_delta().x;
        layout_text(*text, Rect{0.0f, 0.0f, width, 1e9f}, 1.0f, measurer_, layout_);
        rect->set_size_delta({rect->size_delta().x, std::max(view_size_.y, layout_.size.y + 12.0f)});
    }

private:
    WideGuessMeasurer measurer_;
    TextLayout layout_;
    std::string measured_;
    Vec2 view_size_{-1.0f};
};

void build_mail_window(World& world, Node& desktop, ScreenCanvas& out) {
    Node& w = closed_window(world, desktop, "EmailPnl", TextId{"mail.title"}, "MailIcon", {940.0f, 420.0f});
    Node& b = body(w);
    const Vec2 list_size{720.0f, 340.0f};

    Node& labels = element(world, b, "MailLabels", kTopLeft, {0.0f, 0.0f}, {170.0f, 200.0f});
    const TextId captions[] = {TextId{"mail.inbox"}, TextId{"mail.done"}, TextId{"mail.to_do"}};
    for (int i = 0; i < 3; ++i) {
        // The pill is the selected look: an unselected tab is tinted clear, the selected one white.
        pill_tab(world, labels, std::to_string(i), kTopLeft, {0.0f, -float(i) * 58.0f}, {170.0f, 50.0f}, captions[i],
                 22.0f, i == 0 ? style::kWhite : Mail_Manager::kLabelText, i == 0);
    }

    Node& scroll = element(world, b, "MailScroll", kRight, {0.0f, 0.0f}, list_size);
    panel(world, scroll, kCard, kRowRadius);
    Node& list = world.create_node("MailPanel", &scroll);
    auto& list_rect = list.add<UiRect>();
    list_rect.set_anchors({0.0f, 1.0f}, {1.0f, 1.0f});
    list_rect.set_pivot({0.5f, 1.0f});
    list_rect.set_anchored_position({0.0f, -8.0f});
    list_rect.set_size_delta({-16.0f, 0.0f});
    list.add<StackLayout>().gap = kMailRowGap;
    auto& view = scroll.add<ScrollView>();
    view.set_horizontal(false);
    view.set_content(&list_rect);

    Node& reading = element(world, b, "Mail", kRight, {0.0f, 0.0f}, list_size);
    panel(world, reading, Vec4(1.0f), kRowRadius);
    // A long mail wraps and scrolls inside its room above the buttons.
    Node& text_view =
        element(world, reading, "MailText", kTop, {0.0f, -16.0f}, {list_size.x - 40.0f, list_size.y - 96.0f});
    text_view.add<Image>(Vec4(0.0f));
    Node& text = world.create_node("Body", &text_view);
    auto& text_rect = text.add<UiRect>();
    text_rect.set_anchors({0.0f, 1.0f}, {1.0f, 1.0f});
    text_rect.set_pivot({0.5f, 1.0f});
    text_rect.set_size_delta({0.0f, list_size.y - 96.0f});
    label(text, "", 18.0f, kInk, TextAlign::TopLeft).set_rich_text(false);
    text.add<FitsItsText>();
    auto& text_scroll = text_view.add<ScrollView>();
    text_scroll.set_horizontal(false);
    text_scroll.set_content(&text_rect);
    button(world, reading, "AssignTask", kBottomRight, {-16.0f, 16.0f}, {220.0f, 54.0f}, kOrange,
           TextId{"mail.take_order"}, 22.0f, kInk, style::kDesktopButton);
    button(world, reading, "ConfirmTask", kBottomRight, {-252.0f, 16.0f}, {200.0f, 54.0f}, kGreen,
           TextId{"mail.mark_done"}, 22.0f, style::kWhite, style::kDesktopButton);
    button(world, reading, "CloseMail", kBottomLeft, {16.0f, 16.0f}, {150.0f, 54.0f}, kPlainButton, TextId{"mail.back"},
           22.0f, kInk, style::kDesktopButton);
    reading.set_active(false);
    out.email = &w;
}

// The mail list's row: sender (0), subject (1) and marker (2) on a button.
Node& build_mail_cell(World& world) {
    Node& row = world.create_node("MailCell");
    row.add<UiRect>().place(kTop, {0.0f, 0.0f}, {704.0f, kMailRowHeight});
    panel(world, row, Vec4(1.0f), kRowRadius);
    row.add<Button>();
    TextLabel& sender =
        text_at(world, row, "Sender", "", kTopLeft, {52.0f, -6.0f}, {620.0f, 28.0f}, 21.0f, kInk, TextAlign::Left);
    sender.set_style(kTextBold);
    sender.set_rich_text(false);
    text_at(world, row, "Subject", "", kTopLeft, {52.0f, -32.0f}, {620.0f, 26.0f}, 18.0f, kSoft, TextAlign::Left)
        .set_rich_text(false);
    Node& marker = element(world, row, "Marker", kLeft, {12.0f, 0.0f}, {28.0f, 28.0f});
    auto& dot = marker.add<Image>(Vec4(0.0f));
    dot.set_picture(world.pictures().find("MailDot"));
    dot.set_raycast_target(false);
    return row;
}

Node& build_mail_notice(World& world) {
    Node& line = world.create_node("MailFileNotice");
    line.add<UiRect>().place(kTop, {0.0f, 0.0f}, {704.0f, 96.0f});
    panel(world, line, kNoticePaper, kRowRadius).set_raycast_target(false);
    Node& text = stretched(world, line, "Text", 12.0f);
    label(text, "", 18.0f, kNoticeInk, TextAlign::Left).set_rich_text(false);
    return line;
}

void build_mini_games(World& world, Node& windows, Node& desktop) {
    Node& menu = closed_window(world, windows, "miniGamePanl", TextId{"games.title"}, "GamesIcon", {640.0f, 330.0f});
    const struct {
        TextId title;
        const char* picture;
    } games[] = {{TextId{"games.flappy"}, "FlappyIcon"},
                 {TextId{"games.bricks"}, "BricksIcon"},
                 {TextId{"games.bubbles"}, "BubblesIcon"}};
    for (int i = 0; i < 3; ++i) {
        Node& entry =
            element(world, body(menu), std::to_string(i), kLeft, {20.0f + float(i) * 200.0f, 0.0f}, {180.0f, 200.0f});
        panel(world, entry, kCard, 14);
        entry.add<Button>();
        picture_at(world, entry, "Icon", games[i].picture, kTop, {0.0f, -18.0f}, 110.0f);
        text_at(world, entry, "Title", games[i].title, kBottom, {0.0f, 16.0f}, {170.0f, 34.0f}, 21.0f, kInk)
            .set_style(kTextBold);
    }

    // The games themselves, each filling the screen of the user PC while it runs (over the
    // taskbar, which is built after and moved below); each panel closes itself through the launcher.
    Node& container = stretched(world, desktop, "MiniGame");
    build_minigame_panels(world, container);
    container.set_active(false);
}

void build_restart_overlay(World& world, Node& desktop) {
    // Always there, see-through until a restart fades it in; it never catches a press.
    Node& veil = stretched(world, desktop, "RestartPnl");
    auto& img = veil.add<Image>(kRestartVeil);
    img.set_raycast_target(false);
    Node& group = stretched(world, veil, "Spinning");
    Node& spinner = element(world, group, "Spinner", kCentre, {0.0f, 30.0f}, {110.0f, 110.0f});
    spinner.add<Image>(Vec4(1.0f)).set_picture(world.pictures().find("Spinner"));
    spinner.get<Image>()->set_raycast_target(false);
    text_at(world, group, "Label", TextId{"desktop.restarting"}, kCentre, {0.0f, -60.0f}, {400.0f, 40.0f}, 26.0f,
            Vec4(1.0f));
    group.set_active(false);
}

using ui_kit::on_click;

// The desktop's behaviour first runs when the player first opens the desktop, but the dollar bar
// and the bench open its shop window from the start of the scene: this stand-in, on a node that
// is shown from the start, makes the desktop findable until then.
class DesktopRegistration : public Behaviour {
public:
    explicit DesktopRegistration(DesktopManager& desktop) : desktop_(&desktop) {}

protected:
    void on_created() override { DesktopManager::instance = desktop_; }
    // Compared, never followed: the desktop may be gone already when the scene goes.
    void on_destroyed() override {
        if (DesktopManager::instance == desktop_) DesktopManager::instance = nullptr;
    }

private:
    DesktopManager* desktop_;
};

}  // namespace

void build_desktop_screen(World& world, Node& canvas, ScreenCanvas& out) {
    const std::vector<const Picture*> wallpapers = draw_desktop_pictures(world);
    Node& desktop = stretched(world, canvas, "DesktopApps");
    auto& area = *desktop.get<UiRect>();
    area.set_size_delta({-2.0f * kScreenMargin, -(kScreenMargin + kBannerStrip)});
    area.set_anchored_position({0.0f, (kBannerStrip - kScreenMargin) * 0.5f});
    // 0: the wallpaper.
    Node& background = stretched(world, desktop, "Background");
    background.add<Image>(Vec4(1.0f)).set_picture(wallpapers.front());
    // 1: the windows, the one opened last in front.
    Node& windows = stretched(world, desktop, "Windows");
    build_mail_window(world, windows, out);
    build_apps_screen(world, desktop, windows);
    build_wallpaper_window(world, windows, wallpapers);
    build_mini_games(world, windows, desktop);
    build_taskbar(world, desktop);
    build_balance(world, desktop);
    Node& games = *desktop.find("MiniGame");
    games.set_sibling_index(desktop.child_count() - 1);  // a running game covers the taskbar
    build_start_menu(world, desktop);
    build_wifi_panel(world, desktop);
    build_restart_overlay(world, desktop);
    desktop.set_active(false);
    out.desktop = &desktop;

    world.templates().add({"MailCell", [](World& w) -> Node& { return build_mail_cell(w); }});
    world.templates().add({"MailFileNotice", [](World& w) -> Node& { return build_mail_notice(w); }});
}

void add_desktop(World& world, const ScreenCanvas& ui, Node* shop_window) {
    Node& desktop_node = *ui.desktop;
    auto find = [&desktop_node](std::string_view name) { return desktop_node.find_deep(name); };

    Node& email = *ui.email;
    auto& mail = email.add<Mail_Manager>();
    mail.MailLabels = email.find_deep("MailLabels");
    mail.MailPanel = email.find_deep("MailPanel");
    mail.MailCell = world.templates().find("MailCell");
    mail.MailFileNotice = world.templates().find("MailFileNotice");
    mail.Mail = email.find_deep("Mail");
    mail.DoneMail = world.pictures().find("MailDone");
    for (int i = 0; i < 3; ++i)
        on_click(mail.MailLabels->child(std::size_t(i)), mail, [&mail, i] { mail.Select_Label(i); });
    on_click(mail.Mail->find("AssignTask"), mail, [&mail] { mail.AssignTask(); });
    on_click(mail.Mail->find("ConfirmTask"), mail, [&mail] { mail.ConfirmTask(); });
    on_click(mail.Mail->find("CloseMail"), mail, [&mail] {
        if (Node* view = mail.Mail.get()) view->set_active(false);
    });

    auto& d = desktop_node.add<DesktopManager>();
    d.wallpaperPnl = find("wallpaperPnl");
    if (Node* clock = find("desktopDateandTime")) d.desktopDateandTime = clock->get<TextLabel>();
    d.startBtnPnl = find("startBtnPnl");
    d.RestartPnl = find("RestartPnl");
    d.miniGamePanl = find("miniGamePanl");
    d.MiniGame = find("MiniGame");
    d.WIFIPnl = find("WIFIPnl");
    if (Node* wifi = find("WIFIBtn")) d.WIFIBtn = wifi->get<Image>();
    d.ConnectSprite = world.pictures().find("WifiOff");
    d.DisconnectSprite = world.pictures().find("WifiOn");
    d.EmailPnl = &email;
    d.MM = &mail;
    d.shopPanl = shop_window;
    d.AppPnl = find("AppPnl");
    add_apps(world, desktop_node, d);
    if (Node* canvas = desktop_node.parent()) canvas->add<DesktopRegistration>(d);
    if (Node* balance = find("Balance"); balance && ui.dollar_txt) {
        auto& mirror = balance->add<BalanceMirror>();
        mirror.source = ui.dollar_txt->get<TextLabel>();
        if (Node* txt = balance->find("BalanceTxt")) mirror.shown = txt->get<TextLabel>();
    }

    on_click(find("OnClickWindowBtn"), d, [&d] { d._OnClickWindowBtn(); });
    on_click(find("WIFIBtn"), d, [&d] { d._OnClickWIFIBtn(); });
    on_click(find("ConnectBtn"), d, [&d] { d._WiFiConnect(); });
    on_click(find("OnClickEmailBtn"), d, [&d] { d._OnClickEmailBtn(); });
    on_click(find("OnClickAppInstallBtn"), d, [&d] { d._OnClickAppInstallBtn(); });
    on_click(find("OnClickShopBtn"), d, [&d] { d._OnClickShopBtn(); });
    on_click(find("OnClickWallpapaerBtn"), d, [&d] { d._OnClickWallpapaerBtn(); });
    on_click(find("OnClickMiniGameBtn"), d, [&d] { d._OnClickMiniGameBtn(); });
    on_click(find("OnClickRestartBtn"), d, [&d] { d._OnClickRestartBtn(); });
    on_click(find("OnClickShutDownBtn"), d, [&d] { d._OnClickShutDownBtn(); });
    // A taskbar button brings its window in front of the others.
    const std::pair<const char*, Node*> raised[] = {{"OnClickEmailBtn", &email},
                                                    {"OnClickAppInstallBtn", d.AppPnl.get()},
                                                    {"OnClickWallpapaerBtn", d.wallpaperPnl.get()},
                                                    {"OnClickMiniGameBtn", d.miniGamePanl.get()}};
    for (const auto& [control, win] : raised) {
        const Ref<Node> target(win);
        on_click(find(control), d, [target] {
            if (Node* w = target.get(); w && w->parent()) w->set_sibling_index(int(w->parent()->child_count()) - 1);
        });
    }
    // Every window's close button presses its own taskbar button again.
    on_click(email.find("TitleBar/Close"), d, [&d] { d._OnClickEmailBtn(); });
    on_click(d.AppPnl->find("TitleBar/Close"), d, [&d] { d._OnClickAppInstallBtn(); });
    on_click(d.wallpaperPnl->find("TitleBar/Close"), d, [&d] { d._OnClickWallpapaerBtn(); });
    on_click(d.miniGamePanl->find("TitleBar/Close"), d, [&d] { d._OnClickMiniGameBtn(); });

    if (Node* thumbs = d.wallpaperPnl->find("Body/Gallery/Frame/Thumbnails")) {
        for (std::size_t i = 0; i < thumbs->child_count(); ++i)
            on_click(thumbs->child(i), d, [&d, i] { d._SelectWallpaper(int(i)); });
    }
    Node& games_menu = *d.miniGamePanl->child(0);
    for (std::size_t i = 0; i < games_menu.child_count(); ++i)
        on_click(games_menu.child(i), d, [&d, i] { d._SelectGame(int(i)); });
}

}  // namespace vb::game
