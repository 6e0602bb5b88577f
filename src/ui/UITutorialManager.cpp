/*
 * Steps through the screen tutorial by hiding the previous step and its background, showing the
 * next pair and moving the input mask to it; an index past the last step closes the overlay.
 * on_enabled looks up the background holder and the mask that activeNext uses. The swipe and zoom
 * hints are switched separately.
 */
#include "ui/UITutorialManager.h"

#include "core/GlobalValues.h"
#include "core/SavedKeys.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/store/pref_store.h"
#include "engine/tween/tweens.h"
#include "engine/ui/cutout_filter.h"

UITutorialManager* UITutorialManager::Instance = nullptr;

namespace {

constexpr double kZoomHintTime = 5.0;
constexpr float kStepGrowTime = 1.0f;

void show(const vb::Ref<vb::Node>& node, bool visible) {
    if (vb::Node* n = node.get()) n->set_active(visible);
}

void show_child(vb::Node* parent, int index, bool visible) {
    if (!parent || index < 0) return;
    if (vb::Node* c = parent->child(static_cast<std::size_t>(index))) c->set_active(visible);
}

}  // namespace

void UITutorialManager::on_enabled() {
    // Enabling the current instance again keeps the references found the first time.
    if (Instance == this) return;
    Instance = this;
    if (vb::Node* tut = ScreenTut.get()) {
        if (tut->child_count() > 0) Bg = tut->child(tut->child_count() - 1);
        MaskRay = tut->get<vb::CutoutFilter>();
    }
}

void UITutorialManager::on_destroyed() {
    if (Instance == this) Instance = nullptr;
}

void UITutorialManager::activeNext(int indx) {
    if (GlobalValues::Store().get_int(SavedKeys::firstTime, 0) > 0) return;
    vb::Node* tut = ScreenTut.get();
    if (!tut || indx < 0) return;  // no step; only a step past the last one closes the overlay
    if (indx > 0) {
        show_child(tut, indx - 1, false);
        show_child(Bg.get(), indx - 1, false);
    }
    // The last child is the background holder, not a step: with four children, steps are 0 to 2,
    // and activeNext(3) hides step 2 and closes the overlay.
    const int steps = static_cast<int>(tut->child_count()) - 1;
    if (indx >= 0 && indx < steps) {
        vb::Node* step = tut->child(static_cast<std::size_t>(indx));
        if (vb::CutoutFilter* mask = MaskRay.get()) mask->set_target(step);
        if (indx == 0) tut->set_active(true);
        step->set_active(true);
        // from() makes zero the starting scale, so the step grows to its own size instead of
        // shrinking away.
        world().service<vb::Tweens>().scale(*step, vb::Vec3(0.0f), kStepGrowTime).from().ease(vb::Ease::InOutBack);
        show_child(Bg.get(), indx, true);
    } else {
        tut->set_active(false);
    }
}

void UITutorialManager::StartSwipeTut() {
    vb::log::diag("swipe hint shown");
    show(Swipe, true);
}

void UITutorialManager::CloseSwipeTut() {
    vb::log::diag("swipe hint closed");
    show(Swipe, false);
}

void UITutorialManager::StartZoomTut() {
    vb::log::diag("zoom hint shown");
    show(Zoom, true);
    // The zoom hint closes itself after five seconds, unlike the swipe hint, which has no timer
    // here.
    invoke_after(kZoomHintTime, [this] { CloseZoomTut(); });
}

void UITutorialManager::CloseZoomTut() {
    vb::log::diag("zoom hint closed");
    show(Zoom, false);
}
