/*
 * Publishes GameManager to scripts by name: methods they may call, fields they may reach, and one
 * operation that takes a number. The names are plain strings kept apart from the C++ members, so
 * renaming a member here leaves the script name as it was, while changing a string breaks the
 * scripts that use it.
 */
#include "workshop/GameManager.h"

#include "engine/core/bindings.h"
#include "engine/scene3d/physics3d.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "player/CameraZoom.h"
#include "workshop/GameController.h"

// Of the billing steps, only the entry points are listed. Payment, CountUpBalance, dollarAnimation
// and DelayedAd are left out, so a script reaches the payment through _ApplyStemp, which also
// locks the pay button and plays the click. HoldPoint goes through a lambda because it is the
// result of a method and has no data member to point at.
void bind_GameManager(vb::Bindings& bindings) {
    bindings.bind_class<GameManager>("GameManager")
        .call("_TapToPlay", &GameManager::_TapToPlay)
        .call("_OnClickIntectBtn", &GameManager::_OnClickIntectBtn)
        .call("GeneratePC", &GameManager::GeneratePC)
        .call("_OFFuserPc", &GameManager::_OFFuserPc)
        .call("_ActiveCurrentPc", &GameManager::_ActiveCurrentPc)
        .call("SwichPc", &GameManager::SwichPc)
        .call("_CamMove", &GameManager::_CamMove)
        .call("HandleUserPC", &GameManager::HandleUserPC)
        .call("RepairPC", &GameManager::RepairPC)
        .call("PlacePC", &GameManager::PlacePC)
        .call("UpdatePCPickState", &GameManager::UpdatePCPickState)
        .call("removeCover", &GameManager::removeCover)
        .call("_AfterRemoveCover", &GameManager::_AfterRemoveCover)
        .call("ActiveComponentBtn", &GameManager::ActiveComponentBtn)
        .call("_OnClickComponentBtn", &GameManager::_OnClickComponentBtn)
        .call("_ONClickRepaingDoneBtn", &GameManager::_ONClickRepaingDoneBtn)
        .call("AfterPlaceComp", &GameManager::AfterPlaceComp)
        .call("_OnClickPCPowerBtn", &GameManager::_OnClickPCPowerBtn)
        .call("_OnClickScreenBtn", &GameManager::_OnClickScreenBtn)
        .call("_CloseScreenBtn", &GameManager::_CloseScreenBtn)
        .call("_ONClickWindowInsatallBtn", &GameManager::_ONClickWindowInsatallBtn)
        .call("_startDollar", &GameManager::_startDollar)
        .call("_UpdateDollarText", &GameManager::_UpdateDollarText)
        .call("generateBill", &GameManager::generateBill)
        .call("ShowTotalBill", &GameManager::ShowTotalBill)
        .call("_ApplyStemp", &GameManager::_ApplyStemp)
        .call("_OnClickDollarBar", &GameManager::_OnClickDollarBar)
        .field("TapToPlayObj", &GameManager::TapToPlayObj)
        .field("Movement", &GameManager::Movement)
        .field("Interactor", &GameManager::Interactor)
        .field("mainCamera", &GameManager::mainCamera)
        .field("CenterPoint", &GameManager::CenterPoint)
        .field("camPos", &GameManager::camPos)
        .field("UserPC", &GameManager::UserPC)
        .field("UserPCColider", &GameManager::UserPCColider)
        .field("userPCBtn", &GameManager::userPCBtn)
        .field("DesktopApps", &GameManager::DesktopApps)
        .field("Email", &GameManager::Email)
        .field("EmptyPC", &GameManager::EmptyPC)
        .field("CurrentPC", &GameManager::CurrentPC)
        .field("CurrentPCCollider", &GameManager::CurrentPCCollider)
        .field("PcPickDropPos", &GameManager::PcPickDropPos)
        .field("SpwanComponet", &GameManager::SpwanComponet)
        .field("ComponentPnl", &GameManager::ComponentPnl)
        .field("ComponentListPnl", &GameManager::ComponentListPnl)
        .field("RepairingDoneBtn", &GameManager::RepairingDoneBtn)
        .field("ScreenBtn", &GameManager::ScreenBtn)
        .field("windowSoftware", &GameManager::windowSoftware)
        .field("BillPnl", &GameManager::BillPnl)
        .field("BillList", &GameManager::BillList)
        .field("stempObj", &GameManager::stempObj)
        .field("stempImg", &GameManager::stempImg)
        .field("PayBillBtn", &GameManager::PayBillBtn)
        .field("DollarTxt", &GameManager::DollarTxt)
        .field("DollarAnimPnl", &GameManager::DollarAnimPnl)
        .field("GC", &GameManager::GC)
        .field("camZoomScript", &GameManager::camZoomScript)
        .field("HitObj", &GameManager::HitObj)
        .field("HoldPoint", [](GameManager& self) { return self.HoldPoint(); });
    // ActiveCompList needs an argument, so it is registered as an operation with an optional
    // number instead of joining the calls above. The manager is looked up in the world passed in
    // at each call, so the lambda captures nothing and cannot hold on to a manager from an earlier
    // scene.
    bindings.add_operation("GameManager", "ActiveCompList", [](vb::World& w, std::optional<int> status) {
        // A call without a number is refused outright, since neither showing nor hiding would be a
        // fair default.
        if (!status) throw vb::BindingError("GameManager.ActiveCompList needs 1 (show) or 0 (hide)");
        // Turns the number into the bool the method takes: 0 hides, and anything else, 1 or 2
        // alike, shows.
        vb::Bindings::single<GameManager>(w, "GameManager").ActiveCompList(*status != 0);
    });
}
