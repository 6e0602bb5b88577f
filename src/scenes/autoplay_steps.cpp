/*
 * Holds the built-in play as one constant table and hands it out as a read-only span; nothing here
 * runs a step. Each entry pairs a narration with script lines that act on the game, wait, and then
 * check nodes, texts, preferences, globals or sounds. The steps form a single continuous
 * playthrough: profile, shop, first repair order, installation, payment, a purchase and a
 * mini-game. A later step starts from the state the earlier ones left behind, so a step moved,
 * dropped or run alone would look for panels and values that are not there yet.
 */
#include "scenes/autoplay_steps.h"

namespace vb::game {
namespace {

// Within an entry, commas separate the fields, while neighbouring literals without a comma join
// into one string. Each script line therefore carries its own \n; without it, two commands would
// run together, and a stray comma would push the rest into the without-ads fields. The order
// matters: PcPick is expected to be 1 once the customer's PC is lifted, 2 on the bench, 3 when it
// is lifted again after the repair and 0 on delivery. Waits run slightly past what they cover,
// such as 10.5 for the ten seconds of installing, so a slower animation needs a longer wait here.
constexpr AutoplayStep kSteps[] = {
    {"The title fills in and grows.",
     "expect-scene \"Loading Scene\"\n"
     "wait 2.5\n"
     "expect-active Next\n"},
    {"Starting: a first run asks for a profile.",
     "click Next\n"
     "wait 3\n"
     "expect-text Loading.Txt \"Welcome To Voltbench. Create Your Profile\"\n"
     "expect-active Loading.InstructionPnl\n"},
    {"Choosing a picture; the other rows grow in.",
     "click UpdateProfilePic\n"
     "click \"Option 1\"\n"
     "wait 3.5\n"
     "expect-pref UserProfile 1\n"},
    {"Choosing a gender and typing a name.",
     "click UpdateGender\n"
     "click \"Option 1\"\n"
     "click UpdateName\n"
     "type \"Ada\"\n"
     "key return down\n"
     "key return up\n"
     "wait 1.5\n"
     "expect-pref UserName \"Ada\"\n"
     "expect-pref isProfileSet 1\n"},
    {"Confirming the profile: the shop loads.",
     "click CloseProfilePnl\n"
     "wait 1.5\n"
     "expect-active Loading.LoadingAnim\n"
     "wait 5\n"
     "expect-scene \"Game Scene\"\n"
     "expect-text SoundManager.NameTxt/Text \"Ada\"\n"},
    {"The shop opens.",
     "wait 1\n"
     "expect-scene \"Game Scene\"\n"},
    {"Tapping to play.",
     "expect-active TapToPlayObj\n"
     "click TapToPlayObj\n"
     "expect-inactive TapToPlayObj\n"
     "expect-global isGamePlay true\n"},
    {"The instruction panel sends us to Table 'A'.",
     "wait 4\n"
     "expect-text InstructionTxt \"Go to Table 'A'. there u can take order from mails & Play Games.\"\n"},
    {"Pausing: Escape opens the pause menu and the shop stands still.",
     "key escape down\n"
     "key escape up\n"
     "expect-active PauseMenu\n"
     "wait 1\n"},
    {"The pause menu's Controls open the settings on their Controls tab.",
     "click PauseMenu/Card/Controls\n"
     "wait 0.7\n"
     "expect-active SettingPnl/ControlsPage\n"
     "expect-inactive PauseMenu\n"},
    {"Looking through the other tabs: Display, Accessibility, Profile, then Sound.",
     "click DisplayTab\n"
     "expect-active SettingPnl/DisplayPage\n"
     "click AccessibilityTab\n"
     "expect-active SettingPnl/AccessibilityPage\n"
     "click ProfileTab\n"
     "expect-active SettingPnl/ProfilePage\n"
     "click SoundTab\n"
     "expect-active SettingPnl/SoundPage\n"},
    {"Escape closes the settings back to the pause menu; Escape again plays on.",
     "key escape down\n"
     "key escape up\n"
     "wait 0.7\n"
     "expect-inactive SettingPnl\n"
     "expect-active PauseMenu\n"
     "key escape down\n"
     "key escape up\n"
     "expect-inactive PauseMenu\n"},
    {"Stepping up to the shop's own computer on Table 'A'.",
     "aim GameManager.UserPC\n"
     "expect-active GameManager.Interactor\n"},
    {"Interacting with it: the view turns to its screen.",
     "click GameManager.Interactor\n"
     "wait 1\n"
     "expect-active userPCBtn\n"},
    {"Powering it on and opening the desktop.",
     "click userPCBtn\n"
     "wait 1\n"
     "click ScreenBtn\n"
     "wait 1\n"
     "expect-active DesktopApps\n"
     "expect-active ScreenTut/#0\n"},
    {"A first run's screen tutorial shows the way: connecting the Wi-Fi.",
     "click WIFIBtn\n"
     "wait 0.6\n"
     "click ConnectBtn\n"
     "wait 1.2\n"
     "expect-active ScreenTut/#2\n"},
    {"Opening the app installer and installing the antivirus: ten seconds of progress.",
     "click OnClickAppInstallBtn\n"
     "wait 1.2\n"
     "expect-active ScreenTut/#3\n"
     "click InstallList/0/Install\n"
     "wait 10.5\n"
     "expect-active ScreenTut/#5\n"
     "expect-pref Install0 1\n"},
    {"Closing the installer: the antivirus has its icon on the desktop.",
     "click OnClickAppInstallBtn\n"
     "wait 1.2\n"
     "expect-active DesktopIcons/Antivirus\n"
     "expect-active ScreenTut/#6\n"},
    {"Opening the mail client: the customers' repair orders are in its inbox.",
     "click OnClickEmailBtn\n"
     "wait 1\n"
     "expect-active EmailPnl\n"
     "expect-active MailPanel/0\n"},
    {"Reading the first mail.",
     "click MailPanel/0\n"
     "wait 2\n"
     "expect-active Mail\n"},
    {"Taking the order it asks for.",
     "click AssignTask\n"
     "wait 3\n"
     "expect-inactive DesktopApps\n"
     "expect-inactive ScreenTut\n"
     "expect-text Instruction.InstructionTxt \"Pick Pc From Table 'B'\"\n"},
    {"Picking the customer's PC up at Table 'B'.",
     "aim GameManager.EmptyPC\n"
     "click GameManager.Interactor\n"
     "wait 1\n"
     "expect-global PcPick 1\n"},
    {"Carrying it to the bench on Table 'C' and setting it down.",
     "aim GameManager.PcPickDropPos/#0\n"
     "click GameManager.Interactor\n"
     "wait 2\n"
     "expect-global PcPick 2\n"
     "expect-active GameManager.CurrentPC\n"},
    {"The customer's PC is on the bench, its damaged parts marked; its cover is still on.",
     "expect-global CompListForRepir111 >= 1\n"
     "expect-global CompListForRepir111 <= 4\n"
     "expect-active Swipe\n"
     "wait 1\n"},
    {"Swiping the cover off to the right.",
     "drag GameManager.CurrentPC/#0 by 420 0 0.6\n"
     "expect-sound CoverOpenSound 1\n"
     "wait 1.5\n"
     "expect-active GameManager.ComponentPnl\n"
     "expect-active GameManager.ComponentListPnl\n"},
    {"Fitting a replacement from stock into every damaged slot.",
     "fit-parts\n"
     "expect-global CompListForRepir111 0\n"
     "expect-active GameManager.RepairingDoneBtn\n"
     "wait 1\n"},
    {"Declaring the repair done: the PC turns to be powered up.",
     "click GameManager.RepairingDoneBtn\n"
     "expect-fov 65\n"
     "wait 1.5\n"
     "expect-active GameManager.EmptyPC/#0\n"
     "wait 4\n"},
    {"An ad for our own tools: closing it once it may be closed.",
     "click AdCloseBtn\n"
     "expect-inactive AdCard\n"
     "wait 3\n"
     "expect-text Instruction.InstructionTxt \"Click on Power Btn to Install Window\"\n",
     "No ad is ready, so none covers the bench; the instruction says what comes next.",
     "expect-text Instruction.InstructionTxt \"Click on Power Btn to Install Window\"\n"},
    {"Pressing the PC's power button: the operating system's installer starts.",
     "click GameManager.EmptyPC/#0\n"
     "expect-active GameManager.windowSoftware\n"
     "wait 1\n"
     "expect-active Pages/0\n"},
    {"Install now, then accepting the license terms.",
     "click NextPnl\n"
     "wait 1\n"
     "click ToggleCheck\n"
     "expect-interactable NextBtn true\n"
     "wait 0.5\n"
     "click NextBtn\n"
     "expect-active Pages/2\n"},
    {"The installation counts every step up to 100 %.",
     "wait 15.1\n"
     "expect-text texts/#-1 \"100 %\"\n"
     "expect-active Pages/3\n"},
    {"Getting ready: the spinner turns and the bar fills.",
     "wait 5.1\n"
     "expect-text fillTxt \"100 %\"\n"
     "expect-active Pages/4\n"},
    {"The welcome is typed; Finish.",
     "wait 5.1\n"
     "expect-text Pages/4/Welcome \"Welcome to Voltbench\"\n"
     "click FinishBtn\n"
     "expect-active Pages/5\n"},
    {"The closing message, and the shop floor is ours again.",
     "wait 7.1\n"
     "expect-inactive GameManager.windowSoftware\n"
     "expect-global useRay true\n"
     "wait 3\n"
     "expect-text Instruction.InstructionTxt \"pick the Pc\"\n"},
    {"Picking the repaired PC up.",
     "aim GameManager.EmptyPC\n"
     "click GameManager.Interactor\n"
     "wait 1\n"
     "expect-global PcPick 3\n"},
    {"Delivering it to the customer on Table 'B': the bill is drawn up.",
     "aim GameManager.PcPickDropPos/#1\n"
     "click GameManager.Interactor\n"
     "wait 0.5\n"
     "expect-global PcPick 0\n"
     "expect-active GameManager.BillPnl\n"
     "expect-active BillList/#0\n"
     "wait 1\n"
     "expect-active BillList/Total\n"
     "expect-interactable GameManager.PayBillBtn true\n"},
    {"Stamping the bill as paid.",
     "click GameManager.PayBillBtn\n"
     "expect-active GameManager.stempObj\n"
     "expect-pref firstTime 1\n"
     "wait 3.1\n"
     "expect-sound StampSound 1\n"
     "expect-active GameManager.stempImg\n"},
    {"The coins fly into the dollar bar and the customer's money is ours.",
     "wait 2\n"
     "expect-sound CoinCollectSound >= 8\n"
     "expect-inactive GameManager.BillPnl\n"
     "expect-global DamageItems222 0\n"
     "expect-pref Dollar >= 50\n"
     "wait 0.5\n"
     "click AdCloseBtn\n"
     "wait 3\n"
     "expect-text Instruction.InstructionTxt \"Go to Table 'A'. there u can take order from mails & Play Games.\"\n",
     "The coins fly into the dollar bar and the customer's money is ours; no ad follows the stamp.",
     "wait 2\n"
     "expect-sound CoinCollectSound >= 8\n"
     "expect-inactive GameManager.BillPnl\n"
     "expect-global DamageItems222 0\n"
     "expect-pref Dollar >= 50\n"
     "wait 3\n"
     "expect-text Instruction.InstructionTxt \"Go to Table 'A'. there u can take order from mails & Play Games.\"\n"},
    {"Back on the shop computer, buying a spare disk from the parts shop with the money earned.",
     "aim GameManager.UserPC\n"
     "click GameManager.Interactor\n"
     "click userPCBtn\n"
     "wait 1\n"
     "click ScreenBtn\n"
     "click OnClickShopBtn\n"
     "wait 0.5\n"
     "expect-active Shop_Inventory.shopPnl\n"
     "click Shop_Inventory.BtnsPnl/HD\n"
     "wait 1.2\n"
     "click \"Items/5/2/OnClickBuyBtn\"\n"
     "wait 0.6\n"
     "expect-active Shop_Inventory.BuyPnl\n"
     "click BuyOnDollar\n"
     "expect-pref component52 2\n"
     "wait 0.5\n"
     "click \"Shop & Inventory/OnClickDollarBar\"\n"
     "wait 0.5\n"
     "expect-inactive \"Shop & Inventory\"\n"
     "wait 3\n"
     "expect-text Instruction.ToastTxt \"CONGRATULATION! You Buy New Part\"\n"
     "wait 1.5\n"},
    {"A break: a few flaps of the flappy game from the mini-game menu.",
     "click OnClickMiniGameBtn\n"
     "wait 0.5\n"
     "click miniGamePanl/Body/0\n"
     "expect-active FlappyGame\n"
     "press 640 420\n"
     "frames 1\n"
     "release\n"
     "expect-inactive flappy_movement.TapToPlay\n"
     "wait 0.3\n"
     "press 640 420\n"
     "frames 1\n"
     "release\n"
     "expect-sound MiniGameTapSound >= 1\n"
     "wait 2\n"
     "expect-active flappy_movement.TapToPlay\n"
     "click FlappyGame/Field/SelectGame\n"
     "expect-inactive FlappyGame\n"},
};

}  // namespace

// The span takes its length from the array, so a new entry needs no count changed anywhere. It
// points into a constant with static lifetime, so the result and the strings it leads to stay
// valid for the whole run and may be kept without copying. Entries written with two strings leave
// both without-ads pointers null, and a reader must test them before use. The two entries that
// have them repeat the checks that still apply, as the coin step does with its sound, bill and
// Dollar checks, because those lines replace the normal ones instead of adding to them.
std::span<const AutoplayStep> autoplay_steps() { return kSteps; }

}  // namespace vb::game
