#include "workshop/GameManager.h"

#include <algorithm>
#include <string>

#include "core/GlobalValues.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"
#include "engine/scene3d/physics3d.h"
#include "engine/scene3d/post_processing.h"
#include "engine/tween/tweens.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "player/CameraZoom.h"
#include "ui/Instruction.h"
#include "ui/SoundManager.h"
#include "ui/TutorialManager.h"
#include "workshop/GameController.h"
#include "workshop/GameManager_detail.h"

using namespace workshop_detail;

namespace {

constexpr float kCarryTime = 0.5f;
constexpr float kCameraMoveTime = 0.5f;
const vb::Vec4 kAimAtPc{1.0f, 0.0f, 0.0f, 1.0f};
const vb::Vec4 kAimElsewhere{0.0f, 1.0f, 0.0f, 1.0f};
const vb::Vec4 kAimTooFar{1.0f, 0.75f, 0.1f, 1.0f};
constexpr float kDotGrowth = 1.8f;
constexpr float kDotTooFarGrowth = 1.3f;

constexpr const char* kGoToTableA = "instruction.go_to_table_a";

// Looks at every touch, so a second finger still counts as held after the first has lifted.
bool pointer_held(const vb::Input& input) {
    if (input.pointer_held()) return true;
    for (const vb::Touch& t : input.touches())
        if (t.phase != vb::TouchPhase::Ended && t.phase != vb::TouchPhase::Canceled) return true;
    return false;
}

}  // namespace

GameManager::GameManager() {
    componentPrices = {{"CPU", 50.0f},  {"GPU", 200.0f}, {"RAM", 300.0f},
                       {"FAN", 250.0f}, {"HD", 500.0f},  {"Supply", 900.0f}};
}

void GameManager::on_created() {
    // The camera is this behaviour's own node, which is why HoldPoint can take its child 0 from
    // node().
    mainCamera = &node();
    if (vb::Node* controls = Movement.get()) {
        if (vb::Node* dot = controls->child(2)) CenterPoint = dot->get<vb::Image>();
    }
}

void GameManager::on_first_frame() {
    vb::log::set_diagnostics(false);
    _startDollar();
    start_sequence(DelayedAd());
    GC = node().get<GameController>();
    if (TutorialManager::Instance) TutorialManager::Instance->ActiveNext(0);
    if (SoundManager::instance) SoundManager::instance->GlowGetPostProcesing(node().get<vb::PostProcessing>());
    _UpdateDollarText();
    // Materials 1 and 2 are the ones _OnClickPCPowerBtn lights up, so the desk computer starts out
    // switched off.
    _changeEmissonColor(UserPC.get(), 1, kGreyGlow);
    _changeEmissonColor(UserPC.get(), 2, kGreyGlow);
    if (vb::Node* bill = BillPnl.get()) BillList = bill->child(0);
    if (vb::Node* pc = UserPC.get()) UserPCColider = pc->get<vb::BoxCollider>();
    camZoomScript = node().get<CameraZoom>();
}

void GameManager::on_frame() {
    KeepHeldClear();
    if (!GlobalValues::isGamePlay || !GlobalValues::useRay) return;
    CastInteractionRay(rayFollowsDot || pointer_held(world().input()));
    if (world().input().action_pressed(vb::Action::Interact)) InteractWithAim();
}

// The interact key acts on what the dot is on now, as a click on the interact button would; a
// key typed into a text field, or with the walking controls put away, is not for the shop floor.
void GameManager::InteractWithAim() {
    const vb::Node* controls = Movement.get();
    if (!controls || !controls->active_in_hierarchy()) return;
    if (const auto* events = world().find_service<vb::EventSystem>()) {
        if (events->typing()) return;
    }
    CastInteractionRay(true);
    const vb::Node* button = Interactor.get();
    if (button && button->active_self()) _OnClickIntectBtn();
}

void GameManager::CastInteractionRay(bool look) {
    if (!look) return;  // lifting the finger keeps the button for the press
    vb::Node* camera = mainCamera.get();
    if (!camera) return;
    auto* physics = world().find_service<vb::Physics3D>();
    if (!physics) return;
    // On a desktop the ray looks further, so that the dot can say when what it is on is one to
    // use but still out of reach; only a hit within reach counts as found.
    const float sight = rayFollowsDot ? kSightReach : kRayReach;
    std::optional<vb::RayHit> hit =
        physics->raycast(camera->position(), camera->forward() * 2.0f, sight, kInteractMask);
    const bool too_far = hit && hit->distance > kRayReach && hit->node->name().find("PC") != std::string::npos;
    if (hit && hit->distance > kRayReach) hit.reset();

    vb::Node* button = Interactor.get();
    vb::Image* dot = CenterPoint.get();
    bool on_target = false;
    if (hit) {
        hitInfo = *hit;
        vb::Node& found = *hit->node;
        on_target = found.name().find("PC") != std::string::npos;
        if (button) {
            button->set_active(on_target);
            button->set_name(found.name());
        }
        HitObj = &found;
    } else if (button) {
        button->set_active(false);
    }
    if (dot) {
        dot->set_color(on_target ? kAimAtPc : too_far ? kAimTooFar : kAimElsewhere);
        // Bigger on something to act on, so the change shows at a glance, not only by its colour.
        dot->node().set_local_scale(vb::Vec3(on_target ? kDotGrowth : too_far ? kDotTooFarGrowth : 1.0f));
    }
}

void GameManager::_TapToPlay() {
    click_sound();
    instruct(kGoToTableA);
    marker_to(0);
    set_active(TapToPlayObj, false);
    set_active(Movement, true);
    // Until this is set, on_frame casts no ray, so nothing can be picked before the first tap.
    GlobalValues::isGamePlay = true;
}

void GameManager::_OnClickIntectBtn() {
    click_sound();
    vb::Node* button = Interactor.get();
    if (!button) return;
    const std::string name = button->name();
    if (name == "User PC") {
        HandleUserPC();
        instruct("instruction.click_power");
    } else if (name == "Empty PC") {
        RepairPC();
        instruct("instruction.pick_up_pc");
        UpdatePCPickState();
    } else if (name == "PC Pos") {
        // With empty hands a drop spot takes nothing, so the pick state must stay where it is.
        const vb::Node* hold = HoldPoint();
        if (!HitObj || !hold || !hold->child(0)) return;
        PlacePC();
        UpdatePCPickState();
    }
}

void GameManager::HandleUserPC() {
    set_active(Movement, false);
    set_active(userPCBtn, true);
    _CamMove(1);
}

// Starts a job by closing the desk computer, replacing the previous customer PC with a random new
// one and bringing out the carry PC. The desk computer's collider goes off so that the ray can't
// find it.
void GameManager::GeneratePC() {
    _OFFuserPc();
    if (vb::BoxCollider* collider = UserPCColider.get()) collider->set_enabled(false);
    if (PcTemplates.empty()) {
        vb::log::warn("the game scene offers no customer PC, so no job can start");
        return;
    }
    // The last job's PC stays on the bench, hidden, until the next order comes: only then is it
    // done with. Kept for ever, every job would leave one more PC tree behind.
    if (vb::Node* previous = CurrentPC.get()) world().destroy(*previous);
    // The upper bound is exclusive: with 3 templates the pick is 0, 1 or 2.
    const int pick = world().random().range(0, static_cast<int>(PcTemplates.size()));
    vb::Node* bench = PcPickDropPos ? PcPickDropPos->child(0) : nullptr;
    const vb::Vec3 at = bench ? bench->position() : vb::Vec3(0.0f);
    // Without a bench spot the PC is placed at the origin with the identity rotation, whose w
    // comes first.
    const vb::Quat facing = bench ? bench->rotation() : vb::Quat(1.0f, 0.0f, 0.0f, 0.0f);
    vb::Node& pc = world().instantiate(*PcTemplates[static_cast<std::size_t>(pick)], at, facing);
    CurrentPC = &pc;
    // Stays hidden until _ActiveCurrentPc shows it on the bench; its Components draws the damage
    // when it is first shown.
    pc.set_active(false);
    if (vb::Node* carry = EmptyPC.get()) {
        carry->set_active(true);
        if (auto* collider = carry->get<vb::BoxCollider>()) collider->set_enabled(true);
    }
    // removeCover needs this collider later, to switch it off in favour of the cover's.
    CurrentPCCollider = pc.get<vb::BoxCollider>();
}

void GameManager::_OFFuserPc() {
    set_active(DesktopApps, false);
    set_active(Email, false);
    _CloseScreenBtn();
}

// Swaps the carry PC for the customer's own one and goes straight into the cover step. SwichPc
// makes the opposite swap.
void GameManager::_ActiveCurrentPc() {
    set_active(CurrentPC, true);
    set_active(EmptyPC, false);
    removeCover();
}

void GameManager::SwichPc() {
    set_active(CurrentPC, false);
    set_active(EmptyPC, true);
}

vb::Node* GameManager::HoldPoint() const { return node().child(0); }

// A carried PC never sinks into a wall or a table: where the world stands between the eye and
// the hold point (with the PC's half-width to spare), the hold point comes in toward the eye,
// and goes back out once the way is clear.
void GameManager::KeepHeldClear() {
    vb::Node* hold = HoldPoint();
    if (!hold) return;
    if (!holdRestKnown_) {
        holdRest_ = hold->local_position();
        holdRestKnown_ = true;
    }
    const float rest = glm::length(holdRest_);
    auto* physics = world().find_service<vb::Physics3D>();
    if (!hold->child(0) || !physics || rest < 1e-4f) {
        if (hold->local_position() != holdRest_) hold->set_local_position(holdRest_);
        return;
    }
    const vb::Vec3 eye = node().position();
    const vb::Vec3 side = node().right() * kHeldHalfWidth;
    float reach = rest + kHeldHalfWidth;
    const vb::Vec3 toward = node().rotation() * holdRest_;
    for (const vb::Vec3 offset : {vb::Vec3(0.0f), side, -side}) {
        const vb::Vec3 dir = toward + offset;
        const float length = glm::length(dir) + kHeldHalfWidth;
        if (auto hit = physics->raycast(eye, dir, length, ~kInteractMask)) {
            reach = std::min(reach, hit->distance * (rest + kHeldHalfWidth) / length);
        }
    }
    const float scale = std::clamp((reach - kHeldHalfWidth) / rest, kHeldNearest, 1.0f);
    hold->set_local_position(holdRest_ * scale);
}

// Carries the object in HitObj to the hold point and parents it there once the turn is finished.
// The callback holds references and tests both, as either node may be gone by then.
void GameManager::RepairPC() {
    vb::Node* object = HitObj.get();
    vb::Node* hold = HoldPoint();
    if (!object || !hold) return;
    vb::Tweens& tweens = world().service<vb::Tweens>();
    tweens.move_local(*object, hold->position(), kCarryTime);
    vb::Ref<vb::Node> carried = object;
    vb::Ref<vb::Node> holder = hold;
    tweens.rotate_local(*object, hold->euler(), kCarryTime, vb::RotateMode::Fast).on_complete([carried, holder] {
        if (carried && holder) carried->set_parent(holder.get(), true);
    });
    // A carried PC must not block the ray that looks for the drop spot.
    if (auto* collider = object->get<vb::BoxCollider>()) collider->set_enabled(false);
}

void GameManager::PlacePC() {
    vb::Node* spot = HitObj.get();
    vb::Node* hold = HoldPoint();
    if (!spot || !hold) return;
    vb::Node* carried = hold->child(0);
    if (!carried) return;
    vb::Tweens& tweens = world().service<vb::Tweens>();
    tweens.move(*carried, spot->position(), kCarryTime);
    tweens.rotate(*carried, spot->euler(), kCarryTime, vb::RotateMode::Fast);
    // Unparenting at once empties the hold point, so a second press finds nothing to place.
    carried->set_parent(nullptr, true);
}

void GameManager::UpdatePCPickState() {
    switch (GlobalValues::PcPick) {
        case 0:
            SetActiveChild(PcPickDropPos.get(), 0, true);
            if (TutorialManager::Instance) TutorialManager::Instance->ActiveNext(2);
            marker_to(2);
            instruct("instruction.place_on_c");
            break;
        case 1:
            _CamMove(3);
            SetActiveChild(PcPickDropPos.get(), 0, false);
            GlobalValues::useRay = false;
            _ActiveCurrentPc();
            break;
        case 2:
            marker_to(1);
            instruct("instruction.place_on_b");
            SetActiveChild(PcPickDropPos.get(), 1, true);
            break;
        default:
            marker_to(0);
            instruct("instruction.get_bill");
            generateBill();
            SetActiveChild(PcPickDropPos.get(), 1, false);
            GlobalValues::PcPick = -1;
            break;
    }
    ++GlobalValues::PcPick;
}

void GameManager::SetActiveChild(vb::Node* parent, int childIndex, bool active) {
    // A negative index would wrap to a huge one in the cast.
    if (!parent || childIndex < 0) return;
    if (vb::Node* child = parent->child(static_cast<std::size_t>(childIndex))) child->set_active(active);
}

// Glides the camera to point i. A negative index or a missing point leaves it where it is.
void GameManager::_CamMove(int i) {
    vb::Node* camera = mainCamera.get();
    vb::Node* points = camPos.get();
    if (!camera || !points || i < 0) return;
    vb::Node* point = points->child(static_cast<std::size_t>(i));
    if (!point) return;
    // camPos sits at the origin, so the points' local poses are world targets.
    vb::Tweens& tweens = world().service<vb::Tweens>();
    tweens.move(*camera, point->local_position(), kCameraMoveTime);
    tweens.rotate(*camera, point->local_euler(), kCameraMoveTime, vb::RotateMode::Fast);
}
