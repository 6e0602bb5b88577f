#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/scene3d/physics3d.h"

namespace vb {
class Bindings;
class BoxCollider;
class Button;
class Image;
class Node;
class TextLabel;
struct Picture;
struct Template;
}  // namespace vb

class CameraZoom;
class GameController;

// The workshop controller on the main camera's node: tap to play, the interaction ray, the
// interact button, starting a job, carrying customer PCs between the tables, and the camera
// moves. The bench and billing operations of the same class live in GameManager_bench.cpp and
// GameManager_billing.cpp.
class GameManager : public vb::Behaviour {
public:
    GameManager();

    // Shop floor.
    vb::Ref<vb::Node> TapToPlayObj;
    vb::Ref<vb::Node> Movement;    // walking controls; child 2 is the centre dot
    vb::Ref<vb::Node> Interactor;  // renamed by the ray to what is in reach
    vb::Ref<vb::Node> mainCamera;
    vb::RayHit hitInfo;  // its pointers are only good in the frame of the cast; see HitObj
    vb::Ref<vb::Image> CenterPoint;
    vb::Ref<vb::Node> camPos;  // at the origin; child i is camera point i
    vb::Ref<vb::Node> UserPC;
    vb::Ref<vb::BoxCollider> UserPCColider;
    vb::Ref<vb::Node> userPCBtn;
    vb::Ref<vb::Node> DesktopApps;
    vb::Ref<vb::Node> Email;
    std::vector<const vb::Template*> PcTemplates;
    vb::Ref<vb::Node> EmptyPC;  // the carry PC; child 0 is its power button
    vb::Ref<vb::Node> CurrentPC;
    vb::Ref<vb::BoxCollider> CurrentPCCollider;
    vb::Ref<vb::Node> PcPickDropPos;  // child 0 bench spot (Table 'C'), child 1 delivery (Table 'B')

    // Bench.
    vb::Ref<vb::Node> SpwanComponet;
    vb::Ref<vb::Node> ComponentPnl;
    vb::Ref<vb::Node> ComponentListPnl;
    vb::Ref<vb::Node> RepairingDoneBtn;
    const vb::Picture* doneIcon = nullptr;
    vb::Ref<vb::Node> ScreenBtn;
    vb::Ref<vb::Node> windowSoftware;

    // Billing.
    vb::Ref<vb::Node> BillPnl;
    vb::Ref<vb::Node> BillList;
    vb::Ref<vb::Node> stempObj;
    vb::Ref<vb::Node> stempImg;
    vb::Ref<vb::Button> PayBillBtn;
    vb::Ref<vb::TextLabel> DollarTxt;
    vb::Ref<vb::Node> DollarAnimPnl;

    vb::Ref<GameController> GC;
    vb::Ref<CameraZoom> camZoomScript;
    vb::Ref<vb::Node> HitObj;
    float totalBill = 0.0f;
    std::map<std::string, float, std::less<>> componentPrices;
    bool flag = false;
    // Scene data of the device profile: on a desktop the ray follows the centre dot every frame,
    // so the interact button always shows what the dot is on; on a touch screen it looks only
    // while a finger is down, so the finger can be lifted to press the button.
    bool rayFollowsDot = false;

    // Shop floor and carrying.
    void _TapToPlay();
    void _OnClickIntectBtn();
    void GeneratePC();
    void _OFFuserPc();
    void _ActiveCurrentPc();
    void SwichPc();
    void _CamMove(int i);
    void HandleUserPC();
    void RepairPC();
    void PlacePC();
    void UpdatePCPickState();
    void SetActiveChild(vb::Node* parent, int childIndex, bool active);

    // Bench (GameManager_bench.cpp).
    void removeCover();
    void _AfterRemoveCover();
    void ActiveComponentBtn();
    void ActiveCompList(bool status);
    void CheckCompListStatus(const std::string& str);
    void _OnClickComponentBtn(int indx);
    void _ONClickRepaingDoneBtn();
    void AfterPlaceComp();
    void _OnClickPCPowerBtn();
    void _OnClickScreenBtn();
    void _CloseScreenBtn();
    void _changeEmissonColor(vb::Node* Obj, int materialIndex, const vb::Vec4& EmissonColor);
    void _ONClickWindowInsatallBtn();

    // Billing (GameManager_billing.cpp).
    void _startDollar();
    void _UpdateDollarText();
    void generateBill();
    void ShowTotalBill();
    void _ApplyStemp();
    // Puts the coin container `t` at the bill and bursts its coins into the dollar bar.
    void dollarAnimation(vb::Node* t);
    void _OnClickDollarBar();

    // The hold point, child 0 of the camera's node: a carried PC is its child 0.
    vb::Node* HoldPoint() const;

    static constexpr float kPowerUpFieldOfView = 65.0f;
    // The payment, in real seconds from the stamp: its sound, the mark and the coins, the money.
    static constexpr double kStampSoundAfter = 2.0;
    static constexpr double kStampMarkAfter = 1.0;
    static constexpr double kPaidAfter = 2.0;

    static constexpr float kRayReach = 1.5f;
    // How far the dot sees a target it cannot reach yet (desktop profile).
    static constexpr float kSightReach = 4.0f;
    // What is carried keeps this far from the world in front of it, and no nearer the eye than
    // this share of the hold point's distance, where it is still in view.
    static constexpr float kHeldHalfWidth = 0.22f;
    static constexpr float kHeldNearest = 0.35f;
    // The layer of everything the interaction ray may find; the scene puts its nodes there.
    static constexpr int kInteractLayer = 6;
    static constexpr std::uint32_t kInteractMask = 1u << kInteractLayer;

protected:
    void on_created() override;
    void on_first_frame() override;
    void on_frame() override;

private:
    void CastInteractionRay(bool look);
    void KeepHeldClear();
    vb::Vec3 holdRest_{0.0f};
    bool holdRestKnown_ = false;
    void InteractWithAim();
    vb::Sequence DelayedAd();
    vb::Sequence Payment();
    vb::Sequence CountUpBalance(int amount);
    bool countingUp_ = false;
    // Paid into the saved balance at the stamp, not yet shown in the dollar bar.
    int unshownPay_ = 0;
};

// What scripts may reach of GameManager (GameManager_bindings.cpp).
void bind_GameManager(vb::Bindings& bindings);
