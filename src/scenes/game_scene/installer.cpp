// The operating-system installer on a repaired PC's screen: a setup window over a dark screen,
// its six pages (first page, terms, progress list, loading, finish, closing) and the exit
// confirmation, wired to the wizard that plays them.
#include <cmath>
#include <memory>
#include <string>

#include "computer/Window_Manager.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle.h"
#include "scenes/game_scene/game_scene.h"
#include "scenes/game_scene/pictures.h"
#include "scenes/ui_kit.h"

namespace vb::game {
namespace {

using namespace ui_kit;

using namespace style::setup;

// The progress page makes one row per entry, in this order. Adding a name adds a row 48 units
// lower, with its own text, spinner and done mark.
constexpr TextId kItemNames[] = {
    TextId{"installer.item_copying"}, TextId{"installer.item_preparing"}, TextId{"installer.item_features"},
    TextId{"installer.item_updates"}, TextId{"installer.item_finishing"},
};

constexpr TextId kTerms{"installer.terms"};

// Turns while it is shown: a full turn a second, from wherever it stands.
class SpinWhileShown : public Behaviour {
protected:
    // The target is the present angle less a full turn, so a node standing at -30 degrees turns to
    // -390. Exact mode keeps the whole turn, where the shortest way would be no turn at all. Both
    // ends look the same, so the restart doesn't show, and linear easing keeps the speed even
    // across it.
    void on_enabled() override {
        spin_ = std::make_unique<Lifetime>();
        const Vec3 e = node().local_euler();
        world()
            .service<Tweens>()
            .rotate_local(node(), {e.x, e.y, e.z - 360.0f}, 1.0f, RotateMode::Exact)
            .ease(Ease::Linear)
            .loops(kForever, LoopType::Restart)
            .owned_by(*spin_);
    }
    // Ends the lifetime that owns the endless tween, so a hidden node stops turning. The check
    // covers a node that is disabled before it was ever enabled.
    void on_disabled() override {
        if (spin_) spin_->end();
    }

private:
    // One lifetime per showing: on_enabled makes a new one and on_disabled ends it.
    std::unique_ptr<Lifetime> spin_;
};

}  // namespace

// Called from add_game_scene_pictures and again from build_installer, so the installer can also be
// built without the pictures having been prepared first.
void draw_installer_pictures(World& world) {
    add_drawn(world, "SetupLogo", 128, 128, [](PictureCanvas& c) {
        c.fill_round_rect(4, 4, 120, 120, 24, rgb(0, 103, 192));
        // Inset by 8 on every side, which leaves the darker square showing as a border.
        c.fill_round_rect(12, 12, 104, 104, 18, rgb(20, 130, 220));
        // A bolt of stacked bars, leaning right.
        const Vec4 bolt = rgb(255, 206, 50);
        // Each bar is 3 further left and 5 lower than the last but 6 high, so neighbours overlap
        // by 1 and leave no gap: the first covers rows 22 to 28, the second 27 to 33.
        for (int k = 0; k < 9; ++k) c.fill_rect(62 - k * 3, 22 + k * 5, 22, 6, bolt);
        c.fill_rect(40, 64, 50, 8, bolt);
        // The lower half steps down by 4 with bars 5 high, again overlapping by 1. It starts at
        // row 70, inside the crossbar that ends at 72, so the bolt stays in one piece.
        for (int k = 0; k < 9; ++k) c.fill_rect(62 - k * 3 + 4, 70 + k * 4, 16, 5, bolt);
    });
    // Eight white dots fading round a circle, tinted where shown: the busy sign of a step at work.
    add_drawn(world, "SetupSpinner", 64, 64, [](PictureCanvas& c) {
        // The step of 0.785398 is an eighth of a turn. Opacity climbs from 0.2 on the first dot to
        // 0.9 on the eighth. The dots reach 22 + 4.5 = 26.5 from the centre, inside the picture's
        // half width of 32.
        for (int k = 0; k < 8; ++k) {
            const float a = float(k) * 0.785398f;
            c.fill_circle(32 + 22 * std::cos(a), 32 - 22 * std::sin(a), 4.5f,
                          Vec4(1.0f, 1.0f, 1.0f, 0.2f + 0.1f * float(k)));
        }
    });
    // Three quarters of a ring with a rounded head: the loading page's spinner.
    add_drawn(world, "SetupRing", 128, 128, [](PictureCanvas& c) {
        c.ring(64, 64, 56, 10, rgb(255, 255, 255, 0.12f));
        // The arc is a row of dots every 2 degrees. At radius 51 they lie about 1.8 apart and are
        // 10 wide, so they read as one stroke. The dots run along the middle of the faint ring, 56
        // less half its thickness of 10, and opacity rises from 0.25 at the tail to 1 at the head.
        for (int k = 0; k <= 270; k += 2) {
            const float a = float(k) * 0.0174533f;
            c.fill_circle(64 + 51 * std::cos(a), 64 - 51 * std::sin(a), 5.0f,
                          rgb(255, 255, 255, 0.25f + 0.75f * float(k) / 270.0f));
        }
    });
    add_drawn(world, "SetupCheck", 40, 40, [](PictureCanvas& c) {
        // The short arm goes down to (14, 25), exactly where the long arm of the next loop begins,
        // so the two strokes join.
        for (int k = 0; k < 7; ++k) c.fill_rect(8 + k, 19 + k, 4, 4, rgb(255, 255, 255));
        for (int k = 0; k < 13; ++k) c.fill_rect(14 + k, 25 - k, 4, 4, rgb(255, 255, 255));
    });
}

namespace {

// Makes a hidden page that fills the content area. The index only names the node; the page's place
// in the wizard's list comes from the order in which the builders append to windowPnl, so the two
// must be kept in step.
Node& page(World& world, Node& content, int index) {
    Node& p = stretched(world, content, std::to_string(index));
    p.set_active(false);
    return p;
}

void build_first_page(World& world, Node& content, Window_Manager& wizard) {
    Node& p = page(world, content, 0);
    Node& logo = element(world, p, "Logo", kTop, {0.0f, -24.0f}, {100.0f, 100.0f});
    picture(world, logo, "SetupLogo");
    text_at(world, p, "Heading", "Voltbench OS", kTop, {0.0f, -134.0f}, {800.0f, 56.0f}, 44.0f, kInk, TextAlign::Center,
            kTextBold);
    text_at(world, p, "Edition", TextId{"installer.edition"}, kTop, {0.0f, -190.0f}, {800.0f, 30.0f}, 22.0f, kMuted,
            TextAlign::Center);
    const TextId questions[] = {TextId{"installer.language"}, TextId{"installer.formats"},
                                TextId{"installer.keyboard"}};
    // The language and the formats rows share one answer text, so changing it changes both.
    const TextId answers[] = {TextId{"installer.language_answer"}, TextId{"installer.language_answer"},
                              TextId{"installer.keyboard_answer"}};
    // Rows sit 48 apart, at -240, -288 and -336. A question ends 20 left of the middle and its
    // answer box starts at the middle, so the pairs line up whatever the length of the text.
    for (int k = 0; k < 3; ++k) {
        const float y = -240.0f - 48.0f * float(k);
        text_at(world, p, "Question", questions[k], kTop, {-170.0f, y}, {300.0f, 36.0f}, 20.0f, kInk, TextAlign::Right);
        Node& box = element(world, p, "Choice", kTop, {160.0f, y}, {320.0f, 38.0f});
        // The outline is a slightly larger coloured panel behind a white face inset by 2. The
        // boxes have no button or toggle: they show a fixed answer and can't be changed.
        panel(world, box, kChoiceEdge, 6).set_raycast_target(false);
        Node& face = stretched(world, box, "Face", 2.0f);
        panel(world, face, Vec4(1.0f), 5).set_raycast_target(false);
        text_at(world, box, "Answer", answers[k], kLeft, {12.0f, 0.0f}, {280.0f, 34.0f}, 20.0f, kInk, TextAlign::Left);
        text_at(world, box, "Arrow", "v", kRight, {-14.0f, 0.0f}, {20.0f, 30.0f}, 18.0f, kMuted, TextAlign::Center);
    }
    Node& install = button(world, p, "NextPnl", kBottom, {0.0f, 40.0f}, {240.0f, 60.0f}, kBlue,
                           TextId{"installer.install_now"}, 26.0f, style::kWhite, style::kBoldButton);
    install.get<Button>()->on_click().add(wizard, [&wizard] { wizard._NextPnl(); });
    wizard.windowPnl.emplace_back(&p);
}

// Builds the page where Next starts locked. The toggle and the button are both handed to the
// wizard, so it can read one and unlock the other.
void build_terms_page(World& world, Node& content, Window_Manager& wizard) {
    Node& p = page(world, content, 1);
    text_at(world, p, "Heading", TextId{"installer.terms_heading"}, kTopLeft, {40.0f, -30.0f}, {760.0f, 44.0f}, 30.0f,
            kInk, TextAlign::Left, kTextBold);
    Node& sheet = element(world, p, "Terms", kTop, {0.0f, -84.0f}, {860.0f, 260.0f});
    panel(world, sheet, Vec4(1.0f), 8).set_raycast_target(false);
    Node& words = stretched(world, sheet, "Text", 18.0f);
    label(words, kTerms, 19.0f, kInk, TextAlign::TopLeft);

    Node& check = element(world, p, "ToggleCheck", kBottomLeft, {56.0f, 96.0f}, {36.0f, 36.0f});
    // This panel keeps its raycast target because it is the area that takes the toggle's clicks;
    // the panels laid over it give theirs up so they don't block it.
    panel(world, check, kBlue, 6);
    Node& blank = stretched(world, check, "Box", 3.0f);
    panel(world, blank, Vec4(1.0f), 4).set_raycast_target(false);
    // The mark covers the whole box, blue rim included, so a ticked box turns solid blue with a
    // white tick, while an unticked one shows the white face inside its rim.
    Node& mark = stretched(world, check, "Checkmark", 0.0f);
    panel(world, mark, kBlue, 6).set_raycast_target(false);
    Node& tick = stretched(world, mark, "Tick", 2.0f);
    picture(world, tick, "SetupCheck");
    auto& toggle = check.add<Toggle>();
    toggle.set_checkmark(&mark);
    // The box starts unticked. The state is set without notifying, and before the handler is
    // added, so building the page can't call the wizard.
    toggle.set_is_on_without_notify(false);
    // The new value is dropped here; the wizard holds the toggle itself in ToggleCheck and can ask
    // it.
    toggle.on_value_changed().add(wizard, [&wizard](bool) { wizard._FollowTermCondition(); });
    text_at(world, p, "Accept", TextId{"installer.accept"}, kBottomLeft, {106.0f, 96.0f}, {400.0f, 36.0f}, 22.0f, kInk,
            TextAlign::Left);

    Node& next = button(world, p, "NextBtn", kBottomRight, {-40.0f, 30.0f}, {180.0f, 54.0f}, kBlue,
                        TextId{"installer.next"}, 24.0f, style::kWhite, style::kBoldButton);
    next.get<Button>()->set_interactable(false);
    next.get<Button>()->on_click().add(wizard, [&wizard] { wizard._NextPnl(); });
    wizard.NextBtn = next.get<Button>();
    wizard.ToggleCheck = &toggle;
    wizard.windowPnl.emplace_back(&p);
}

// The rows are split over four containers that fill the page: names, result texts, spinners and
// done marks. Child k of each belongs to row k, so a new part of a row must be added in the same
// order.
void build_progress_page(World& world, Node& content, Window_Manager& wizard) {
    Node& p = page(world, content, 2);
    text_at(world, p, "Heading", TextId{"installer.installing"}, kTopLeft, {40.0f, -30.0f}, {760.0f, 44.0f}, 30.0f,
            kInk, TextAlign::Left, kTextBold);
    text_at(world, p, "Status", TextId{"installer.status"}, kTopLeft, {40.0f, -74.0f}, {760.0f, 30.0f}, 22.0f, kMuted,
            TextAlign::Left);
    Node& items = stretched(world, p, "Items");
    Node& texts = stretched(world, p, "texts");
    Node& rotator = stretched(world, p, "rotator");
    Node& done = stretched(world, p, "Complete");
    // Counted from the array, so the rows can't fall out of step with the names.
    constexpr int kItems = int(sizeof kItemNames / sizeof kItemNames[0]);
    for (int k = 0; k < kItems; ++k) {
        const float y = -124.0f - 48.0f * float(k);
        const std::string index = std::to_string(k);
        text_at(world, items, index, kItemNames[k], kTopLeft, {110.0f, y}, {460.0f, 36.0f}, 22.0f, kInk,
                TextAlign::Left);
        text_at(world, texts, index, "", kTopLeft, {600.0f, y}, {160.0f, 36.0f}, 22.0f, kBlue, TextAlign::Left,
                kTextBold);
        // The spinner is placed from the page's centre so that it turns about its own middle. The
        // page is 512 high, so 256 is its top edge, and 18 is half a row's height. Row 0 gives 256
        // - 124 - 18 = 114 above the centre, which is 142 below the top.
        Node& spinner = element(world, rotator, index, kCentre, {-404.0f, 256.0f + y - 18.0f}, {32.0f, 32.0f});
        picture(world, spinner, "SetupSpinner", kBlue);
        spinner.add<SpinWhileShown>();
        // Hidden until its step is at work; showing the node is enough to start it turning.
        spinner.set_active(false);
        // Shares its centre with the spinner, so one can replace the other in place: 61 + 15 = 76
        // from the left, as is 480 - 404, and 127 + 15 = 142 below the top in row 0.
        Node& mark = element(world, done, index, kTopLeft, {61.0f, y - 3.0f}, {30.0f, 30.0f});
        picture(world, mark, "doneIcon");
        mark.set_active(false);
    }
    text_at(world, p, "Note", TextId{"installer.restart_note"}, kBottomLeft, {40.0f, 30.0f}, {760.0f, 30.0f}, 20.0f,
            kMuted, TextAlign::Left);
    // The wizard gets the containers rather than single rows, and has to reach a row by its child
    // index.
    wizard.texts = &texts;
    wizard.rotator = &rotator;
    wizard.Complete = &done;
    wizard.windowPnl.emplace_back(&p);
}

void build_loading_page(World& world, Node& content, Window_Manager& wizard) {
    Node& p = page(world, content, 3);
    Node& dark = stretched(world, p, "Backdrop");
    picture(world, dark, nullptr, kScreen);  // square: its corners meet the screen of the same colour
    // Unlike the other spinners this ring has no SpinWhileShown; its node goes to the wizard as
    // rotateObject.
    Node& ring = element(world, p, "rotateObject", kCentre, {0.0f, 70.0f}, {128.0f, 128.0f});
    picture(world, ring, "SetupRing");
    text_at(world, p, "Heading", TextId{"installer.getting_ready"}, kCentre, {0.0f, -40.0f}, {700.0f, 44.0f}, 32.0f,
            Vec4(1.0f), TextAlign::Center, kTextBold);
    text_at(world, p, "Hint", TextId{"installer.dont_turn_off"}, kCentre, {0.0f, -80.0f}, {700.0f, 30.0f}, 20.0f, kHint,
            TextAlign::Center);
    Node& track = element(world, p, "Track", kCentre, {0.0f, -140.0f}, {520.0f, 14.0f});
    panel(world, track, kGlassTrack, 7).set_raycast_target(false);
    // The bar always spans the full track, and its fill amount from 0 to 1 decides how much of it
    // is drawn. It starts at 0 to agree with the "0 %" text below.
    Node& bar = stretched(world, track, "fillBar");
    auto& fill = panel(world, bar, kFill, 7);
    fill.set_raycast_target(false);
    fill.set_fill_method(FillMethod::Horizontal);
    fill.set_fill_amount(0.0f);
    Node& percent = text_at(world, p, "fillTxt", "0 %", kCentre, {0.0f, -180.0f}, {300.0f, 34.0f}, 24.0f, Vec4(1.0f),
                            TextAlign::Center, kTextBold)
                        .node();
    wizard.rotateObject = &ring;
    wizard.fillBar = &fill;
    wizard.fillTxt = percent.get<TextLabel>();
    wizard.windowPnl.emplace_back(&p);
}

void build_finish_page(World& world, Node& content, Window_Manager& wizard) {
    Node& p = page(world, content, 4);
    Node& logo = element(world, p, "Logo", kTop, {0.0f, -70.0f}, {120.0f, 120.0f});
    picture(world, logo, "SetupLogo");
    // The heading and the welcome line share one spot, so only one should carry visible text at a
    // time. The heading starts hidden, and the welcome line is shown but blank.
    Node& heading = text_at(world, p, "Heading", TextId{"installer.complete"}, kCentre, {0.0f, -10.0f}, {800.0f, 56.0f},
                            38.0f, kInk, TextAlign::Center, kTextBold)
                        .node();
    heading.set_active(false);
    Node& welcome = text_at(world, p, "Welcome", " ", kCentre, {0.0f, -10.0f}, {800.0f, 64.0f}, 44.0f, kBlue,
                            TextAlign::Center, kTextBold)
                        .node();
    Node& finish = button(world, p, "FinishBtn", kBottomRight, {-40.0f, 30.0f}, {180.0f, 54.0f}, kBlue,
                          TextId{"installer.finish"}, 24.0f, style::kWhite, style::kBoldButton);
    // Finish can't be pressed at first; the wizard holds the button in FinishBtn.
    finish.get<Button>()->set_interactable(false);
    finish.get<Button>()->on_click().add(wizard, [&wizard] { wizard._NextPnl(); });
    // The order matters to whoever indexes the list: 0 is the heading, 1 the welcome line.
    wizard.displayTxt = {heading.get<TextLabel>(), welcome.get<TextLabel>()};
    wizard.FinishBtn = finish.get<Button>();
    wizard.windowPnl.emplace_back(&p);
}

// The last page has no button, so the user can't leave it from here. Its spinner runs by itself
// while the page is shown.
void build_closing_page(World& world, Node& content, Window_Manager& wizard) {
    Node& p = page(world, content, 5);
    Node& dark = stretched(world, p, "Backdrop");
    picture(world, dark, nullptr, kScreen);  // square: its corners meet the screen of the same colour
    Node& dots = element(world, p, "Spinner", kCentre, {0.0f, 90.0f}, {72.0f, 72.0f});
    picture(world, dots, "SetupSpinner", kSpinner);
    dots.add<SpinWhileShown>();
    Node& heading = text_at(world, p, "Heading", TextId{"installer.setting_up"}, kCentre, {0.0f, -10.0f},
                            {800.0f, 56.0f}, 34.0f, Vec4(1.0f), TextAlign::Center, kTextBold)
                        .node();
    heading.set_active(false);
    Node& message = text_at(world, p, "Message", "", kCentre, {0.0f, -10.0f}, {820.0f, 56.0f}, 30.0f, style::kMoney,
                            TextAlign::Center, kTextBold)
                        .node();
    // Same layout as on the finish page: 0 is the hidden heading and 1 the message, which starts
    // empty in the same spot.
    wizard.screenTxt = {heading.get<TextLabel>(), message.get<TextLabel>()};
    wizard.windowPnl.emplace_back(&p);
}

// The panel hangs on the window rather than on the pages, so it covers the title bar too and can
// be opened over whichever page is showing.
void build_exit_panel(World& world, Node& window, Window_Manager& wizard) {
    Node& shade = stretched(world, window, "WindowExitPnl");
    // The shade keeps its raycast target, so clicks beside the card stop here and don't reach the
    // page's buttons.
    panel(world, shade, kShade, 12);
    Node& card = element(world, shade, "Card", kCentre, {0.0f, 0.0f}, {540.0f, 270.0f});
    panel(world, card, kWindow, 14);
    text_at(world, card, "Question", TextId{"installer.cancel_question"}, kTop, {0.0f, -40.0f}, {480.0f, 40.0f}, 28.0f,
            kInk, TextAlign::Center, kTextBold);
    Node& why = text_at(world, card, "Why", TextId{"installer.cancel_why"}, kTop, {0.0f, -92.0f}, {460.0f, 60.0f},
                        20.0f, kMuted, TextAlign::Center)
                    .node();
    // The explanation may be longer than its 460 width, so it is allowed to break into lines.
    why.get<TextLabel>()->set_wrapping(true);
    Node& yes = button(world, card, "OnClickYes", kBottom, {-110.0f, 40.0f}, {180.0f, 54.0f}, style::kCloseRed,
                       TextId{"installer.yes"}, 24.0f, style::kWhite, style::kBoldButton);
    yes.get<Button>()->on_click().add(wizard, [&wizard] { wizard._OnClickYes(); });
    Node& no = button(world, card, "OnClickNo", kBottom, {110.0f, 40.0f}, {180.0f, 54.0f}, kBlue,
                      TextId{"installer.no"}, 24.0f, style::kWhite, style::kBoldButton);
    no.get<Button>()->on_click().add(wizard, [&wizard] { wizard._OnClickNo(); });
    shade.set_active(false);
    wizard.WindowExitPnl = &shade;
}

}  // namespace

// Returns the hidden screen node, which also carries the wizard. Whoever shows the installer
// activates this node.
Node& build_installer(World& world, Node& canvas) {
    draw_installer_pictures(world);
    // The whole screen is the repaired PC's monitor; the setup window sits in its middle.
    Node& screen = stretched(world, canvas, "windowSoftware");
    // Takes clicks over its whole area, so they don't fall through to the canvas controls behind
    // it.
    picture(world, screen, nullptr, kScreen).set_raycast_target(true);
    // The height of 560 is the title bar's 48 plus the pages' 512; changing one means changing the
    // others, and the progress page's 256 with them.
    Node& window = element(world, screen, "SetupWindow", kCentre, {0.0f, 35.0f}, {960.0f, 560.0f});
    panel(world, window, kWindow, 12);
    Node& bar = element(world, window, "TitleBar", kTop, {0.0f, 0.0f}, {960.0f, 48.0f});
    panel(world, bar, kTitleBar, 12).set_raycast_target(false);
    // A square strip along the bar's lower edge. At 14 high it covers the bar's bottom corners of
    // radius 12, so only the top ones look rounded.
    Node& square = element(world, bar, "Square", kBottom, {0.0f, 0.0f}, {960.0f, 14.0f});
    picture(world, square, nullptr, kTitleBar);
    Node& icon = element(world, bar, "Icon", kLeft, {16.0f, 0.0f}, {30.0f, 30.0f});
    picture(world, icon, "SetupLogo");
    text_at(world, bar, "Title", TextId{"installer.title"}, kLeft, {58.0f, 0.0f}, {600.0f, 40.0f}, 22.0f, Vec4(1.0f),
            TextAlign::Left, kTextBold);

    Node& content = element(world, window, "Pages", kBottom, {0.0f, 0.0f}, {960.0f, 512.0f});
    // The wizard has to exist before the pages, as they wire their controls to it. The builders
    // below must run in page order, because each appends its page to windowPnl.
    auto& wizard = screen.add<Window_Manager>();
    build_first_page(world, content, wizard);
    build_terms_page(world, content, wizard);
    build_progress_page(world, content, wizard);
    build_loading_page(world, content, wizard);
    build_finish_page(world, content, wizard);
    build_closing_page(world, content, wizard);

    Node& exit = button(world, bar, "ActiveExitPnl", kRight, {-10.0f, 0.0f}, {44.0f, 36.0f}, style::kCloseRed, "X",
                        22.0f, style::kWhite, style::kBoldButton);
    exit.get<Button>()->on_click().add(wizard, [&wizard] { wizard._ActiveExitPnl(); });
    // Built after the title bar and the pages, so it is drawn over both.
    build_exit_panel(world, window, wizard);

    // Left at six tenths of its size, where the 960 wide window measures 576, and hidden. The
    // scale acts on the whole screen node, backdrop included.
    screen.set_local_scale(Vec3(0.6f));
    screen.set_active(false);
    return screen;
}

}  // namespace vb::game
