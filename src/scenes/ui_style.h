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
inline constexpr Vec4 kGo = rgb(40, 170, 90);           // power on, pay, let's go, a switch on
inline constexpr Vec4 kOff = rgb(150, 150, 160);        // a switch off
inline constexpr Vec4 kCloseRed = rgb(200, 70, 60);     // the X of a panel or the shop
inline constexpr Vec4 kMoney = rgb(255, 214, 90);       // money on dark glass
inline constexpr Vec4 kDone = rgb(60, 190, 100);        // the bench's repair-done button
inline constexpr Vec4 kShade = rgb(6, 10, 20, 0.72f);    // the tutorial's dimming round its hole
inline constexpr Vec4 kHighlight = rgb(255, 196, 64);   // the tutorial's frame
inline constexpr Vec4 kBubble = rgb(255, 250, 236);     // the tutorial's hint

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

inline constexpr float kTitleHeight = 52.0f;
inline constexpr float kWindowY = -18.0f;  // below the instruction panel's strip
inline constexpr float kWindowInset = 14.0f;
inline constexpr int kWindowRadius = 14;
inline constexpr int kCloseRadius = 18;
inline constexpr int kCardRadius = 12;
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

// ---- Text -----------------------------------------------------------------------------------
inline constexpr float kTextInset = 8.0f;  // a text child's margin inside its panel

}  // namespace vb::game::style
