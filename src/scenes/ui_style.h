#pragma once
// The look of every screen in one place: colours, corner radii, type sizes and spacing. The UI kit
// (ui_kit.h) and the screen builders read them from here, so a change to the look is one edit.
// Each screen family keeps its own ink where its look grew its own; where a family shares the
// game's colour it names the shared value, not a copy of it.
#include "engine/core/math.h"
#include "engine/ui/text_label.h"

namespace vb::game::style {

constexpr Vec4 rgb(int r, int g, int b, float a = 1.0f) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

inline constexpr Vec4 kWhite{1.0f};
inline constexpr Vec4 kClear{0.0f};

// ---- The game's own screens: the title, the settings, the shop floor's overlays, the bench ----
inline constexpr Vec4 kInk = rgb(40, 44, 52);
inline constexpr Vec4 kPaper = rgb(252, 249, 242);
inline constexpr Vec4 kAccent = rgb(255, 176, 32);
inline constexpr Vec4 kNight = rgb(28, 34, 48, 0.92f);  // the dark glass of bars and hints
inline constexpr Vec4 kTitleNight = rgb(22, 28, 42);    // behind the title screen
inline constexpr Vec4 kGrey = rgb(110, 110, 120);       // subtitles and how-to lines
inline constexpr Vec4 kPlaceholder = rgb(150, 150, 160);
inline constexpr Vec4 kGo = rgb(40, 170, 90);                   // power on, pay, let's go, a switch on
inline constexpr Vec4 kOff = rgb(150, 150, 160);                // a switch off
inline constexpr Vec4 kCloseRed = rgb(200, 70, 60);             // the X of a panel or the shop
inline constexpr Vec4 kMoney = rgb(255, 214, 90);               // money on dark glass
inline constexpr Vec4 kDone = rgb(60, 190, 100);                // the bench's repair-done button
inline constexpr Vec4 kShade = rgb(6, 10, 20, 0.72f);           // the tutorial's dimming round its hole
inline constexpr Vec4 kHighlight = rgb(255, 196, 64);           // the tutorial's frame
inline constexpr Vec4 kBubble = rgb(255, 250, 236);             // the tutorial's hint
inline constexpr Vec4 kGlassTrack = rgb(255, 255, 255, 0.15f);  // a bar's track on the dark title
inline constexpr Vec4 kSliderTrack = rgb(210, 214, 224);
inline constexpr Vec4 kHelpText = rgb(90, 94, 104);
inline constexpr Vec4 kDim = rgb(16, 20, 30, 0.35f);  // over the shop before play starts
inline constexpr Vec4 kCallToAction = rgb(220, 120, 20);
inline constexpr Vec4 kAimDot = rgb(0, 255, 0);
inline constexpr Vec4 kRule = rgb(40, 44, 52, 0.5f);
inline constexpr Vec4 kPartButton = rgb(58, 70, 94);  // the bench's category buttons

// The bill's rubber stamp and the mark it leaves.
namespace stamp {
inline constexpr Vec4 kPad = rgb(200, 40, 40, 0.95f);
inline constexpr Vec4 kNeck = rgb(120, 78, 44);
inline constexpr Vec4 kKnob = rgb(150, 98, 56);
inline constexpr Vec4 kMark = rgb(200, 40, 40, 0.85f);
inline constexpr Vec4 kMarkPaper = rgb(252, 249, 242, 0.9f);
inline constexpr Vec4 kMarkText = rgb(200, 40, 40, 0.9f);
}  // namespace stamp

// The arcade games on the user PC.
namespace games {
inline constexpr Vec4 kBackdrop = rgb(12, 14, 22);
inline constexpr Vec4 kDim = rgb(10, 14, 24, 0.35f);
inline constexpr Vec4 kScore = rgb(30, 50, 90);
inline constexpr Vec4 kWall = rgb(120, 200, 255, 0.35f);
inline constexpr Vec4 kCoinPlate = rgb(10, 30, 60, 0.6f);
inline constexpr Vec4 kCoinCount = rgb(255, 220, 90);
}  // namespace games

// ---- The user PC's desktop: its taskbar, windows, mail and apps ------------------------------
namespace desktop {
inline constexpr Vec4 kInk = rgb(36, 40, 48);
inline constexpr Vec4 kSoft = rgb(120, 126, 140);
inline constexpr Vec4 kWindow = rgb(246, 247, 250);
inline constexpr Vec4 kTitleBar = rgb(40, 52, 74);
inline constexpr Vec4 kTaskbar = rgb(18, 22, 32, 0.9f);
inline constexpr Vec4 kMenu = rgb(30, 36, 50, 0.96f);
inline constexpr Vec4 kCard = rgb(232, 235, 242);
inline constexpr Vec4 kBlue = rgb(60, 130, 220);
inline constexpr Vec4 kRed = rgb(220, 80, 70);
inline constexpr Vec4 kGreen = rgb(60, 160, 90);
inline constexpr Vec4 kOrange = rgb(240, 160, 30);
inline constexpr Vec4 kTrack = rgb(214, 219, 228);
inline constexpr Vec4 kMenuText = rgb(170, 180, 200);
inline constexpr Vec4 kTaskbarButton = rgb(255, 255, 255, 0.08f);
inline constexpr Vec4 kMenuRow = rgb(255, 255, 255, 0.06f);
inline constexpr Vec4 kMenuCard = rgb(255, 255, 255, 0.07f);
inline constexpr Vec4 kMenuRule = rgb(255, 255, 255, 0.15f);
inline constexpr Vec4 kBalancePill = rgb(22, 28, 42, 0.92f);
inline constexpr Vec4 kPlainButton = rgb(210, 214, 224);
inline constexpr Vec4 kNoticePaper = rgb(255, 232, 228);
inline constexpr Vec4 kNoticeInk = rgb(150, 40, 30);
inline constexpr Vec4 kRestartVeil = rgb(8, 10, 16, 0.0f);  // faded in by a restart
inline constexpr Vec4 kBusyVeil = rgb(246, 247, 250, 0.94f);
inline constexpr Vec4 kGhost = rgb(150, 156, 170, 0.35f);
inline constexpr Vec4 kIconPlate = rgb(10, 14, 24, 0.55f);

inline constexpr float kTitleHeight = 52.0f;
inline constexpr float kWindowY = -18.0f;  // below the instruction panel's strip
inline constexpr float kWindowInset = 14.0f;
inline constexpr int kWindowRadius = 14;
inline constexpr int kCloseRadius = 18;
inline constexpr int kCardRadius = 12;
inline constexpr int kRowRadius = 10;  // taskbar buttons, menu rows, the mail's rows and views
inline constexpr float kWindowTitleSize = 24.0f;
inline constexpr float kTabPillBorder = 16.0f;
}  // namespace desktop

// ---- The operating-system installer on a repaired PC ----------------------------------------
namespace setup {
inline constexpr Vec4 kScreen = rgb(8, 24, 52);
inline constexpr Vec4 kWindow = rgb(245, 247, 250);
inline constexpr Vec4 kTitleBar = rgb(0, 84, 166);
inline constexpr Vec4 kInk = rgb(30, 34, 44);
inline constexpr Vec4 kMuted = rgb(100, 108, 122);
inline constexpr Vec4 kBlue = rgb(0, 103, 192);
inline constexpr Vec4 kTrack = rgb(214, 220, 230);
inline constexpr Vec4 kChoiceEdge = rgb(150, 160, 176);
inline constexpr Vec4 kHint = rgb(190, 205, 230);
inline constexpr Vec4 kGlassTrack = rgb(255, 255, 255, 0.18f);
inline constexpr Vec4 kFill = rgb(90, 190, 255);
inline constexpr Vec4 kSpinner = rgb(150, 200, 255);
inline constexpr Vec4 kShade = rgb(10, 14, 24, 0.55f);
}  // namespace setup

// ---- The shop window ------------------------------------------------------------------------
namespace shop {
inline constexpr Vec4 kInk = rgb(36, 44, 56);
inline constexpr Vec4 kSoft = rgb(110, 118, 130);
inline constexpr Vec4 kPaper = style::kPaper;
inline constexpr Vec4 kCard = rgb(255, 255, 255);
inline constexpr Vec4 kTeal = rgb(59, 102, 128);  // the plain category colour, and the highlight behind white
inline constexpr Vec4 kGold = style::kAccent;
inline constexpr Vec4 kGreen = rgb(60, 170, 95);
inline constexpr Vec4 kPrice = rgb(190, 120, 10);
inline constexpr Vec4 kInventoryTab = rgb(120, 190, 230);
inline constexpr Vec4 kScrollTrack = rgb(226, 222, 212);
inline constexpr Vec4 kShade = rgb(20, 26, 36, 0.6f);
inline constexpr Vec4 kAd = rgb(230, 120, 30);
inline constexpr int kWindowRadius = 22;
inline constexpr int kCardRadius = 16;
}  // namespace shop

// ---- Buttons --------------------------------------------------------------------------------

// How a captioned button looks. Its corners are `corner` of its short side unless `radius` is set.
struct ButtonLook {
    float corner = 0.25f;
    int radius = 0;
    int caption_style = kTextRegular;
    bool rich_caption = true;
    // The caption's rectangle: the button's own size when set, else the button less kCaptionInset.
    bool caption_fills = false;
    // A "Label" child even for an empty caption, for a button that lays out its own inside.
    bool caption_always = false;

    constexpr int radius_of(Vec2 size) const {
        return radius > 0 ? radius : int((size.x < size.y ? size.x : size.y) * corner);
    }
    constexpr ButtonLook with_radius(int r) const {
        ButtonLook look = *this;
        look.radius = r;
        return look;
    }
};

inline constexpr float kCaptionInset = 4.0f;

// The game's own screens: round, plain captions.
inline constexpr ButtonLook kRoundButton{0.3f, 0, kTextRegular, true, false, false};
// The desktop's taskbar windows (mail, Wi-Fi): squarer, plain captions.
inline constexpr ButtonLook kDesktopButton{0.25f, 0, kTextRegular, true, false, false};
// The apps and the installer: squarer, bold captions.
inline constexpr ButtonLook kBoldButton{0.25f, 0, kTextBold, true, false, true};
// The shop: corners set per button, bold captions written as they stand (part names carry brackets).
inline constexpr ButtonLook kShopButton{0.0f, 14, kTextBold, false, true, true};

// ---- Corners, type and spacing of the game's own screens -----------------------------------
inline constexpr int kPanelRadius = 24;        // cards, hints, toasts, pills
inline constexpr int kSheetRadius = 22;        // the settings sheet
inline constexpr float kHeadingSize = 34.0f;   // SETTINGS, BILL
inline constexpr float kBodySize = 26.0f;      // rows of the settings and the bill, the guidance text
inline constexpr float kHintSize = 24.0f;      // hints over the shop and the desktop, switch captions
inline constexpr float kHeadingInset = 18.0f;  // a heading's margin from its sheet's top
inline constexpr float kTextInset = 8.0f;      // a text child's margin inside its panel

// The corner radii whose pictures the game scene makes as it starts, rather than when a panel
// first shows one.
inline constexpr int kRadiiInUse[] = {4, 5, 6, 8, 9, 10, 15, 16, 18, 19, 20, 21, 23, 24, 26, 30, 31, 34};

// ---- List rows ------------------------------------------------------------------------------

// A row of a list, hung from the list's top, with its caption on the left.
struct RowLook {
    Vec2 size;
    float caption_x;
    Vec2 caption_size;
    float caption_font;
};

inline constexpr RowLook kSettingsRow{{620.0f, 56.0f}, 40.0f, {250.0f, 50.0f}, kBodySize};
inline constexpr RowLook kProfileRow{{600.0f, 80.0f}, 20.0f, {180.0f, 60.0f}, 32.0f};

}  // namespace vb::game::style
