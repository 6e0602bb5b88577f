// What scripts (and the scenario runner) may reach of the game: the public operations and node
// fields of its classes, and its sound cues. The session calls register_game_bindings once.
#include "app/core/game_bindings.h"
#include "app/core/registry.h"
#include "computer/DesktopManager.h"
#include "engine/scene3d/physics3d.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "minigames/BreakerMovement.h"
#include "minigames/Bubble_Manager.h"
#include "minigames/flappy_movement.h"
#include "player/FixedTouchField.h"
#include "player/cameraFollow.h"
#include "ui/Instruction.h"
#include "ui/SoundManager.h"
#include "ui/TutorialManager.h"
#include "ui/UITutorialManager.h"
#include "workshop/GameController.h"
#include "workshop/GameManager.h"

namespace vb::app {
namespace {

// Registers GameManager's operations and fields under the names scripts use. The compiler checks
// the member pointers but not the strings beside them, so renaming a method leaves the script name
// as it was, and changing a string breaks scripts that use it. Odd spellings in the strings are
// therefore part of what scripts depend on.
void register_workshop(Registry& r) {
    const std::string gm = "GameManager";
    using G = GameManager;
    // The table's type admits only methods that take no arguments and return nothing; one with
    // another signature does not compile as an entry and needs its own add_call.
    for (auto [name, op] : std::initializer_list<std::pair<const char*, void (G::*)()>>{
             {"_TapToPlay", &G::_TapToPlay},
             {"_OnClickIntectBtn", &G::_OnClickIntectBtn},
             {"GeneratePC", &G::GeneratePC},
             {"_OFFuserPc", &G::_OFFuserPc},
             {"_ActiveCurrentPc", &G::_ActiveCurrentPc},
             {"SwichPc", &G::SwichPc},
             {"HandleUserPC", &G::HandleUserPC},
             {"RepairPC", &G::RepairPC},
             {"PlacePC", &G::PlacePC},
             {"UpdatePCPickState", &G::UpdatePCPickState},
             {"removeCover", &G::removeCover},
             {"_OnClickPCPowerBtn", &G::_OnClickPCPowerBtn},
             {"_OnClickScreenBtn", &G::_OnClickScreenBtn},
             {"_CloseScreenBtn", &G::_CloseScreenBtn},
             {"_ONClickWindowInsatallBtn", &G::_ONClickWindowInsatallBtn},
             {"_startDollar", &G::_startDollar},
             {"_UpdateDollarText", &G::_UpdateDollarText},
             {"generateBill", &G::generateBill},
             {"ShowTotalBill", &G::ShowTotalBill},
             {"_OnClickDollarBar", &G::_OnClickDollarBar},
         })
        r.add_call<G>(gm, name, op);
    // Registered apart from the table, so its signature is not tied to the table's pointer type.
    r.add_call<G>(gm, "_CamMove", &G::_CamMove);

    // A pointer to member names the field without naming an object, so no GameManager has to exist
    // yet when this runs.
    r.add_node_field<G>(gm, "TapToPlayObj", &G::TapToPlayObj);
    r.add_node_field<G>(gm, "Movement", &G::Movement);
    r.add_node_field<G>(gm, "Interactor", &G::Interactor);
    r.add_node_field<G>(gm, "mainCamera", &G::mainCamera);
    r.add_node_field<G>(gm, "CenterPoint", &G::CenterPoint);
    r.add_node_field<G>(gm, "camPos", &G::camPos);
    r.add_node_field<G>(gm, "UserPC", &G::UserPC);
    r.add_node_field<G>(gm, "UserPCColider", &G::UserPCColider);
    r.add_node_field<G>(gm, "userPCBtn", &G::userPCBtn);
    r.add_node_field<G>(gm, "DesktopApps", &G::DesktopApps);
    r.add_node_field<G>(gm, "Email", &G::Email);
    r.add_node_field<G>(gm, "EmptyPC", &G::EmptyPC);
    r.add_node_field<G>(gm, "CurrentPC", &G::CurrentPC);
    r.add_node_field<G>(gm, "CurrentPCCollider", &G::CurrentPCCollider);
    r.add_node_field<G>(gm, "PcPickDropPos", &G::PcPickDropPos);
    r.add_node_field<G>(gm, "ScreenBtn", &G::ScreenBtn);
    r.add_node_field<G>(gm, "BillPnl", &G::BillPnl);
    r.add_node_field<G>(gm, "BillList", &G::BillList);
    r.add_node_field<G>(gm, "stempObj", &G::stempObj);
    r.add_node_field<G>(gm, "stempImg", &G::stempImg);
    r.add_node_field<G>(gm, "PayBillBtn", &G::PayBillBtn);
    r.add_node_field<G>(gm, "DollarTxt", &G::DollarTxt);
    r.add_node_field<G>(gm, "HitObj", &G::HitObj);
    r.add_node_field<G>(gm, "GC", &G::GC);
    // HoldPoint is a function, not a data member, so a lambda calls it on the GameManager of the
    // World it is given, each time it runs. It captures gm by value because the local string is
    // gone once this function returns; a reference would dangle.
    r.add_field(gm, "HoldPoint", [gm](World& w) { return Registry::single<G>(w, gm).HoldPoint(); });
}

// Registers the classes that guide the player, plus the shutdown button of DesktopManager. Each
// class has its own name string, which keeps its entries apart from those of the others.
void register_guidance(Registry& r) {
    const std::string in = "Instruction";
    using I = Instruction;
    r.add_call<I>(in, "showInstruction", &I::showInstruction);
    r.add_call<I>(in, "CloseInstructionPnl", &I::CloseInstructionPnl);
    r.add_call<I>(in, "CloseToastPnl", &I::CloseToastPnl);
    r.add_call<I>(in, "ActiveParticle", &I::ActiveParticle);
    r.add_node_field<I>(in, "InstructionPnl", &I::InstructionPnl);
    r.add_node_field<I>(in, "InstructionTxt", &I::InstructionTxt);
    r.add_node_field<I>(in, "Okbtn", &I::Okbtn);
    r.add_node_field<I>(in, "OnOffbtn", &I::OnOffbtn);
    r.add_node_field<I>(in, "Particle", &I::Particle);
    r.add_node_field<I>(in, "ToastPnl", &I::ToastPnl);
    r.add_node_field<I>(in, "ToastImg", &I::ToastImg);
    r.add_node_field<I>(in, "ToastTxt", &I::ToastTxt);

    // Differs from UITutorialManager's activeNext below in the case of one letter as well as in
    // the class, so a script has to spell both exactly.
    r.add_call<TutorialManager>("TutorialManager", "ActiveNext", &TutorialManager::ActiveNext);
    using U = UITutorialManager;
    const std::string ut = "UITutorialManager";
    r.add_call<U>(ut, "activeNext", &U::activeNext);
    r.add_call<U>(ut, "StartSwipeTut", &U::StartSwipeTut);
    r.add_call<U>(ut, "CloseSwipeTut", &U::CloseSwipeTut);
    r.add_call<U>(ut, "StartZoomTut", &U::StartZoomTut);
    r.add_call<U>(ut, "CloseZoomTut", &U::CloseZoomTut);
    r.add_node_field<U>(ut, "Swipe", &U::Swipe);
    r.add_node_field<U>(ut, "Zoom", &U::Zoom);

    // DesktopManager's bindings are split: this one is here, while _SelectGame and MiniGame are in
    // register_minigames under the same class name. Look in both places before adding another.
    r.add_call<DesktopManager>("DesktopManager", "_OnClickShutDownBtn", &DesktopManager::_OnClickShutDownBtn);
}

// Registers the part of DesktopManager that concerns the mini games, then three classes of the
// games themselves, each under its own class name.
void register_minigames(Registry& r) {
    r.add_call<DesktopManager>("DesktopManager", "_SelectGame", &DesktopManager::_SelectGame);
    r.add_node_field<DesktopManager>("DesktopManager", "MiniGame", &DesktopManager::MiniGame);

    using F = flappy_movement;
    const std::string fm = "flappy_movement";
    r.add_call<F>(fm, "gameOver", &F::gameOver);
    r.add_node_field<F>(fm, "topHurdles", &F::topHurdles);
    r.add_node_field<F>(fm, "BottomHurdles", &F::BottomHurdles);
    r.add_node_field<F>(fm, "TapToPlay", &F::TapToPlay);
    r.add_node_field<F>(fm, "scoreText", &F::scoreText);

    using B = BreakerMovement;
    const std::string bm = "BreakerMovement";
    // flappy_movement registers a gameOver and a TapToPlay too; the class name passed first is
    // what tells the two sets apart.
    r.add_call<B>(bm, "gameOver", &B::gameOver);
    r.add_node_field<B>(bm, "ball", &B::ball);
    r.add_node_field<B>(bm, "brickParent", &B::brickParent);
    r.add_node_field<B>(bm, "TapToPlay", &B::TapToPlay);
    r.add_node_field<B>(bm, "touchField", &B::touchField);

    using M = Bubble_Manager;
    const std::string bb = "Bubble_Manager";
    // Bubble_Manager has no gameOver entry here, unlike the two classes above, so a script written
    // for those does not carry over by changing the class name alone.
    r.add_call<M>(bb, "_startPos", &M::_startPos);
    r.add_call<M>(bb, "_AssignPos", &M::_AssignPos);
    r.add_call<M>(bb, "_AddCoin", &M::_AddCoin);
    r.add_node_field<M>(bb, "CoinBar", &M::CoinBar);
    r.add_node_field<M>(bb, "CoinTargetPos", &M::CoinTargetPos);
    r.add_node_field<M>(bb, "CoinTxt", &M::CoinTxt);
    r.add_node_field<M>(bb, "BubbleDestroy", &M::BubbleDestroy);
}

void register_sound(Registry& r) {
    using S = SoundManager;
    const std::string sm = "SoundManager";
    // One row per sound: the name does double duty, as the callable operation and as the key of
    // its cue, and source is the name registered for that cue.
    struct Cue {
        const char* name;
        void (S::*op)();
        const char* source;
    };
    // The source names are written out because they cannot be derived from the method names:
    // PickSound goes with _Pick, but ClickBtnSound goes with _clickBtn and _AntivrousScanSound
    // with _antiVirusScan. A new sound needs its complete row.
    const Cue cues[] = {
        {"ClickBtnSound", &S::ClickBtnSound, "_clickBtn"},
        {"PickSound", &S::PickSound, "_Pick"},
        {"PlaceSound", &S::PlaceSound, "_Place"},
        {"TapSound", &S::TapSound, "_Tap"},
        {"MiniGameTapSound", &S::MiniGameTapSound, "_MiniGameTap"},
        {"MiniGameFailSound", &S::MiniGameFailSound, "_MiniGameFail"},
        {"CoinCollectSound", &S::CoinCollectSound, "_CoinCollect"},
        {"TextTypeSound", &S::TextTypeSound, "_TextType"},
        {"StampSound", &S::StampSound, "_Stamp"},
        {"WalkSound", &S::WalkSound, "_Walk"},
        {"CoverOpenSound", &S::CoverOpenSound, "_CoverOpen"},
        {"BallPop", &S::BallPop, "_BallPop"},
        {"BubblePop", &S::BubblePop, "_BubblePop"},
        {"_Install_Remove_ScanSound", &S::_Install_Remove_ScanSound, "_Install_Remove_Scan"},
        {"_AntivrousScanSound", &S::_AntivrousScanSound, "_antiVirusScan"},
        {"_PanelOpenSound", &S::_PanelOpenSound, "_panelOpen"},
        {"_LvlCompleteSound", &S::_LvlCompleteSound, "_LvlComplete"},
    };
    // Registers both halves from the same row, so a sound that can be called also has its source
    // recorded. PickSound, for example, becomes a call on SoundManager and a cue with the source
    // _Pick.
    for (const Cue& cue : cues) {
        r.add_call<S>(sm, cue.name, cue.op);
        r.add_sound_cue_source(cue.name, cue.source);
    }
    // Has no source to go with it, so it stays outside the table and is registered as a call only.
    r.add_call<S>(sm, "_UpdateGlowStatus", &S::_UpdateGlowStatus);
}

// The runner has put the camera where it looks at the target. The follow camera would turn it
// back to its own look angles at the next physics step, so it stays off while a script aims:
// the camera keeps the view the script asked for (a player's own camera is never touched).
void freeze_follow_camera(World& world, const Vec3&, const Vec3&) {
    // The two positions go unnamed because only the World is needed here. Nothing in this function
    // turns the follow cameras on again, so they stay disabled after the aim until other code
    // enables them.
    for (cameraFollow* follow : world.find_behaviours<cameraFollow>(true)) follow->set_enabled(false);
}

}  // namespace

// Fills the registry it is given, one area of the game at a time. A new binding belongs in the
// helper for its area; a new helper has to be called from here to take effect.
void register_game_bindings(Registry& registry) {
    register_workshop(registry);
    register_guidance(registry);
    register_minigames(registry);
    register_sound(registry);
    // Installs the camera hook only where none is set, so a hook put in before this call is kept.
    if (!registry.aim_hook()) registry.set_aim_hook(freeze_follow_camera);
}

}  // namespace vb::app
